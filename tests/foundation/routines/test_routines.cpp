/*
 * Tests shared routines: SQL text helpers, a single-value lookup and a combo filler that use the
 * global ADO connection, the copy of rows from the central database into the terminal database
 * file, the Moneda fixed-point money type, and the terminal-name check. The Routines fixture
 * resets the global connection, turns the global log's file and box off, and connects to the
 * sample database before each test. CopyToTerminal adds a keys file, a fixed clock that names the
 * daily log file, and tables in both databases. Moneda stores whole ten-thousandths and breaks
 * ties toward the even neighbour.
 */
#include "foundation/database/cls_ado.h"
#include "foundation/log/cls_bitacora.h"
#include "foundation/routines/moneda.h"
#include "foundation/routines/nombre_terminal.h"
#include "foundation/routines/zorva_funciones.h"
#include "platform/clock/clock.h"
#include "platform/keys/clsclaves.h"
#include "../../platform/adodb/sample_db.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

using namespace adodb;

TEST(TextRoutines, QuotesAndWildcards)
{
    // Every single quote is doubled, so "a''b" becomes "a''''b". The empty string stays empty.
    const QPair<QString, QString> comillas[] = {
        {QString(), QString()}, {QStringLiteral("'"), QStringLiteral("''")}, {QStringLiteral("abc"), QStringLiteral("abc")},
        {QStringLiteral("O'Brien"), QStringLiteral("O''Brien")}, {QStringLiteral("a''b"), QStringLiteral("a''''b")}};
    for (const auto& c : comillas)
        EXPECT_EQ(DuplicaComillas(c.first), c.second) << c.first.toStdString();
    // Each asterisk becomes a SQL percent wildcard; text without one is unchanged.
    const QPair<QString, QString> comodines[] = {
        {QStringLiteral("*"), QStringLiteral("%")}, {QStringLiteral("*abc*"), QStringLiteral("%abc%")},
        {QStringLiteral("abc"), QStringLiteral("abc")}};
    for (const auto& c : comodines)
        EXPECT_EQ(ComodinAPorcentaje(c.first), c.second);
}

class Routines : public SampleDb {
protected:
    // Order matters: the sample database must exist before Conectar. The reset clears any
    // connection left by an earlier test. The global log is configured so the routines write no
    // file and show no box.
    void SetUp() override
    {
        SampleDb::SetUp();
        g_ClsAdo_Reinicia();
        g_ClsBitacora().inciar_log({.PCrearArchivo = false, .Parchivo = false, .PMsgBox = false});
        ASSERT_TRUE(g_ClsAdo().Conectar(QStringLiteral("."), QStringLiteral("central"), QString(), QString()));
    }
};

