/*
 * Checks the central database that CentralDbFixture builds for each test: which tables it holds
 * and its starting rows, and how its rules answer inserts and deletes. The duplicate, refusal and
 * delete tests seed a small catalog from kCatalog or kNamedCatalog and expect a native error code
 * per statement. When a delete is refused, the first error's description must name the table, or
 * the table and column, that still refers to the row. Other tests check that keys are not handed
 * out again, that Ultima_Clave records the largest deleted key, the column defaults, the declared
 * field types, and that the systems' joins with unqualified columns resolve.
 */
#include "../support/central_db.h"
#include "../support/full_scans.h"

#include <QStringList>

using namespace adodb;

namespace {

// The exact set of tables the schema must create. The first test checks that each one exists and
// that no other non-internal table does, so a table added to the schema also needs an entry here.
const QStringList kCentralTables = {
    QStringLiteral("Empleado"), QStringLiteral("EmpleadosXGrupo"), QStringLiteral("CostosXEmpleado"),
    QStringLiteral("Departamentos"), QStringLiteral("Grupo_Trabajo"), QStringLiteral("PermisosXGrupo_Trabajo"),
    QStringLiteral("Permisos"), QStringLiteral("Funciones"), QStringLiteral("ColaImpresion"),
    QStringLiteral("Detallecolaimpresion"), QStringLiteral("Categoria"), QStringLiteral("Modo_Preparacion"),
    QStringLiteral("Menu"), QStringLiteral("Tipo_Modificador"), QStringLiteral("Grupo_Modificadores"),
    QStringLiteral("TiposXGrupo_Modificadores"), QStringLiteral("Tipos_Impuesto"),
    QStringLiteral("PorcentajeXTipo_Impuesto"), QStringLiteral("Producto"), QStringLiteral("PreciosXMenu"),
    QStringLiteral("ImpuestosXProducto"), QStringLiteral("SubMenu"), QStringLiteral("SubMenuXMenu"),
    QStringLiteral("ProductosXSubmenu"), QStringLiteral("Secciones_Paquete"), QStringLiteral("ProductosXSeccion"),
    QStringLiteral("Tipo_Pago"), QStringLiteral("Tipos_Anulacion"), QStringLiteral("Mensajes"),
    QStringLiteral("Terminal"), QStringLiteral("Impresora"), QStringLiteral("Grupo_Impresoras"),
    QStringLiteral("ImpresorasXGrupo"), QStringLiteral("Tipo_Cortesia"), QStringLiteral("ProductoXTipo_Cortesia"),
    QStringLiteral("Grupo_Promocional"), QStringLiteral("Grupo_Obsequios"), QStringLiteral("Detalle_Gpo_Promocional"),
    QStringLiteral("Detalle_Gpo_Obsequios"), QStringLiteral("Promocion"), QStringLiteral("Detalle_Promocion"),
    QStringLiteral("Parametros"), QStringLiteral("Control_Paquetes"), QStringLiteral("Transacciones"),
    QStringLiteral("TransaccionesXTerminal"), QStringLiteral("Comanda"), QStringLiteral("Cuenta"),
    QStringLiteral("ProductosXCuenta"), QStringLiteral("Pago"), QStringLiteral("Cortesia"),
    QStringLiteral("ImpuestosXCuenta"), QStringLiteral("Modificador"), QStringLiteral("Seccion_dia"),
    QStringLiteral("Empresas"), QStringLiteral("HorasXEmpleado"), QStringLiteral("Ultima_Clave"),
    QStringLiteral("EndOfDayRun"), QStringLiteral("EndOfDayTerminal"), QStringLiteral("ClientesXCuenta"),
    QStringLiteral("KeyFileCheck"), QStringLiteral("EndOfDayKeptCopy"),
};

// A small catalog that the refusal cases below lean on.
const char* kCatalog = R"(
    INSERT INTO Categoria VALUES (1, 'BEBIDAS', 'V');
    INSERT INTO Grupo_Impresoras VALUES (1, 'COCINA');
    INSERT INTO Grupo_Modificadores (ID_Grupo_Modificadores, Nombre_Grupo_Modificadores) VALUES (1, 'SALSAS');
    INSERT INTO Terminal (Nombre_Terminal, Estado_Terminal) VALUES ('CAJA1', 'A');
    INSERT INTO Impresora (Nombre_Impresora, ID_Terminal) VALUES ('BARRA', 1);
    INSERT INTO Impresora (Nombre_Impresora, ID_Terminal) VALUES ('RESPALDO', 1);
    UPDATE Impresora SET Redirigido = ID_Impresora WHERE Redirigido IS NULL;
    UPDATE Impresora SET Id_Impresora_Respaldo = 2 WHERE ID_Impresora = 1;
    INSERT INTO ImpresorasXGrupo VALUES (1, 1);
    INSERT INTO Producto (ID_Producto, Nombre_Completo, Estado, ID_Categoria, ID_Grupo_Impresoras,
                          ID_Grupo_Modificadores) VALUES (1, 'AGUA', 'A', 1, 1, 1);
    INSERT INTO Menu (ID_Menu, Nombre_Menu) VALUES (1, 'GENERAL');
    INSERT INTO PreciosXMenu VALUES (1, 1, 12.5);
    INSERT INTO Tipos_Impuesto VALUES (1, 'IVA', 1);
    INSERT INTO ImpuestosXProducto VALUES (1, 1, 0);
    INSERT INTO Grupo_Promocional (Nombre_Gpo_Promocional) VALUES ('REFRESCOS');
    INSERT INTO Grupo_Obsequios (Nombre_Gpo_Obsequio) VALUES ('POSTRES');
    INSERT INTO Promocion (Nombre_Promocion, Tipo_Promocion) VALUES ('2X1', 'M');
    INSERT INTO Detalle_Promocion (ID_Promocion, CantMinima, ID_Grupo_Promocional, ID_Grupo_Obsequios)
        VALUES (1, 2, 1, 1);
)";

} // namespace

