// Every window that deletes a record that sales, payments, voids, courtesies, taxes or clock entries
// name, on such a record: the delete is refused naming the table, nothing of the record goes, the
// window stays on it; once nothing names it, the same delete goes through.
#include "catalog/ventanas_catalogo.h"
#include "foundation/database/cls_ado.h"
#include "foundation/forms/data_entry_window.h"
#include "foundation/forms/window_registry.h"
#include "mainwindow/admin/ventanas_administracion.h"
#include "operation/ventanas_operacion.h"
#include "tests/foundation/forms/typing.h"
#include "tests/operation/operation_fixture.h"

#include <QAction>

namespace {

// The text ends in a space because the test appends Caso::enUso to it; for the Pago case the
// expected refusal is this text followed by "Pago".
const QString kEnUso = QStringLiteral("No se puede borrar este registro por estar en uso en la tabla ");

// One case per window and naming row. A window appears several times when different rows can name
// its record, as OpProductos does with a product id and with a package id (ID_Paquete).
struct Caso {
    const char* menu;
    const char* ventana;
    const char* tabla;        // the catalog table the window deletes from
    const char* registro;     // the record (key 50) and the rows the window deletes with it
    const char* dependientes; // what of those rows is stored, as one text
    const char* venta;        // a sale or clock entry that names the record
    const char* enUso;        // the table the refusal names
};

// Google Test finds this overload by argument-dependent lookup and uses it to print the parameter
// in failure messages, e.g. "OpTipoPago / INSERT INTO Pago ...", instead of raw bytes.
void PrintTo(const Caso& c, std::ostream* out)
{
    *out << c.ventana << " / " << c.venta;
}

// The statements are joined by semicolons and run in one db.execute. Product 50 gets one price row
// and one tax row, so kPreciosEImpuestos reads "1/1" both before and after the refused delete.
const char* kProducto = "INSERT INTO Producto (ID_Producto, Nombre_Completo, Estado) VALUES (50, 'CAFE', 'A');"
                        "INSERT INTO Menu (ID_Menu, Nombre_Menu) VALUES (1, 'GENERAL');"
                        "INSERT INTO PreciosXMenu VALUES (1, 50, 20);"
                        "INSERT INTO Tipos_Impuesto VALUES (1, 'IVA', 1);"
                        "INSERT INTO ImpuestosXProducto VALUES (1, 50, 0)";
// Joins the two counts with '/', so losing only the price rows would turn "1/1" into "0/1" and
// show which dependent rows went.
const char* kPreciosEImpuestos = "SELECT (SELECT COUNT(*) FROM PreciosXMenu WHERE ID_Producto=50) || '/'"
                                 " || (SELECT COUNT(*) FROM ImpuestosXProducto WHERE ID_Producto=50)";
// Employee 50 gets one department cost row and one group row. The group id is the lowest one
// already in Grupo_Trabajo, not a fixed number.
const char* kEmpleado = "INSERT INTO Empleado (ID_Empleado, Usuario, Nombre_Empleado, Estado_Empleado, Admin_Usuarios)"
                        " VALUES (50, 'BETO', 'BETO', 'A', 0);"
                        "INSERT INTO Departamentos (ID_Departamento, Nombre) VALUES (60, 'COCINA');"
                        "INSERT INTO CostosXEmpleado VALUES (50, 60, 40);"
                        "INSERT INTO EmpleadosXGrupo SELECT 50, MIN(ID_Grupo_Trabajo) FROM Grupo_Trabajo";
// Same shape as kPreciosEImpuestos: "1/1" for one group row and one cost row.
const char* kGruposYCostos = "SELECT (SELECT COUNT(*) FROM EmpleadosXGrupo WHERE ID_Empleado=50) || '/'"
                             " || (SELECT COUNT(*) FROM CostosXEmpleado WHERE ID_Empleado=50)";

// Every record has key 50, so the test can check the window by its key. Cases whose record has no
// dependent rows use "SELECT ''", so that comparison is between two equal constants.
const Caso kCasos[] = {
    {"mnuOpProductos", "OpProductos", "Producto", kProducto, kPreciosEImpuestos,
     "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, ID_Producto) VALUES (1001, 1, 1, 50)",
     "ProductosXCuenta"},
    {"mnuOpProductos", "OpProductos", "Producto", kProducto, kPreciosEImpuestos,
     "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, ID_Producto, ID_Paquete)"
     " VALUES (1001, 1, 1, 77, 50)",
     "ProductosXCuenta"},
    {"mnuUtlAdUsr", "FrmUsuarios", "Empleado", kEmpleado, kGruposYCostos,
     "INSERT INTO Comanda (ID_Comanda, ID_Empleado, Fecha_Trabajo) VALUES (1, 50, '21032024')", "Comanda"},
    {"mnuUtlAdUsr", "FrmUsuarios", "Empleado", kEmpleado, kGruposYCostos,
     "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, ID_Tipo_Anulacion, Empleado_Anulacion)"
     " VALUES (1001, 1, 3, 50)",
     "ProductosXCuenta"},
    {"mnuUtlAdUsr", "FrmUsuarios", "Empleado", kEmpleado, kGruposYCostos,
     "INSERT INTO HorasXEmpleado (Id_Empleado, ID_Departamento, Fecha_Trabajo) VALUES (50, 60, '21032024')",
     "HorasXEmpleado"},
    {"mnuDepartamentos", "FrmDepartamentos", "Departamentos",
     "INSERT INTO Departamentos (ID_Departamento, Nombre, Activo) VALUES (50, 'TERRAZA', 1)", "SELECT ''",
     "INSERT INTO HorasXEmpleado (Id_Empleado, ID_Departamento, Fecha_Trabajo) VALUES (7, 50, '21032024')",
     "HorasXEmpleado"},
    {"mnuOpTipoPago", "OpTipoPago", "Tipo_Pago",
     "INSERT INTO Tipo_Pago (ID_Tipo_Pago, Nombre_Tipo_Pago, Clase) VALUES (50, 'VISA', 'T')", "SELECT ''",
     "INSERT INTO Pago (ID_Pago, ID_Comanda, Num_Cuenta, ID_Tipo_Pago, Monto_Pago) VALUES (1, 1, 1, 50, 100)", "Pago"},
    {"mnuOpTiposAnulacion", "OpTiposAnulacion", "Tipos_Anulacion",
     "INSERT INTO Tipos_Anulacion (ID_Tipo_Anulacion, Nombre_Tipos_Anulacion) VALUES (50, 'ERROR MESERO')", "SELECT ''",
     "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, ID_Tipo_Anulacion) VALUES (1001, 1, 50)",
     "ProductosXCuenta"},
    {"mnuOpCortesias", "OpCortesia", "Tipo_Cortesia",
     "INSERT INTO Tipo_Cortesia (ID_Tipo_Cortesia, Nombre_Tipo_Cortesia, Tipo_Cortesia, Cantidad_Cortesia)"
     " VALUES (50, 'GERENTE', 'P', 100);"
     "INSERT INTO Producto (ID_Producto, Nombre_Completo) VALUES (51, 'PAN');"
     "INSERT INTO ProductoXTipo_Cortesia VALUES (50, 51)",
     "SELECT COUNT(*) FROM ProductoXTipo_Cortesia WHERE ID_Tipo_Cortesia=50",
     "INSERT INTO Cortesia VALUES (1001, 50, 10)", "Cortesia"},
    {"mnuOpTipoImpuesto", "OpTipoImpuestos", "Tipos_Impuesto",
     "INSERT INTO Tipos_Impuesto VALUES (50, 'IEPS', 1);"
     "INSERT INTO PorcentajeXTipo_Impuesto VALUES (50, '2024-01-01 00:00:00', NULL, 0.08)",
     "SELECT COUNT(*) FROM PorcentajeXTipo_Impuesto WHERE ID_Tipo_Impuesto=50",
     "INSERT INTO ImpuestosXCuenta VALUES (1001, 50, 0.8)", "ImpuestosXCuenta"},
    {"mnuOpModificadores", "OpTipoModificador", "Tipo_Modificador",
     "INSERT INTO Tipo_Modificador (ID_Tipo_Modificador, Nombre_Tipo_Modificador, Estado_Modificador)"
     " VALUES (50, 'EXTRA QUESO', 'A')",
     "SELECT ''", "INSERT INTO Modificador VALUES (1001, 50, 5, 0)", "Modificador"},
    {"mnuOpModosDePreparacion", "OpModoPreparacion", "Modo_Preparacion",
     "INSERT INTO Modo_Preparacion (ID_Modo_Preparacion, Nombre_Modo_Preparacion, Indicador) VALUES (50, 'TERMINO', 'T')",
     "SELECT ''",
     "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, ID_Modo_Preparacion) VALUES (1001, 1, 50)",
     "ProductosXCuenta"},
    {"mnuOpPromociones", "OpPromociones", "Promocion",
     "INSERT INTO Promocion (ID_Promocion, Nombre_Promocion, Tipo_Promocion, Fecha_Inicio_Promocion,"
     " Fecha_Fin_Promocion) VALUES (50, '2X1', 'M', '2024-01-01 00:00:00', '2024-12-31 00:00:00');"
     "INSERT INTO Detalle_Promocion (ID_Promocion, CantMinima) VALUES (50, 2)",
     "SELECT COUNT(*) FROM Detalle_Promocion WHERE ID_Promocion=50",
     "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, ID_Promocion) VALUES (1001, 1, 50)",
     "ProductosXCuenta"},
    {"mnuTerminal", "CfgTerminal", "Terminal",
     "INSERT INTO Terminal (ID_Terminal, Nombre_Terminal, Estado_Terminal) VALUES (50, 'CAJA9', 'A')", "SELECT ''",
     "INSERT INTO Comanda (ID_Comanda, ID_Terminal_Origen, Fecha_Trabajo) VALUES (1, 50, '21032024')", "Comanda"},
};

// Extends the operation fixture with more permissions and with the catalog and administration
// windows, so that each menu named in kCasos can be opened.
class BorradoEnUso : public OperationDb, public ::testing::WithParamInterface<Caso> {
protected:
    QStringList permisos() const override
    {
        // The three names are appended to the base permissions rather than replacing them.
        return OperationDb::permisos()
            + QStringList{QStringLiteral("MODIFICADORES"), QStringLiteral("ADMIN"), QStringLiteral("EMPLEADOS")};
    }
    void registraVentanas() override
    {
        OperationDb::registraVentanas();
        registraVentanasCatalogo();
        registraVentanasAdministracion();
    }
    const Caso& c() const { return GetParam(); }
    // Runs a query that returns one value and gives it back as text. It is used to take the
    // snapshot of the dependent rows and to check it again.
    QString texto(const char* sql) { return scalar(QString::fromLatin1(sql)).toString(); }
    // The key of the record the window shows.
    QString llave() const
    {
        adodb::Recordset& rs = ventanaAbierta->Consulta();
        // Returns an empty key when the recordset is closed or past either end. After the final
        // delete, showing no record also counts as differing from "50".
        return rs.isOpen() && !rs.eof() && !rs.bof() ? rs.field(ventanaAbierta->columnaLlave()).text() : QString();
    }
};

TEST_P(BorradoEnUso, ARecordThatSalesNameIsNotDeletedAndOnceNothingNamesItItIs)
{
    // The record goes in before the naming row, and both go in before the snapshots, so registros
    // and dependientes include record 50 and its rows.
    db.execute(QString::fromLatin1(c().registro));
    db.execute(QString::fromLatin1(c().venta));
    const int registros = cuenta(QLatin1String(c().tabla));
    const QString dependientes = texto(c().dependientes);
    // The employees window asks in its own words, with No as the default.
    const QString pregunta = QLatin1String(c().ventana) == QLatin1String("FrmUsuarios")
        ? QStringLiteral("¿Esta seguro de borrar al usuario?")
        : QStringLiteral("¿Esta seguro de borrar el registro?");
    // The window opens through its menu action. A failure stops the case, since everything below
    // needs ventanaAbierta.
    ASSERT_TRUE(abre(QLatin1String(c().menu), QLatin1String(c().ventana)));
    // Record 50 is expected to be the last one; the assertion below stops the case if the window
    // shows another.
    ventanaAbierta->BotonUltimoRegistro();
    ASSERT_EQ(llave(), QStringLiteral("50"));
    // No box waits on an open transaction.
    boxes.setWitness([](const ui::Box&) { EXPECT_FALSE(g_ClsAdo().conexion().inTransaction()); });

    boxes.clear();
    // Yes answers the confirmation, so any refusal comes from the in-use check and not from the
    // user backing out.
    boxes.answer(ui::Yes);
    pulsa(Qt::Key_Delete);
    // Exactly two boxes, in this order: the question, then the refusal naming the table, e.g.
    // "...en la tabla Comanda" for an employee named by a sale.
    EXPECT_EQ(boxes.texts(), (QStringList{pregunta, kEnUso + QLatin1String(c().enUso)}));
    // Nothing changes: the row count, the dependent rows as one text and the shown key 50 all
    // stay, and no transaction is left open.
    EXPECT_EQ(cuenta(QLatin1String(c().tabla)), registros);
    EXPECT_EQ(texto(c().dependientes), dependientes);
    EXPECT_EQ(llave(), QStringLiteral("50"));
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());

    // Empties every table that any case's naming row went into, so this one statement frees record
    // 50 for all cases.
    db.execute(QStringLiteral("DELETE FROM Comanda; DELETE FROM ProductosXCuenta; DELETE FROM Pago; DELETE FROM Cortesia;"
                              " DELETE FROM ImpuestosXCuenta; DELETE FROM Modificador; DELETE FROM HorasXEmpleado"));
    boxes.clear();
    boxes.answer(ui::Yes);
    pulsa(Qt::Key_Delete);
    // With nothing naming the record, only the question appears.
    EXPECT_EQ(boxes.texts(), QStringList{pregunta});
    // Only the catalog table is counted here. It has one row fewer, and the window has moved off
    // key 50 or shows no record.
    EXPECT_EQ(cuenta(QLatin1String(c().tabla)), registros - 1);
    EXPECT_NE(llave(), QStringLiteral("50"));
}

// Names join the window and the case index, e.g. "FrmUsuarios_2", because several cases share a
// window and Google Test needs distinct names.
INSTANTIATE_TEST_SUITE_P(Ventanas, BorradoEnUso, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& info) {
                             return std::string(info.param.ventana) + "_" + std::to_string(info.index);
                         });

} // namespace
