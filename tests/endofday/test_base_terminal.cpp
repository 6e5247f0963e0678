#include "endofday_fixture.h"

#include "endofday/falla_paso.h"
#include "endofday/folio_productos.h"
#include "foundation/database/cls_ado.h"
#include "platform/clock/clock.h"
#include "platform/paths/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

using namespace findia;

class BaseTerminal : public EndOfDayFixture {
protected:
    void SetUp() override
    {
        EndOfDayFixture::SetUp();
        db.execute(QStringLiteral(
            "UPDATE Parametros SET Valor_Cad='Datos' WHERE ID_Parametro='DIRTERMBD';"
            "INSERT INTO Producto (ID_Producto, Nombre_Boton) VALUES (1, 'CAFE'), (2, 'TE'), (3, 'PAN');"
            "INSERT INTO Menu (ID_Menu, Nombre_Menu) VALUES (1, 'A'), (2, 'B');"
            "INSERT INTO PreciosXMenu (ID_Menu, ID_Producto, Precio) VALUES (1, 1, 10.5), (1, 2, 20), (2, 2, 25);"
            "INSERT INTO SubMenu (ID_SubMenu, Nombre_SubMenu) VALUES (10, 'BEBIDAS'), (20, 'POSTRES');"
            "INSERT INTO SubMenuXMenu (ID_Menu, ID_SubMenu, Orden) VALUES (1, 10, 1), (2, 20, 2);"
            "INSERT INTO ProductosXSubmenu (ID_Producto, ID_SubMenu) VALUES (1, 10), (2, 20);"
            "INSERT INTO Terminal (ID_Terminal, Nombre_Terminal, Estado_Terminal, ID_Menu) VALUES"
            " (4, 'CAJA4', 'A', 2), (1, 'CAJA1', 'A', 1), (3, 'CAJA3', 'A', NULL), (2, 'CAJA2', 'A', 1), (5, 'CAJA5', 'I', 1);"
            "INSERT INTO Tipos_Impuesto (ID_Tipo_Impuesto, Nombre_Tipo_Impuesto) VALUES (1, 'IVA'), (2, 'IEPS'), (3, 'VIEJO'),"
            " (4, 'FUTURO'), (5, 'FUTURO SIN FIN');"
            "INSERT INTO PorcentajeXTipo_Impuesto VALUES (1, '2020-01-01 00:00:00', NULL, 0.16), (1, '2026-06-01 00:00:00', NULL, 0.17),"
            " (1, '2026-12-11 00:00:00', NULL, 0.18),"
            " (2, '2026-01-01 00:00:00', '2026-12-10 00:00:00', 0.08), (3, '2020-01-01 00:00:00', '2026-12-09 00:00:00', 0.1),"
            " (4, '2026-12-11 00:00:00', '2027-01-01 00:00:00', 0.2), (5, '2026-12-11 00:00:00', NULL, 0.3);"
            "INSERT INTO Tipo_Cortesia (ID_Tipo_Cortesia, Nombre_Tipo_Cortesia, Fecha_Inicio_Cortesia, Fecha_Fin_Cortesia) VALUES"
            " (1, 'SIEMPRE', NULL, NULL), (2, 'HOY', '2026-12-10 00:00:00', '2026-12-10 00:00:00'), (3, 'MANANA', '2026-12-11 00:00:00', NULL);"
            "INSERT INTO Promocion (ID_Promocion, Nombre_Promocion, Fecha_Inicio_Promocion, Fecha_Fin_Promocion) VALUES"
            " (1, 'VIGENTE', '2026-12-01 00:00:00', NULL), (2, 'FUTURA', '2027-01-01 00:00:00', NULL), (3, 'PASADA', '2026-01-01 00:00:00', '2026-12-09 23:59:59');"
            "INSERT INTO Empleado (ID_Empleado, Usuario, Nombre_Empleado, Apellido_Paterno, Apellido_Materno) VALUES"
            " (5, 'ana', 'ANA', 'DE LA O', 'RUIZ'), (6, 'luis', 'LUIS', NULL, 'PEREZ');"));
    }