// The starting rows checked here are what the windows and reports read before anyone enters data.
TEST_F(CentralDbFixture, HoldsEveryTableAndTheStartingRows)
{
    // Each name must match exactly one table row in sqlite_master; the streamed name tells which
    // table failed.
    for (const QString& table : kCentralTables)
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name='%1'").arg(table)), 1)
            << qPrintable(table);
    // LIKE 'sqlite%' leaves out SQLite's own tables, such as sqlite_sequence, so the count covers
    // only the schema's tables and any extra table fails the test.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%'")),
              kCentralTables.size());

    // The permission ids run from 1 to 28 with no gaps; the count of 28 active group permissions
    // checked further down matches this list.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(ID_Permiso || '=' || Nombre_Permiso, ' ') FROM Permisos")).toString(),
              QStringLiteral("1=OPERACION 2=TIPOSDEPAGO 3=TIPOSDEANULACION 4=CATEGORIAS 5=GRUPOSMODIFICADORES 6=MENU "
                             "7=SUBMENU 8=GPOOBSEQUIOS 9=CORTESIAS 10=MODIFICADORES 11=PAQUETES 12=REPORTES "
                             "13=REPPAGOS 14=REPANULACION 15=REPPMIX 16=REPVENTAS 17=REPESPECIALES "
                             "18=REPARTICULOSXEMPL 19=REPLISTADEPRECIOS 20=ADMIN 21=PERMISOSXGRUPO 22=GRUPOSTRABAJO "
                             "23=EMPLEADOS 24=CONFIGURACION 25=GRUPOSIMPRESORAS 26=IMPRESORAS 27=MENSAJES 28=PARAMETROS"));
    // The filter keeps functions with Estado 0, a non-empty name and a description of 1 to 90
    // characters. Because the next check expects exactly 3 rows, all three starting functions (10,
    // 13 and 16) must pass it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(Id_Funcion) FROM Funciones WHERE Estado=0 AND Nombre<>'' "
                                    "AND length(Descripcion) BETWEEN 1 AND 90")).toString(), QStringLiteral("10,13,16"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Funciones")), 3);

    // The working date is stored as "ddMMyyyy" text: "15032024" is 15 March 2024, the same form
    // the report queries below compare Fecha_Trabajo with.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Valor_Cad FROM Parametros WHERE ID_Parametro='FECHA_TRABAJO'")).toString(),
              QStringLiteral("15032024"));
    // Each of these parameter keys must appear exactly once, so a lookup by key finds one row and
    // no duplicates.
    for (const char* key : {"DIRTERMBD", "TERMINAL", "FOLIOCOMANDA", "FOLIOPAGO", "CVEEMPRESA", "TC_US", "SUCURSAL",
                            "DIRECCIONCALLE", "DIRECCIONCALLE2", "DIRECCIONCOL", "DIRECCIONDEL", "DIRECCIONEYC",
                            "DIRECCIONCP", "RFC", "SERIE"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Parametros WHERE ID_Parametro='%1'").arg(QLatin1String(key))), 1) << key;
    // The TC_US parameter keeps its number in Valor_Num, and that number must be above zero.
    EXPECT_GT(scalar(QStringLiteral("SELECT Valor_Num FROM Parametros WHERE ID_Parametro='TC_US'")).toDouble(), 0);

    // The ticket refuses a company without its name and first three address lines.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas, Parametros WHERE ID_Parametro='CVEEMPRESA' "
                                    "AND CveEmpresa=Valor_Num AND RazonSocial<>'' AND Calle<>'' AND Colonia<>'' "
                                    "AND DelMunicipio<>''")), 1);
    // Sorted by name, the three sections cover the whole day: DESAYUNO runs 06:00 to 11:59:59,
    // COMIDA 12:00 to 17:59:59, and CENA 18:00 to 05:59:59, crossing midnight.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(Nombre || ' ' || Hora_inicio || '-' || Hora_Fin, ', ') FROM "
                                    "(SELECT * FROM Seccion_dia ORDER BY Nombre)")).toString(),
              QStringLiteral("CENA 18:00:00-05:59:59, COMIDA 12:00:00-17:59:59, DESAYUNO 06:00:00-11:59:59"));
    // 28 permission rows belong to active groups, the same number as the 28 permissions listed
    // above.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PermisosXGrupo_Trabajo, Grupo_Trabajo "
                                    "WHERE PermisosXGrupo_Trabajo.ID_Grupo_Trabajo=Grupo_Trabajo.ID_Grupo_Trabajo "
                                    "AND Activo=1")), 28);
    // The database starts with no employees, so tests that need one must insert it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Empleado")), 0);
}