TEST_F(Routines, BuscaValorReadsOneValueOrNothing)
{
    // This row has Activo set to 0, so a stored bit is read back as "0".
    db.execute(QStringLiteral("INSERT INTO Departamentos (Nombre, Activo) VALUES ('COCINA', 0)"));
    struct Case { const char* tabla; const char* columna; const char* condicion; const char* esperado; };
    // A missing row, a NULL value and MAX over an empty table all return an empty string. An empty
    // table name selects a constant.
    const Case cases[] = {
        {"Producto", "Nombre", "ID_Producto = 10", "Café"},
        {"Producto", "Nombre", "ID_Producto = 99", ""},                     // no row
        {"Producto", "Alta", "ID_Producto = 11", ""},                       // null
        {"Producto", "Producto.Precio", "ID_Producto = 10", "12.5"},        // qualified: read as _RESULT
        {"Producto", "MAX(ID_Producto)+1 as siguiente", "", "12"},
        {"Terminal", "MAX(ID_Terminal)+1 as siguiente", "", ""},            // empty table
        {"Departamentos", "Activo", "", "0"},                               // a bit
        {"", "'sin tabla'", "", "sin tabla"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuscaValor(QString::fromUtf8(c.tabla), QString::fromUtf8(c.columna), QString::fromUtf8(c.condicion)),
                  QString::fromUtf8(c.esperado)) << c.columna;
    // An unknown table throws ComError instead of returning an empty string.
    EXPECT_THROW(BuscaValor(QStringLiteral("NoExiste"), QStringLiteral("x"), QString()), ComError);
}

TEST_F(Routines, LlenaComboAddsAfterWhatIsThere)
{
    QComboBox combo;
    // An item already in the combo is kept; LlenaCombo only appends.
    combo.addItem(QStringLiteral("(todos)"), 0);
    // Each fill appends the query's rows; the filtered query adds none. With two printer groups
    // the count is 1 + 2 + 0 + 2 = 5, and the second BARRA lands at index 3.
    LlenaCombo(&combo, QStringLiteral("SELECT Nombre, ID_Grupo_Impresora FROM Grupo_Impresoras ORDER BY Nombre"));
    LlenaCombo(&combo, QStringLiteral("SELECT Nombre, ID_Grupo_Impresora FROM Grupo_Impresoras WHERE 0"));
    LlenaCombo(&combo, QStringLiteral("SELECT Nombre, ID_Grupo_Impresora FROM Grupo_Impresoras ORDER BY Nombre"));
    ASSERT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("BARRA"));
    EXPECT_EQ(combo.itemData(1).toInt(), 2);
    EXPECT_EQ(combo.itemText(4), QStringLiteral("COCINA"));
}

class CopyToTerminal : public Routines {
protected:
    void SetUp() override
    {
        Routines::SetUp();
        // A keys file is created before any copy runs.
        ASSERT_TRUE(ClsClaves::CreaArchivo());
        // The fixed clock sets the day digits in the daily log file name checked below.
        appclock::setNow(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        // The source rows include a quote inside a name, a NULL name, a NULL bit and a NULL Orden,
        // so the copy must carry each value as it is.
        db.execute(QStringLiteral(
            "CREATE TABLE Submenu (ID_Submenu INTEGER PRIMARY KEY, Nombre_Submenu VARCHAR(30), SubMenu_Fijo BIT INTEGER);"
            "CREATE TABLE SubmenuXMenu (ID_Submenu INTEGER, ID_Menu INTEGER, Orden INTEGER);"
            "INSERT INTO Submenu VALUES (1, 'Bebidas d''hoy', 1), (2, NULL, 0), (3, 'Postres', NULL);"
            "INSERT INTO SubmenuXMenu VALUES (1, 1, 5), (2, 1, 6), (3, 1, NULL), (3, 2, 1);"));
        Connection terminal;
        // The terminal's Submenu has an Orden column that comes from the joined table, and
        // Producto holds money and date columns.
        terminal.openFile(QDir(root.path()).filePath(QStringLiteral("Zorva_Terminal.mdb")), true, false);
        terminal.execute(QStringLiteral(
            "CREATE TABLE Submenu (ID_Submenu INTEGER PRIMARY KEY, Nombre_Submenu VARCHAR(30), SubMenu_Fijo BIT INTEGER, Orden INTEGER);"
            "CREATE TABLE Producto (ID_Producto INTEGER PRIMARY KEY, Nombre VARCHAR(40), Precio MONEY REAL, Alta DATETIME TEXT)"));
    }
    void TearDown() override { appclock::reset(); }

    // A new connection per call reads what the routine left in the file.
    Recordset terminalRows(const QString& sql)
    {
        Connection terminal;
        terminal.openFile(QDir(root.path()).filePath(QStringLiteral("Zorva_Terminal.mdb")), false, false);
        return terminal.execute(sql);
    }
};

TEST_F(CopyToTerminal, CopiesEveryRowWithItsValuesAsTheyAre)
{
    // The join with menu 1 selects three submenus, each with its Orden. 0 means no row was
    // refused.
    EXPECT_EQ(CopiaTablaTerminal(QStringLiteral("Submenu,SubmenuXMenu"), QStringLiteral("Submenu"),
                                 QStringLiteral("Submenu.ID_Submenu,Nombre_Submenu,SubMenu_Fijo,Orden"),
                                 QStringLiteral("Submenu.ID_Submenu = SubmenuXMenu.ID_Submenu AND ID_Menu = 1")),
              0);
    Recordset rs = terminalRows(QStringLiteral("SELECT ID_Submenu, Nombre_Submenu, SubMenu_Fijo, Orden FROM Submenu ORDER BY 1"));
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.cell(0, 1).toString(), QStringLiteral("Bebidas d'hoy"));
    // Bits come back as booleans and NULLs stay NULL.
    EXPECT_EQ(rs.cell(0, 2), QVariant(true));
    EXPECT_EQ(rs.cell(0, 3).toInt(), 5);
    EXPECT_TRUE(rs.cell(1, 1).isNull());
    EXPECT_EQ(rs.cell(1, 2), QVariant(false));
    EXPECT_TRUE(rs.cell(2, 2).isNull());
    EXPECT_TRUE(rs.cell(2, 3).isNull());