    // The build and the push loop as the run drives them: each active terminal in menu order gets
    // the template copy as it stands after its preparation, in its share file. Returns the order.
    QStringList construyeYEnvia()
    {
        copiaPlantilla();
        const QString programa = paths::appFolder();
        adodb::Connection plantilla = AbrePlantilla(programa);
        rechazadas = ArmaBaseTerminal(corrida(), plantilla);
        const adodb::Recordset activas = db.execute(QStringLiteral(
            "SELECT ID_Terminal,Nombre_Terminal,ID_Menu FROM Terminal WHERE Estado_Terminal='A' ORDER BY ID_Menu"));
        QStringList orden;
        QVariant menuAnterior;
        for (int f = 0; f < activas.recordCount(); ++f) {
            const TerminalFinDia t = terminal(activas.cell(f, 0).toInt(), activas.cell(f, 1).toString(), activas.cell(f, 2));
            PreparaBaseTerminal(corrida(), t, menuAnterior, plantilla);
            menuAnterior = t.ID_Menu;
            QDir().mkpath(QFileInfo(t.rutaCompartida).path());
            QFile::remove(t.rutaCompartida);
            EXPECT_TRUE(QFile::copy(QDir(programa).filePath(QStringLiteral("Zorva_Terminal.mdb")), t.rutaCompartida));
            orden << t.Nombre_Terminal;
        }
        return orden;
    }
    QStringList rechazadas;
    QString share(const QString& nombre) const { return terminal(0, nombre).rutaCompartida; }
    static QString precios(const QString& ruta)
    {
        return deTerminal(ruta, QStringLiteral("SELECT group_concat(ID_Producto||'='||Precio_Producto, ' ') FROM "
                                               "(SELECT * FROM Producto ORDER BY ID_Producto)")).toString();
    }
    static QString parametro(const QString& ruta, const char* id)
    {
        return deTerminal(ruta, QStringLiteral("SELECT CAST(Valor_Num AS INTEGER) FROM Parametros WHERE ID_Parametro='") + QLatin1String(id)
                                    + QLatin1Char('\'')).toString();
    }
};

TEST_F(BaseTerminal, EveryTerminalGetsItsMenuNumberAndFolioAndTheCatalogsInForce)
{
    EXPECT_EQ(construyeYEnvia().first(), QStringLiteral("CAJA3"));   // no menu first
    EXPECT_FALSE(QFileInfo::exists(share(QStringLiteral("CAJA5"))));

    struct Caso { const char* terminal; const char* precios; const char* submenus; const char* numero; };
    const Caso casos[] = {
        {"CAJA3", "1=0.0 2=0.0 3=0.0", "", "3"},
        {"CAJA1", "1=10.5 2=20.0 3=0.0", "10", "1"},
        {"CAJA2", "1=10.5 2=20.0 3=0.0", "10", "2"},
        {"CAJA4", "1=0.0 2=25.0 3=0.0", "20", "4"},
    };
    for (const Caso& c : casos) {
        const QString ruta = share(QLatin1String(c.terminal));
        EXPECT_EQ(precios(ruta), QLatin1String(c.precios)) << c.terminal;
        EXPECT_EQ(deTerminal(ruta, QStringLiteral("SELECT IFNULL(group_concat(ID_Submenu),'') FROM Submenu")).toString(),
                  QLatin1String(c.submenus)) << c.terminal;
        EXPECT_EQ(parametro(ruta, "TERMINAL"), QLatin1String(c.numero)) << c.terminal;
        EXPECT_EQ(parametro(ruta, "FOLIOPRODUCTOSX"), QStringLiteral("100000000")) << c.terminal;
    }
    const QString caja1 = share(QStringLiteral("CAJA1"));
    // Closing 10/12/2026 before or after midnight: in force on the day the terminals will sell,
    // 11/12/2026, started and not ended; of a type's rates in force, the latest.
    for (const QTime hora : {QTime(23, 30), QTime(0, 30)}) {
        appclock::setNow(QDateTime(QDate(2026, 12, hora.hour() == 0 ? 11 : 10), hora));
        construyeYEnvia();
        EXPECT_EQ(deTerminal(caja1, QStringLiteral("SELECT group_concat(ID_Tipo_Impuesto||'='||Porcentaje) FROM Tipos_Impuesto")).toString(),
                  QStringLiteral("1=0.18,4=0.2,5=0.3")) << hora.hour();
        EXPECT_EQ(deTerminal(caja1, QStringLiteral("SELECT group_concat(ID_Tipo_Cortesia) FROM Tipo_Cortesia")).toString(),
                  QStringLiteral("1,3")) << hora.hour();
        EXPECT_EQ(deTerminal(caja1, QStringLiteral("SELECT group_concat(ID_Promocion) FROM Promocion")).toString(), QStringLiteral("1"))
            << hora.hour();
        EXPECT_EQ(rechazadas, QStringList());
    }
    EXPECT_EQ(deTerminal(caja1, QStringLiteral("SELECT Nombre_Empleado FROM Empleado WHERE ID_Empleado=5")).toString(),
              QStringLiteral("ANA DE LA O RUIZ"));
    EXPECT_TRUE(deTerminal(caja1, QStringLiteral("SELECT Nombre_Empleado FROM Empleado WHERE ID_Empleado=6")).isNull());
    EXPECT_EQ(deTerminal(caja1, QStringLiteral("SELECT Valor_Cad FROM Parametros WHERE ID_Parametro='FECHA_TRABAJO'")).toString(),
              QStringLiteral("10122026"));
    EXPECT_EQ(deTerminal(caja1, QStringLiteral("SELECT COUNT(*) FROM ProductosXSubmenu")).toInt(), 2);
}