// Each statement either repeats a key or name already in kCatalog or the starting rows, or inserts
// the same row twice in one text. Every one must fail with the duplicate-key code.
TEST_F(CentralDbFixture, DuplicateNamesAndPairsAreRefusedAsDuplicateKeys)
{
    // Gives the BEBIDAS category, the CAJA1 terminal, the BARRA printer and the 2X1 promotion that
    // the cases collide with.
    db.execute(QString::fromLatin1(kCatalog));
    // PEDRO is in place so that 'Pedro' tests a case-insensitive clash on Usuario.
    db.execute(QStringLiteral("INSERT INTO Empleado (ID_Empleado, Usuario) VALUES (1, 'PEDRO')"));
    // The Grupo_Trabajo case passes only while the starting rows hold a group named
    // ADMINISTRADORES. 'bebidas', 'Pedro', 'hola' and '2x1' differ from the stored names only in
    // letter case.
    const char* cases[] = {
        "INSERT INTO Categoria VALUES (2, 'bebidas', 'S')",  // names compare without regard to case
        "INSERT INTO PreciosXMenu VALUES (1, 1, 15)",
        "INSERT INTO Empleado (ID_Empleado, Usuario) VALUES (2, 'Pedro')",
        "INSERT INTO Grupo_Trabajo (Nombre_Grupo_Trabajo) VALUES ('ADMINISTRADORES')",
        "INSERT INTO Departamentos (Nombre) VALUES ('COCINA'); INSERT INTO Departamentos (Nombre) VALUES ('COCINA')",
        "INSERT INTO Terminal (Nombre_Terminal) VALUES ('CAJA1')",
        "INSERT INTO Impresora (Nombre_Impresora) VALUES ('BARRA')",
        "INSERT INTO ImpresorasXGrupo VALUES (1, 1)",
        "INSERT INTO PorcentajeXTipo_Impuesto VALUES (1, '2024-01-01 00:00:00', NULL, 0.16);"
        "INSERT INTO PorcentajeXTipo_Impuesto VALUES (1, '2024-01-01 00:00:00', NULL, 0.08)",
        "INSERT INTO Mensajes (Mensaje) VALUES ('HOLA'); INSERT INTO Mensajes (Mensaje) VALUES ('hola')",
        "INSERT INTO Promocion (Nombre_Promocion) VALUES ('2x1')",
        "INSERT INTO Comanda (ID_Comanda) VALUES (7); INSERT INTO Comanda (ID_Comanda) VALUES (7)",
        "INSERT INTO Modificador VALUES (11, 3, 5, 0); INSERT INTO Modificador VALUES (11, 3, 6, 0)",
    };
    // The streamed SQL names the case that did not give a duplicate-key error.
    for (const char* sql : cases) {
        EXPECT_EQ(nativeErrorOf(QString::fromLatin1(sql)), native::DuplicateKey) << sql;
    }
}

// Deleting a catalog row that another table still points to must fail with the reference-conflict
// code, and the message must name that table.
TEST_F(CentralDbFixture, DeletingACatalogRowInUseIsRefusedNamingTheReferringTable)
{
    // In kCatalog, printer 1 belongs to group 1 and has printer 2 as its backup
    // (Id_Impresora_Respaldo = 2); product 1 uses category 1, printer group 1, modifier group 1
    // and tax 1.
    db.execute(QString::fromLatin1(kCatalog));
    // Adds a department and a group reference, so that department 1 is held by CostosXEmpleado and
    // work group 1 by EmpleadosXGrupo.
    db.execute(QStringLiteral("INSERT INTO Departamentos (ID_Departamento, Nombre) VALUES (1, 'COCINA');"
                              "INSERT INTO CostosXEmpleado VALUES (1, 1, 55.5);"
                              "INSERT INTO EmpleadosXGrupo VALUES (1, 1)"));
    // `table` is the table whose name, quoted, must appear in the refusal message.
    struct Case { const char* sql; const char* table; };
    // Printer 1 is held by ImpresorasXGrupo and not by its own Redirigido, since a printer
    // redirected to itself can be deleted, as the next test shows. Printer 2 is held only as
    // printer 1's backup.
    const Case cases[] = {
        {"DELETE FROM Grupo_Impresoras WHERE ID_Grupo_Impresoras=1", "Producto"},
        {"DELETE FROM Categoria WHERE ID_Categoria=1", "Producto"},
        {"DELETE FROM Grupo_Modificadores WHERE ID_Grupo_Modificadores=1", "Producto"},
        {"DELETE FROM Terminal WHERE ID_Terminal=1", "Impresora"},
        {"DELETE FROM Impresora WHERE ID_Impresora=1", "ImpresorasXGrupo"},
        {"DELETE FROM Impresora WHERE ID_Impresora=2", "Impresora"},  // backup of printer 1
        {"DELETE FROM Grupo_Promocional WHERE ID_Grupo_Promocional=1", "Detalle_Promocion"},
        {"DELETE FROM Grupo_Obsequios WHERE ID_Grupo_Obsequio=1", "Detalle_Promocion"},
        {"DELETE FROM Departamentos WHERE ID_Departamento=1", "CostosXEmpleado"},
        {"DELETE FROM Grupo_Trabajo WHERE ID_Grupo_Trabajo=1", "EmpleadosXGrupo"},
        {"DELETE FROM Tipos_Impuesto WHERE ID_Tipo_Impuesto=1", "ImpuestosXProducto"},
    };
    // The same database is used through every case; a refused delete changes nothing, so each case
    // meets the same catalog.
    for (const Case& c : cases) {
        EXPECT_EQ(nativeErrorOf(QString::fromLatin1(c.sql)), native::ReferenceConflict) << c.sql;
        // The ASSERT stops the test before first() is read from an empty error list.
        ASSERT_FALSE(db.errors().isEmpty());
        // Only the first error is checked, for the text "tabla '<name>'".
        EXPECT_TRUE(db.errors().first().Description.contains(QStringLiteral("tabla '%1'").arg(QLatin1String(c.table))))
            << c.sql << ": " << qPrintable(db.errors().first().Description);
    }
    // The refused group delete kept its printers too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ImpresorasXGrupo")), 1);
}