    // An empty condition copies every row. Money and date values come back equal.
    EXPECT_EQ(CopiaTablaTerminal(QStringLiteral("Producto"), QStringLiteral("Producto"), QStringLiteral("ID_Producto,Nombre,Precio,Alta"), QString()), 0);
    Recordset p = terminalRows(QStringLiteral("SELECT Precio, Alta FROM Producto WHERE ID_Producto = 10"));
    EXPECT_DOUBLE_EQ(p.cell(0, 0).toDouble(), 12.5);
    EXPECT_EQ(p.cell(0, 1).toDateTime(), QDateTime(QDate(2021, 7, 5), QTime(14, 3, 22)));
}

TEST_F(CopyToTerminal, RefusedRowsAreLoggedCountedAndTheRestCopied)
{
    // A terminal row with the same key makes the copy of submenu 2 fail. It alone is refused, so
    // the result is 1 and the table ends with three rows.
    terminalRows(QStringLiteral("INSERT INTO Submenu (ID_Submenu) VALUES (2)"));
    EXPECT_EQ(CopiaTablaTerminal(QStringLiteral("Submenu"), QStringLiteral("Submenu"),
                                 QStringLiteral("ID_Submenu,Nombre_Submenu,SubMenu_Fijo"), QString()), 1);
    EXPECT_EQ(terminalRows(QStringLiteral("SELECT COUNT(*) FROM Submenu")).cell(0, 0).toInt(), 3);
    // The refused row is logged as one line in the day's file.
    QFile daily(QDir(root.path()).filePath(QStringLiteral("plimo/ZorvaComTra10122026.log")));
    ASSERT_TRUE(daily.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(daily.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Copia a la terminal, tabla Submenu"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("\n")), 1);

    // An unknown source table returns -1.
    EXPECT_EQ(CopiaTablaTerminal(QStringLiteral("NoExiste"), QStringLiteral("Submenu"), QStringLiteral("*"), QString()), -1);
    // With the terminal file gone, the copy returns -1 and does not create the file.
    QFile::remove(QDir(root.path()).filePath(QStringLiteral("Zorva_Terminal.mdb")));
    EXPECT_EQ(CopiaTablaTerminal(QStringLiteral("Submenu"), QStringLiteral("Submenu"), QStringLiteral("ID_Submenu"), QString()), -1);
    EXPECT_FALSE(QFile::exists(QDir(root.path()).filePath(QStringLiteral("Zorva_Terminal.mdb"))));
}

TEST_F(CopyToTerminal, ATableOrColumnTheTerminalLacksIsRefusedEvenWithNoRowToCopy)
{
    struct Caso { const char* destino; const char* columnas; const char* condicion; const char* motivo; };
    // The check runs before any row is read: a condition of 0 selects nothing, yet a missing table
    // or column is still refused.
    const Caso casos[] = {
        {"Menu", "ID_Submenu", "0", "la base de la terminal no tiene la tabla Menu"},
        {"Submenu", "ID_Submenu,Nombre_Submenu AS Nombre", "", "la base de la terminal no tiene la columna Nombre de la tabla Submenu"},
        {"Submenu", "ID_Submenu,Nombre_Submenu AS Nombre", "0", "la base de la terminal no tiene la columna Nombre de la tabla Submenu"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CopiaTablaTerminal(QStringLiteral("Submenu"), QLatin1String(c.destino), QLatin1String(c.columnas),
                                     QLatin1String(c.condicion)), -1) << c.destino;
        QFile daily(QDir(root.path()).filePath(QStringLiteral("plimo/ZorvaComTra10122026.log")));
        ASSERT_TRUE(daily.open(QIODevice::ReadOnly));
        // The reason appears at the end of the day's log.
        EXPECT_TRUE(QString::fromUtf8(daily.readAll()).trimmed().endsWith(QLatin1String(c.motivo))) << c.motivo;
    }
    // The refused cases copied nothing.
    EXPECT_EQ(terminalRows(QStringLiteral("SELECT COUNT(*) FROM Submenu")).cell(0, 0).toInt(), 0);
}

TEST(MonedaRoutine, FourDecimalsTiesToEvenAndPlainText)
{
    struct Case { QVariant valor; qint64 diezmilesimos; const char* texto; };
    // 0.1 + 0.2 gives exactly 3000 ten-thousandths. The text drops trailing zeros, and an empty
    // QVariant becomes 0.
    const Case cases[] = {
        {QVariant(0.1 + 0.2), 3000, "0.3"},
        {QVariant(1250.5), 12505000, "1250.5"},
        {QVariant(0.00005), 0, "0"},             // a tie: to the even neighbour
        {QVariant(0.00015), 2, "0.0002"},
        // Ties at any size are those of the amount as written.
        {QVariant(5000000.00005), 50000000000, "5000000"},
        {QVariant(5000000.00015), 50000000002, "5000000.0002"},
        {QVariant(999999999.99985), 9999999999998, "999999999.9998"},
        {QVariant(QStringLiteral("12345678901.23455")), 123456789012346, "12345678901.2346"},
        {QVariant(-87.25), -872500, "-87.25"},
        {QVariant(QStringLiteral("116.2501")), 1162501, "116.2501"},
        {QVariant(7), 70000, "7"},
        {QVariant(), 0, "0"},
    };
    for (const Case& c : cases) {
        const Moneda m = Moneda::deVariant(c.valor);
        EXPECT_EQ(m.diezmilesimos(), c.diezmilesimos) << c.texto;
        EXPECT_EQ(m.texto(), QLatin1String(c.texto));
    }
    // The two values differ by one ten-thousandth, so they are not equal.
    EXPECT_NE(Moneda::deDouble(116.25), Moneda::deDouble(116.2501));
}

TEST(MonedaRoutine, RoundsToCentsAndWholesTiesToEven)
{
    struct Case { const char* valor; int decimales; const char* texto; const char* dos; };
    // Ties go to the even neighbour at the given decimals: 10.5 to 10 and 11.5 to 12. -0.005
    // prints as "0". dosDecimales always shows two digits.
    const Case cases[] = {
        {"10.5", 0, "10", "10.50"},       {"11.5", 0, "12", "11.50"},       {"21.5", 0, "22", "21.50"},
        {"1.125", 2, "1.12", "1.12"},     {"1.135", 2, "1.14", "1.14"},     {"12345.678", 2, "12345.68", "12345.68"},
        {"-2.5", 0, "-2", "-2.50"},       {"-3.5", 0, "-4", "-3.50"},       {"-0.005", 2, "0", "0.00"},
        {"0", 0, "0", "0.00"},            {"0.05", 2, "0.05", "0.05"},      {"301", 0, "301", "301.00"},
    };
    for (const Case& c : cases) {
        const Moneda m = Moneda::deVariant(QString::fromLatin1(c.valor));
        EXPECT_EQ(m.redondea(c.decimales).texto(), QLatin1String(c.texto)) << c.valor;
        EXPECT_EQ(m.dosDecimales(), QLatin1String(c.dos)) << c.valor;
    }
}

// Averages and shares of money, exact then rounded once, ties to even: a quotient that ends on a
// half cent is a tie, not the binary number just below or above it.
TEST(MonedaRoutine, DividesAndTakesSharesExactly)
{
    struct Case { const char* dividendo; const char* divisor; int decimales; const char* cociente; const char* porcentaje; };
    // 50.01 / 6 is 8.335 exactly, a tie, so it becomes 8.34; the share, 100 times a over b, is
    // 833.5. Likewise 2.3 / 80 is 0.02875, which rounds to 0.03 and 2.88.
    const Case cases[] = {
        {"50.01", "6", 2, "8.34", "833.5"},    {"2.3", "80", 2, "0.03", "2.88"},    {"77.7", "80", 2, "0.97", "97.12"},
        {"13.455", "1", 2, "13.46", "1345.5"}, {"113.555", "1", 2, "113.56", "11355.5"},
        {"-50.01", "6", 2, "-8.34", "-833.5"}, {"1", "3", 4, "0.3333", "33.3333"},  {"2", "3", 0, "1", "67"},
    };
    for (const Case& c : cases) {
        const Moneda a = Moneda::deVariant(QString::fromLatin1(c.dividendo)), b = Moneda::deVariant(QString::fromLatin1(c.divisor));
        EXPECT_EQ(a.entre(b, c.decimales)->texto(), QLatin1String(c.cociente)) << c.dividendo << " / " << c.divisor;
        EXPECT_EQ(a.porcentajeDe(b, c.decimales)->texto(), QLatin1String(c.porcentaje)) << c.dividendo << " / " << c.divisor;
    }
    // Dividing by zero returns no value instead of throwing.
    EXPECT_FALSE(Moneda::deEnteros(5).entre(Moneda()).has_value());
    EXPECT_FALSE(Moneda::deEnteros(5).porcentajeDe(Moneda()).has_value());
}

TEST(TerminalNames, OneRuleForEveryComputerName)
{
    // Spaces, hyphens, dots, underscores and accented letters are accepted.
    for (const char* bueno : {"CAJA1", "Caja 2", "barra-3", "caja.1", "SERVIDOR_BAR", "CAFÉ"})
        EXPECT_EQ(MotivoNombreTerminal(QString::fromUtf8(bueno)), QString()) << bueno;
    // An empty or all-blank name gets the empty-name message.
    EXPECT_EQ(MotivoNombreTerminal(QString()), QStringLiteral("El nombre de la terminal está vacío"));
    EXPECT_EQ(MotivoNombreTerminal(QStringLiteral("  ")), QStringLiteral("El nombre de la terminal está vacío"));
    // Reserved characters, control characters, ".." anywhere and a lone "." give one message that
    // ends with the name as given.
    for (const char* malo : {".", " . ", "..", "A..B", "..\\x", "a/b", "C:", "\\\\srv", "CAJA*", "CAJA?", "<CAJA>",
                             "CAJA|1", "CAJA\"1", "CAJA\t1", "CAJA\n1", "CAJA\x7f"})
        EXPECT_EQ(MotivoNombreTerminal(QString::fromUtf8(malo)),
                  QStringLiteral("El nombre de la terminal no es un nombre de equipo válido (no puede llevar "
                                 "\\ / : * ? \" < > | ni \"..\", ni ser \".\"): ")
                      + QString::fromUtf8(malo))
            << malo;
}