TEST_F(BaseTerminal, ItemFoliosOfNineDigitsGoOnAboveEveryKeyAlreadyMade)
{
    // Keys made with shorter folios (71234, 7999, 1999, 12500), terminal 7's first nine-digit ones,
    // and terminal 12's key of an eight-digit folio, which lies where terminal 1's nine-digit keys go:
    // 12, never sent a nine-digit folio, may still make more there.
    db.execute(QStringLiteral(
        "INSERT INTO Terminal (ID_Terminal, Nombre_Terminal, Estado_Terminal) VALUES (7, 'CAJA7', 'I'), (12, 'CAJA12', 'I');"
        "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta) VALUES (71234), (7999), (1999), (12500), (7100000041), (1212345678);"));
    const QString copia7 = copia(QStringLiteral("CAJA7"));
    enTerminal(copia7, QStringLiteral("INSERT INTO ProductosXCuenta (ID_ProductosXCuenta) VALUES (71234), (7100000050)"));
    struct Caso { qint64 terminal; bool conCopia; std::optional<qint64> enviado; qint64 folio; };
    const Caso casos[] = {
        {7, true, std::nullopt, 100000051},    // its copy holds a key not central (a refused row)
        {7, false, std::nullopt, 100000042},   // the central keys of its range
        {4, false, std::nullopt, 100000000},   // nothing anywhere
        {12, false, std::nullopt, 100000000},  // 12500 lies below 12100000000
        {1, false, std::nullopt, 100000000},   // below where terminal 12's old keys go
        {7, true, 100000900, 100000900},       // never below the folio last sent
        {9, false, 5000, 100000000},           // a short folio sent before
        {kMayorTerminal, false, std::nullopt, 100000000},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FolioProductosX(c.terminal, c.conCopia ? copia7 : QString(), c.enviado), c.folio) << c.terminal;
    // The largest terminal's last key is still one a folio follows exactly; past it, or with its
    // folios used up, there is no folio to send.
    EXPECT_LE(kMayorTerminal * kEscalaFolio + kUltimoFolio, (qint64(1) << 53) - 1);
    EXPECT_THROW(FolioProductosX(kMayorTerminal + 1, QString(), std::nullopt), FallaPaso);
    EXPECT_THROW(FolioProductosX(-1, QString(), std::nullopt), FallaPaso);
    db.execute(QStringLiteral("INSERT INTO ProductosXCuenta (ID_ProductosXCuenta) VALUES (5999999999)"));
    EXPECT_THROW(FolioProductosX(5, QString(), std::nullopt), FallaPaso);
    // Its copy is read only when whole: one lacking a column the collection reads gives no folio.
    enTerminal(copia7, QStringLiteral("ALTER TABLE Pago RENAME COLUMN Monto_Pago TO Monto_Otro"));
    try {
        FolioProductosX(7, copia7, std::nullopt);
        ADD_FAILURE() << "a folio from a copy that is not whole";
    } catch (const FallaPaso& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Monto_Pago"))) << e.what();
    }
    enTerminal(copia7, QStringLiteral("ALTER TABLE Pago RENAME COLUMN Monto_Otro TO Monto_Pago"));

    // Through the run's journal: the copy counts only when collected in this run; the last folio sent stays a floor.
    db.execute(QStringLiteral(
        "INSERT INTO EndOfDayRun (RunId, OldDate, NewDate, State) VALUES (1, '09122026', '10122026', 'finished'),"
        " (2, '10122026', '11122026', 'started');"
        "INSERT INTO EndOfDayTerminal (RunId, TerminalId, State, ItemFolioSent) VALUES (1, 7, 'pushed', 100000001),"
        " (2, 7, 'collected', NULL), (1, 12, 'pushed', 100000800), (2, 12, 'absent', NULL);"));
    copiaPlantilla();
    adodb::Connection plantilla = AbrePlantilla(paths::appFolder());
    EXPECT_EQ(PreparaBaseTerminal(corrida(), terminal(7, QStringLiteral("CAJA7")), QVariant(), plantilla), 100000051);
    EXPECT_EQ(PreparaBaseTerminal(corrida(), terminal(12, QStringLiteral("CAJA12")), QVariant(), plantilla), 100000800);
    EXPECT_EQ(parametro(QDir(paths::appFolder()).filePath(QStringLiteral("Zorva_Terminal.mdb")), "FOLIOPRODUCTOSX"),
              QStringLiteral("100000800"));
}