// Some deletes succeed and leave rows that still refer to the deleted row; others take their
// dependent rows with them.
TEST_F(CentralDbFixture, DeletesThatLeaveOrTakeTheirDependentRows)
{
    // kCatalog supplies promotion 1 with its rule and printer group 1 with its member, both used
    // below.
    db.execute(QString::fromLatin1(kCatalog));
    // Adds employee 1 with a cost, modifier type 1 in modifier group 1, and package section 1
    // holding product 1.
    db.execute(QStringLiteral(R"(
        INSERT INTO Empleado (ID_Empleado, Usuario) VALUES (1, 'PEDRO');
        INSERT INTO Departamentos (ID_Departamento, Nombre) VALUES (1, 'COCINA');
        INSERT INTO CostosXEmpleado VALUES (1, 1, 55.5);
        INSERT INTO Tipo_Modificador (ID_Tipo_Modificador, Nombre_Tipo_Modificador) VALUES (1, 'EXTRA QUESO');
        INSERT INTO TiposXGrupo_Modificadores VALUES (1, 1);
        INSERT INTO Secciones_Paquete VALUES (1, 'BEBIDA', 1, 1);
        INSERT INTO ProductosXSeccion VALUES (1, 1);
    )"));

    // Kept behind: an employee's costs, a modifier's memberships, a promotion's rules.
    EXPECT_EQ(nativeErrorOf(QStringLiteral("DELETE FROM Empleado WHERE ID_Empleado=1")), 0);
    // The employee's cost row outlives the employee.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CostosXEmpleado WHERE ID_Empleado=1")), 1);
    // Deleting the modifier type leaves its group membership in place.
    EXPECT_EQ(nativeErrorOf(QStringLiteral("DELETE FROM Tipo_Modificador WHERE ID_Tipo_Modificador=1")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TiposXGrupo_Modificadores")), 1);
    // Deleting the promotion leaves its Detalle_Promocion rule in place.
    EXPECT_EQ(nativeErrorOf(QStringLiteral("DELETE FROM Promocion WHERE ID_Promocion=1")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Detalle_Promocion")), 1);

    // Taken along: a section's products and a printer group's members, which a new section or
    // group with the same key must not inherit.
    EXPECT_EQ(nativeErrorOf(QStringLiteral("DELETE FROM Secciones_Paquete WHERE ID_Seccion_Paquete=1")), 0);
    // The section's product list is gone with it, so a later section that reuses key 1 starts
    // empty.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ProductosXSeccion")), 0);
    // Product 1 still points at printer group 1, and that reference would refuse the delete as in
    // the previous test, so it is cleared first.
    db.execute(QStringLiteral("UPDATE Producto SET ID_Grupo_Impresoras=NULL"));
    // With the product reference cleared, the group goes and takes its ImpresorasXGrupo member.
    EXPECT_EQ(nativeErrorOf(QStringLiteral("DELETE FROM Grupo_Impresoras WHERE ID_Grupo_Impresoras=1")), 0);
    // No member is left for a new group with the same key to inherit.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ImpresorasXGrupo")), 0);

    // A printer that prints its own jobs (every printer does after a save) can go.
    EXPECT_EQ(nativeErrorOf(QStringLiteral("DELETE FROM Impresora WHERE ID_Impresora=1")), 0);

    // Sales name catalog rows without referring to them: a terminal's sale of rows gone since is stored.
    db.execute(QStringLiteral("INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Producto, ID_Modo_Preparacion) "
                              "VALUES (11, 5, 99)"));
    // The sale names product 5 and preparation mode 99, which do not exist, and its insert is
    // accepted. Removing every product then leaves it in place.
    db.execute(QStringLiteral("DELETE FROM PreciosXMenu; DELETE FROM Producto"));
    // The sale row is still there after its products are gone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ProductosXCuenta")), 1);
}

namespace {

// One catalog row of every kind that sales or clock entries name, none of them named yet.
const char* kNamedCatalog = R"(
    INSERT INTO Producto (ID_Producto, Nombre_Completo) VALUES (7, 'CAFE'), (8, 'COMBO');
    INSERT INTO Empleado (ID_Empleado, Usuario) VALUES (3, 'BETO');
    INSERT INTO Tipo_Pago (ID_Tipo_Pago, Nombre_Tipo_Pago, Clase) VALUES (4, 'VISA', 'T');
    INSERT INTO Tipos_Anulacion (ID_Tipo_Anulacion, Nombre_Tipos_Anulacion) VALUES (5, 'ERROR');
    INSERT INTO Tipo_Cortesia (ID_Tipo_Cortesia, Nombre_Tipo_Cortesia) VALUES (6, 'GERENTE');
    INSERT INTO Tipos_Impuesto VALUES (9, 'IEPS', 1);
    INSERT INTO Tipo_Modificador (ID_Tipo_Modificador, Nombre_Tipo_Modificador) VALUES (10, 'EXTRA');
    INSERT INTO Modo_Preparacion (ID_Modo_Preparacion, Nombre_Modo_Preparacion) VALUES (11, 'TERMINO');
    INSERT INTO Promocion (ID_Promocion, Nombre_Promocion) VALUES (12, '3X2');
    INSERT INTO Terminal (ID_Terminal, Nombre_Terminal) VALUES (13, 'CAJA9');
    INSERT INTO Departamentos (ID_Departamento, Nombre) VALUES (14, 'BARRA');
)";

// One case of a catalog row that a sale or clock entry names, and the delete that must be refused
// because of it.
struct NamedRow {
    const char* sale;    // a sale or clock entry that names the row
    const char* remove;  // the delete of the row
    const char* table;   // where it is named
    const char* column;
};

// Other key columns in each sale name rows that do not exist, so only the listed column ties the
// sale to the catalog. In (102, 99, 8), for example, ID_Producto 99 names nothing and only
// ID_Paquete 8 names COMBO. Employee 3 appears in three cases, one for each column that can name
// him.
const NamedRow kNamedRows[] = {
    {"INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Producto) VALUES (101, 7)",
     "DELETE FROM Producto WHERE ID_Producto=7", "ProductosXCuenta", "ID_Producto"},
    {"INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Producto, ID_Paquete) VALUES (102, 99, 8)",
     "DELETE FROM Producto WHERE ID_Producto=8", "ProductosXCuenta", "ID_Paquete"},
    {"INSERT INTO Comanda (ID_Comanda, ID_Empleado) VALUES (201, 3)", "DELETE FROM Empleado WHERE ID_Empleado=3",
     "Comanda", "ID_Empleado"},
    {"INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, Empleado_Anulacion) VALUES (103, 3)",
     "DELETE FROM Empleado WHERE ID_Empleado=3", "ProductosXCuenta", "Empleado_Anulacion"},
    {"INSERT INTO HorasXEmpleado (Id_Empleado, ID_Departamento) VALUES (3, 99)", "DELETE FROM Empleado WHERE ID_Empleado=3",
     "HorasXEmpleado", "Id_Empleado"},
    {"INSERT INTO Pago (ID_Pago, ID_Tipo_Pago) VALUES (301, 4)", "DELETE FROM Tipo_Pago WHERE ID_Tipo_Pago=4", "Pago",
     "ID_Tipo_Pago"},
    {"INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Tipo_Anulacion) VALUES (104, 5)",
     "DELETE FROM Tipos_Anulacion WHERE ID_Tipo_Anulacion=5", "ProductosXCuenta", "ID_Tipo_Anulacion"},
    {"INSERT INTO Cortesia VALUES (104, 6, 10)", "DELETE FROM Tipo_Cortesia WHERE ID_Tipo_Cortesia=6", "Cortesia",
     "ID_Tipo_Cortesia"},
    {"INSERT INTO ImpuestosXCuenta VALUES (104, 9, 1.6)", "DELETE FROM Tipos_Impuesto WHERE ID_Tipo_Impuesto=9",
     "ImpuestosXCuenta", "ID_Tipo_Impuesto"},
    {"INSERT INTO Modificador VALUES (104, 10, 5, 0)", "DELETE FROM Tipo_Modificador WHERE ID_Tipo_Modificador=10",
     "Modificador", "ID_Tipo_Modificador"},
    {"INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Modo_Preparacion) VALUES (105, 11)",
     "DELETE FROM Modo_Preparacion WHERE ID_Modo_Preparacion=11", "ProductosXCuenta", "ID_Modo_Preparacion"},
    {"INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Promocion) VALUES (106, 12)",
     "DELETE FROM Promocion WHERE ID_Promocion=12", "ProductosXCuenta", "ID_Promocion"},
    {"INSERT INTO Comanda (ID_Comanda, ID_Terminal_Origen) VALUES (202, 13)", "DELETE FROM Terminal WHERE ID_Terminal=13",
     "Comanda", "ID_Terminal_Origen"},
    {"INSERT INTO HorasXEmpleado (Id_Empleado, ID_Departamento) VALUES (99, 14)",
     "DELETE FROM Departamentos WHERE ID_Departamento=14", "HorasXEmpleado", "ID_Departamento"},
};

} // namespace

// A sale or clock entry must block the delete of the catalog row it names, and the message must
// name its table and column.
TEST_F(CentralDbFixture, ACatalogRowThatSalesOrHoursNameIsRefusedNamingTheTableThatNamesIt)
{
    db.execute(QString::fromLatin1(kNamedCatalog));
    // Counts the rows of the eleven catalog tables that kNamedCatalog fills.
    const auto filasCatalogo = [this] {
        int filas = 0;
        for (const char* tabla : {"Producto", "Empleado", "Tipo_Pago", "Tipos_Anulacion", "Tipo_Cortesia", "Tipos_Impuesto",
                                  "Tipo_Modificador", "Modo_Preparacion", "Promocion", "Terminal", "Departamentos"})
            filas += scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla)).toInt();
        return filas;
    };
    // 12 is two products plus one row in each of the other ten tables, so these tables must start
    // empty.
    ASSERT_EQ(filasCatalogo(), 12);
    for (const NamedRow& c : kNamedRows) {
        // The savepoint lets the case's sale be undone afterwards. Without it, the employee-3
        // sales would pile up, and the final loop could not delete rows that nothing names.
        db.execute(QStringLiteral("SAVEPOINT caso"));
        db.execute(QString::fromLatin1(c.sale));
        // Each delete on its own must give the reference-conflict code.
        EXPECT_EQ(nativeErrorOf(QString::fromLatin1(c.remove)), native::ReferenceConflict) << c.remove;
        // Stops before first() is read from an empty list; the delete names the case.
        ASSERT_FALSE(db.errors().isEmpty()) << c.remove;
        // The message must carry both the table and the column, in the form "tabla 'X', columna
        // 'Y'".
        EXPECT_TRUE(db.errors().first().Description.contains(
            QStringLiteral("tabla '%1', columna '%2'").arg(QLatin1String(c.table), QLatin1String(c.column))))
            << c.remove << ": " << qPrintable(db.errors().first().Description);
        // The refused delete removed no catalog row.
        EXPECT_EQ(filasCatalogo(), 12)
            << c.remove;
        // ROLLBACK TO undoes the sale, and RELEASE then ends the savepoint so the next case can
        // open it again.
        db.execute(QStringLiteral("ROLLBACK TO caso; RELEASE caso"));
    }
    // Rows that nothing names go.
    for (const NamedRow& c : kNamedRows)
        EXPECT_EQ(nativeErrorOf(QString::fromLatin1(c.remove)), 0) << c.remove;
}

// The checks a delete makes on the sales and clock tables must not run as full table scans.
TEST_F(CentralDbFixture, ADeleteFindsTheSalesThatNameItsRowByIndex)
{
    // The catalog keys are 3 to 14; the bulk rows below use 50 to 62 instead, so none of them
    // refer to the catalog and every delete later succeeds.
    db.execute(QString::fromLatin1(kNamedCatalog));
    // A few thousand sales and clock entries, none of them naming the catalog's rows.
    db.execute(QStringLiteral(R"(
        INSERT INTO Comanda (ID_Comanda, ID_Empleado, ID_Terminal_Origen)
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) SELECT i, 50, 60 FROM n;
        INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, ID_Producto, ID_Tipo_Anulacion, ID_Modo_Preparacion,
                                      ID_Promocion, ID_Paquete, Empleado_Anulacion)
            SELECT ID_Comanda, ID_Comanda, 51, 52, 53, 54, 55, 56 FROM Comanda;
        INSERT INTO Pago (ID_Pago, ID_Comanda, ID_Tipo_Pago) SELECT ID_Comanda, ID_Comanda, 57 FROM Comanda;
        INSERT INTO Cortesia SELECT ID_Comanda, 58, 1 FROM Comanda;
        INSERT INTO ImpuestosXCuenta SELECT ID_Comanda, 59, 1 FROM Comanda;
        INSERT INTO Modificador SELECT ID_Comanda, 61, 1, 0 FROM Comanda;
        INSERT INTO HorasXEmpleado (Id_Empleado, ID_Departamento) SELECT 50, 62 FROM Comanda;
    )"));
    // The FullScans object is created after the data is loaded and before the deletes, so the
    // statements it lists are the ones made while the catalog rows are deleted.
    testsupport::FullScans scans(db);
    // Deleting employee 3 a second or third time matches no row and raises no error.
    for (const NamedRow& c : kNamedRows)
        db.execute(QString::fromLatin1(c.remove));
    // Any statement listed is printed, one per line, to show which check scanned.
    EXPECT_TRUE(scans.statements().isEmpty()) << qPrintable(scans.statements().join(QLatin1Char('\n')));
}

// A key that was handed out and then deleted must never be given to a new row.
TEST_F(CentralDbFixture, KeysTheDatabaseHandsOutAreNeverHandedOutAgain)
{
    // Grupo_Promocional names come from hex(randomblob(8)), so the second insert is not refused
    // under the rule that names are unique.
    struct Case { const char* table; const char* insert; };
    const Case cases[] = {
        {"Transacciones", "INSERT INTO Transacciones (Transaccion) VALUES ('!ON')"},
        {"Grupo_Promocional", "INSERT INTO Grupo_Promocional (Nombre_Gpo_Promocional) VALUES (hex(randomblob(8)))"},
    };
    // Example: if the two inserts end at rowid n+2, `last` is n+2. After the table is emptied, the
    // next insert must get n+3 and not restart at 1, which is what SQLite does in an emptied table
    // unless its keys are declared AUTOINCREMENT.
    for (const Case& c : cases) {
        const QString insert = QString::fromLatin1(c.insert);
        const QString maxKey = QStringLiteral("SELECT MAX(rowid) FROM %1").arg(QLatin1String(c.table));
        db.execute(insert);
        db.execute(insert);
        const long last = scalar(maxKey).toLongLong();
        db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table)));
        db.execute(insert);
        EXPECT_EQ(scalar(maxKey).toLongLong(), last + 1) << c.table;
    }
}