TEST_F(BaseTerminal, AFolioIsHandedWhereNoTerminalStillOnShortFoliosCanMakeKeys)
{
    // Terminal 99 made 991235556 and terminal 12 made 1212345878 with short folios on earlier nights.
    // On short folios, 1 may still make 110000000..199999999, 12 make 121000000..129999999 and
    // 1210000000..1299999999, and 99 make 991000000..999999999.
    db.execute(QStringLiteral(
        "DELETE FROM Terminal;"
        "INSERT INTO Terminal (ID_Terminal, Nombre_Terminal, Estado_Terminal) VALUES (1, 'CAJA1', 'A'), (12, 'CAJA12', 'A'),"
        " (99, 'CAJA99', 'I');"
        "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta) VALUES (991235556), (1212345878);"
        "INSERT INTO EndOfDayRun (RunId, OldDate, NewDate, State) VALUES (1, '09122026', '10122026', 'finished');"));
    struct Caso { const char* diario; qint64 terminal; std::optional<qint64> enviado; qint64 folio; };
    const Caso casos[] = {
        {"", 0, std::nullopt, 100000000},
        {"", 1, std::nullopt, 100000000},
        // 12 on nine digits: above its keys stored in 1's range, as with any stored key.
        {"(1, 12, 'pushed', 100000000)", 1, std::nullopt, 212345879},
        // A push that failed after its folio was noted, and one of a short folio, leave 12 where it was.
        {"(1, 12, 'collected', 100000000)", 1, std::nullopt, 100000000},
        {"(1, 12, 'pushed', 12345879)", 1, std::nullopt, 100000000},
        // Too little room before 12's keys: past them.
        {"", 1, 209500000, 300000000},
        // A folio handed by the former rule where 99 still goes: back to where nothing reached.
        {"", 0, 991235577, 100000000},
        // No room before 1's keys: on past them.
        {"", 0, 109999990, 200000000},
        {"(1, 1, 'pushed', 100000000), (1, 12, 'pushed', 100000000), (1, 99, 'pushed', 100000000)", 0, std::nullopt, 991235557},
    };
    for (const Caso& c : casos) {
        db.execute(QStringLiteral("DELETE FROM EndOfDayTerminal"));
        if (*c.diario)
            db.execute(QStringLiteral("INSERT INTO EndOfDayTerminal (RunId, TerminalId, State, ItemFolioSent) VALUES ")
                       + QLatin1String(c.diario));
        EXPECT_EQ(FolioProductosX(c.terminal, QString(), c.enviado), c.folio) << c.diario << " " << c.terminal;
    }
}

namespace {

// The virtual machine steps of every statement the connection runs: a search of the key's index
// takes a few, a reading of every item at least one per item.
int pasosAlTerminar(unsigned, void* cuenta, void* sentencia, void*)
{
    *static_cast<qint64*>(cuenta) += sqlite3_stmt_status(static_cast<sqlite3_stmt*>(sentencia), SQLITE_STMTSTATUS_VM_STEP, 0);
    return 0;
}

} // namespace

TEST_F(BaseTerminal, ANewTerminalsFolioLooksAtAFewKeysNotAtAYearOfItems)
{
    // A year of twelve terminals selling 60 items a day, and a day of keys made with short folios.
    constexpr int kItems = 12 * 365 * 60;
    db.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                              "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta) "
                              "SELECT (1 + i % 12) * %2 + %3 + i / 12 FROM n UNION ALL SELECT 10000 + i FROM n WHERE i<720")
                   .arg(kItems - 1)
                   .arg(kEscalaFolio)
                   .arg(kPrimerFolio));
    qint64 pasos = 0;
    sqlite3_trace_v2(g_ClsAdo().conexion().handle(), SQLITE_TRACE_PROFILE, pasosAlTerminar, &pasos);
    EXPECT_EQ(FolioProductosX(13, QString(), std::nullopt), kPrimerFolio);
    EXPECT_EQ(FolioProductosX(5, QString(), std::nullopt), kPrimerFolio + kItems / 12);
    sqlite3_trace_v2(g_ClsAdo().conexion().handle(), 0, nullptr, nullptr);
    EXPECT_GT(pasos, 0);
    EXPECT_LT(pasos, 200) << "the folio read the item index";
}