// The windows compute their keys as one past the largest key the table ever had: a row made and
// deleted by another tool counts as much as one of theirs.
TEST_F(CentralDbFixture, AKeyTheWindowsComputeCountsAsGivenOnceItsRowIsDeletedByAnyone)
{
    // `required` names a column that must be filled for the insert to be accepted; it is filled
    // with the text 'X' followed by the key.
    struct Case { const char* table; const char* key; const char* required = nullptr; };
    const Case cases[] = {
        {"Empleado", "ID_Empleado", "Usuario"}, {"Categoria", "ID_Categoria"},
        {"Menu", "ID_Menu"},                   {"Tipo_Modificador", "ID_Tipo_Modificador"},
        {"Grupo_Modificadores", "ID_Grupo_Modificadores"}, {"Tipos_Impuesto", "ID_Tipo_Impuesto"},
        {"Producto", "ID_Producto"},           {"SubMenu", "ID_SubMenu"},
        {"Secciones_Paquete", "ID_Seccion_Paquete"}, {"Grupo_Impresoras", "ID_Grupo_Impresoras"},
        {"Tipo_Cortesia", "ID_Tipo_Cortesia"},
    };
    for (const Case& c : cases) {
        const QString table = QLatin1String(c.table);
        const QString key = QLatin1String(c.key);
        // Inserts keys 9 and 4, so that the higher key is deleted first.
        db.execute(c.required ? QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (9, 'X9'), (4, 'X4')")
                                    .arg(table, key, QLatin1String(c.required))
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (9), (4)").arg(table, key));
        // Deleting key 9 records 9 in Ultima_Clave for this table.
        db.execute(QStringLiteral("DELETE FROM %1 WHERE %2=9").arg(table, key));
        // A lower key deleted later leaves the mark where it was.
        db.execute(QStringLiteral("DELETE FROM %1 WHERE %2=4").arg(table, key));
        // Both rows are gone, so nothing in the table itself still shows that key 9 was used.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 0) << c.table;
        // The mark stays at 9, the largest key deleted, and not at 4, the key deleted last. A
        // window that computes one past the mark gives 10.
        EXPECT_EQ(scalar(QStringLiteral("SELECT Clave FROM Ultima_Clave WHERE Tabla='%1'").arg(table)), 9) << c.table;
    }
    // A delete that is rolled back records nothing.
    db.execute(QStringLiteral("INSERT INTO Menu (ID_Menu) VALUES (20)"));
    // The rollback also undoes the write to Ultima_Clave, so Menu's mark stays at the 9 left by
    // the loop instead of 20.
    db.execute(QStringLiteral("BEGIN; DELETE FROM Menu; ROLLBACK"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Clave FROM Ultima_Clave WHERE Tabla='Menu'")), 9);
}

// Each insert fills only the columns its writer sets; the columns it leaves out must take defaults
// the reports can use.
TEST_F(CentralDbFixture, ColumnsNobodyWritesTakeTheDefaultsTheReportsNeed)
{
    // What the end of day's collection and the employees window write, and nothing more.
    db.execute(QStringLiteral(R"(
        INSERT INTO Comanda (ID_Comanda, ID_Empleado, Num_Mesa, Abierta, Fecha_Apertura, Fecha_Cierre, Tipo, Fecha_Trabajo)
            VALUES (7, 1, 4, 0, '2024-03-15 13:00:00', NULL, 'M', '15032024');
        INSERT INTO Cuenta (ID_Comanda, Num_Cuenta, Pagada, Num_Impresiones, Total) VALUES (7, 1, 1, 1, 100);
        INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, ID_Producto) VALUES (31, 7, 1, 1);
        INSERT INTO Modificador (ID_ProductosXCuenta, ID_Tipo_Modificador, Precio_Modificador) VALUES (31, 1, 10);
        INSERT INTO Pago (ID_Pago, ID_Comanda, Num_Cuenta, ID_Tipo_Pago, Monto_Pago, Propina) VALUES (1, 7, 1, 1, 100, 0);
        INSERT INTO Transacciones (Transaccion) VALUES ('!OFF ');
        INSERT INTO Empleado (Id_Empleado, Usuario, Nombre_Empleado, Contraseña, Tarjeta_magnetica, Apellido_Paterno,
            Apellido_Materno, Calle_Numero, Colonia, Estado, C_P, RFC, S_S, Estado_Empleado, Intentos, Admin_Usuarios, Ciudad)
            VALUES (1, 'ANA', 'ANA', 'x', 0, 'A', 'B', '', '', '', '', '', '', 'A', 0, 0, '');
    )"));
    // Control and CantHuespedes default to 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Control || '/' || CantHuespedes FROM Comanda")).toString(), QStringLiteral("0/0"));
    // The join holds only if Cuenta, ProductosXCuenta and Pago get the same default Control as
    // Comanda, which is 0; one row in each gives 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Comanda c, Cuenta t, ProductosXCuenta p, Pago g "
                                    "WHERE t.Control=c.Control AND p.Control=c.Control AND g.Control=c.Control")), 1);
    // impuesto_modificador defaults to 0, so the modifier's price of 10 less its tax is still 10.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Precio_Modificador - impuesto_modificador FROM Modificador")).toDouble(), 10.0);
    // An unwritten payment reference stays NULL.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Referencia FROM Pago")).isNull());
    // An explicit NULL closing date is kept as NULL.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Fecha_Cierre FROM Comanda")).isNull());
    // Escribiendo takes 1 when the insert does not set it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Escribiendo FROM Transacciones")).toInt(), 1);
    // In SQLite, || with a NULL gives NULL, so the result "0//0" shows that Num_Tarjeta defaults
    // to an empty string, with Id_Terminal and Admin_Usuarios at 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Id_Terminal || '/' || Num_Tarjeta || '/' || Admin_Usuarios FROM Empleado")).toString(),
              QStringLiteral("0//0"));
}

// The declared type of each column decides the DataType its field reports, which the windows rely
// on.
TEST_F(CentralDbFixture, DeclaredTypesGiveTheFieldTypesTheWindowsExpect)
{
    struct Case { const char* column; DataType type; };
    const Case cases[] = {
        {"Comanda.ID_Comanda", DataType::Integer},          {"Comanda.Abierta", DataType::Boolean},
        {"Comanda.Fecha_Apertura", DataType::DBTimeStamp},  {"Comanda.Fecha_Trabajo", DataType::Char},
        {"Cuenta.Total", DataType::Currency},               {"Producto.Nombre_Completo", DataType::VarChar},
        {"Producto.Estado", DataType::Char},                {"Producto.Paquete", DataType::Boolean},
        {"PorcentajeXTipo_Impuesto.Porcentaje", DataType::Double},
        {"PorcentajeXTipo_Impuesto.Fecha_Fin_Impuesto", DataType::DBTimeStamp},
        {"Parametros.Valor_Num", DataType::Double},         {"Parametros.Valor_Cad", DataType::VarChar},
        {"CostosXEmpleado.Costo_Hora", DataType::Currency}, {"Empleado.Admin_Usuarios", DataType::Boolean},
        {"Seccion_dia.Hora_inicio", DataType::Char},        {"HorasXEmpleado.Hora_Inicio", DataType::DBTimeStamp},
    };
    for (const Case& c : cases) {
        // "Table.Column" is split at the dot into the table and the column name.
        const QString table = QString::fromLatin1(c.column).section(QLatin1Char('.'), 0, 0);
        const QString column = QString::fromLatin1(c.column).section(QLatin1Char('.'), 1);
        // No rows are inserted, so the type checked comes from the declared column type and not
        // from any stored value.
        Recordset rs = Recordset::open(db, QStringLiteral("SELECT * FROM %1").arg(table));
        EXPECT_EQ(rs.field(column).type(), c.type) << c.column;
    }
}

// Queries of the windows, reports and the end of day that name columns without their table: each
// column must lie in exactly one of the joined tables, and names in other letter cases must resolve.
TEST_F(CentralDbFixture, UnqualifiedColumnsOfTheSystemsJoinsResolve)
{
    // Several of these write table names in other letter cases (ImpresorasXgrupo, Submenu,
    // terminal), and each query must still resolve.
    const char* queries[] = {
        "SELECT Nombre_Permiso FROM EmpleadosXGrupo,Grupo_Trabajo,PermisosXGrupo_Trabajo,Permisos "
        "WHERE EmpleadosXGrupo.ID_Grupo_Trabajo=Grupo_Trabajo.ID_Grupo_Trabajo "
        "AND EmpleadosXGrupo.ID_Grupo_Trabajo=PermisosXGrupo_Trabajo.ID_Grupo_Trabajo "
        "AND PermisosXGrupo_Trabajo.ID_Permiso=Permisos.ID_Permiso AND Activo=1 AND ID_Empleado=1",
        "SELECT  Nombre_Empleado,Fecha_Cierre,Num_Mesa,Num_Impresiones,CantHuespedes FROM Comanda Com, Empleado Emp, "
        "Cuenta Cta WHERE Emp.ID_Empleado=Com.ID_Empleado AND Com.ID_Comanda=1 AND Cta.ID_Comanda = Com.ID_Comanda",
        "SELECT Producto.ID_Producto,Nombre_Completo,Precio,Porcentaje FROM Producto,PreciosXMenu,ImpuestosXProducto,"
        "Tipos_Impuesto,PorcentajeXTipo_Impuesto WHERE Producto.ID_Producto=PreciosXMenu.ID_Producto "
        "AND ImpuestosXProducto.ID_Tipo_Impuesto=Tipos_Impuesto.ID_Tipo_Impuesto "
        "AND Producto.ID_Producto=ImpuestosXProducto.ID_Producto "
        "AND Tipos_Impuesto.ID_Tipo_Impuesto=PorcentajeXTipo_Impuesto.ID_Tipo_Impuesto AND Estado='A' "
        "AND Tipo_Imp_Activo=1 AND ID_Menu=1 AND ID_Categoria=1",
        "SELECT Submenu.ID_Submenu,Nombre_Submenu,SubMenu_Fijo,Orden FROM Submenu,SubmenuXMenu "
        "WHERE Submenu.ID_Submenu=SubmenuXMenu.ID_Submenu AND ID_Menu=1",
        "SELECT ID_Submenu,ProductosXSubmenu.ID_Producto,Nombre_Completo,NULL,' ',Orden FROM ProductosXSubmenu,Producto "
        "WHERE ProductosXSubmenu.ID_Producto=Producto.ID_Producto AND ID_SubMenu=1",
        "SELECT *,' ' AS Modificar,Fecha_Inicio_Impuesto FROM PorcentajeXTipo_Impuesto",
        "SELECT Tipo_Cortesia.ID_Tipo_Cortesia,ID_Producto FROM Tipo_Cortesia,ProductoXTipo_Cortesia "
        "WHERE Tipo_Cortesia.ID_Tipo_Cortesia=ProductoXTipo_Cortesia.ID_Tipo_Cortesia "
        "AND (datetime('now','localtime') BETWEEN Fecha_Inicio_Cortesia AND Fecha_Fin_Cortesia OR Fecha_Fin_Cortesia IS NULL)",
        "SELECT COUNT(*),SUM(Precio_Venta) FROM ProductosXCuenta,Comanda "
        "WHERE ProductosXCuenta.ID_Comanda=Comanda.ID_Comanda AND Fecha_Trabajo='15032024' AND ID_Tipo_Anulacion IS NULL",
        "SELECT SUM(Monto_Pago) FROM Pago P,Tipo_Pago TP,Comanda COM WHERE P.ID_Tipo_Pago=TP.ID_Tipo_Pago "
        "AND P.ID_Comanda=COM.ID_Comanda AND Clase='E' AND Fecha_Trabajo='15032024'",
        "SELECT Fecha_Trabajo,SUM(Costo),SUM(Minutos) FROM HorasXEmpleado,Empleado,Departamentos "
        "WHERE HorasXEmpleado.Id_Empleado=Empleado.ID_Empleado "
        "AND HorasXEmpleado.ID_Departamento=Departamentos.ID_Departamento GROUP BY Fecha_Trabajo",
        "SELECT ImpresorasXGrupo.ID_Impresora,Nombre_Impresora,' ' FROM ImpresorasXgrupo,Impresora "
        "WHERE ImpresorasXGrupo.ID_Impresora=Impresora.ID_Impresora AND ID_Grupo_Impresoras=1",
        "SELECT Id_Impresora FROM Impresora WHERE EsDeCheques=1 AND id_terminal="
        "(SELECT id_terminal FROM terminal WHERE Vereduda=1)",
        "SELECT MAX(ID_ProductosXCuenta) AS ID FROM ProductosXCuenta WHERE ID_ProductosXCuenta LIKE '7%'",
    };
    // Each query must run without error; a column that is ambiguous or unknown would fail it.
    for (const char* sql : queries)
        EXPECT_EQ(nativeErrorOf(QString::fromLatin1(sql)), 0) << sql;
}
