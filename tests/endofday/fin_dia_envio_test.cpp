// Shares that do not take their new database (a full disk, a file that cannot be replaced, one or
// two at once): each is its own terminal's failure. The others are sent theirs, every terminal is
// started and the day closes; the terminal goes on selling on the database it holds, and the first
// night that can send it one collects what it sold meanwhile, once. Also when runs are killed on
// the way.
#include "fin_dia_fixture.h"
#include "ventas_prueba.h"

#include "endofday/fin_dia_entrada.h"
#include "endofday/punto_falla.h"
#include "platform/paths/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>
#include <ostream>

namespace {

enum class Bloqueo { DiscoLleno, Inmutable };

struct Caso {
    const char* nombre;
    Bloqueo bloqueo;
    QList<int> fallan;   // the terminals (CAJA1 to CAJA3) whose shares do not take their database
    const char* punto;   // where the first start of each night they fail is killed ("" none)
};

void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.nombre;
}

const Caso kCasos[] = {
    {"disco_lleno", Bloqueo::DiscoLleno, {2}, ""},
    {"disco_lleno_matado_en_la_recogida", Bloqueo::DiscoLleno, {2}, "recogida:ProductosXCuenta"},
    {"disco_lleno_matado_antes_de_renombrar", Bloqueo::DiscoLleno, {2}, "envio:temporal"},
    {"disco_lleno_matado_tras_renombrar", Bloqueo::DiscoLleno, {2}, "envio:renombrado"},
    {"dos_discos_llenos", Bloqueo::DiscoLleno, {1, 3}, ""},
    {"dos_discos_llenos_matado_tras_el_envio", Bloqueo::DiscoLleno, {1, 3}, "paso:envio"},
    {"dos_discos_llenos_matado_tras_encender", Bloqueo::DiscoLleno, {1, 3}, "paso:encendido"},
    {"inmutable", Bloqueo::Inmutable, {2}, ""},
    {"inmutable_matado_antes_de_renombrar", Bloqueo::Inmutable, {2}, "envio:temporal"},
    {"dos_inmutables_matado_tras_renombrar", Bloqueo::Inmutable, {1, 3}, "envio:renombrado"},
    {"dos_inmutables_matado_tras_encender", Bloqueo::Inmutable, {1, 3}, "paso:encendido"},
};

} // namespace

// Three terminals selling on databases made from the template.
class CompartidaSinEnvio : public FinDiaTest {
protected:
    void SetUp() override
    {
        FinDiaTest::SetUp();
        for (int t = 1; t <= 3; ++t) {
            addTerminal(caja(t));
            QDir().mkpath(QFileInfo(compartida(t)).absolutePath());
            ASSERT_TRUE(QFile::copy(templateFile(), compartida(t)));
        }
    }
    void TearDown() override
    {
        puntofalla::quita();
        for (int t = 1; t <= 3; ++t)
            inmutable(compartida(t), false);
        FinDiaTest::TearDown();
    }

    static QString caja(int t) { return QStringLiteral("CAJA%1").arg(t); }
    QString compartida(int t) const { return shareFile(caja(t)); }

    // The shares stop taking a database, the way the case says; false when this machine cannot.
    bool bloquea(Bloqueo b, const QList<int>& cajas)
    {
        if (b == Bloqueo::DiscoLleno) {
            QStringList rutas;
            for (const int t : cajas)
                rutas << compartida(t);
            llenaDisco(rutas);
            return true;
        }
        for (const int t : cajas)
            if (!inmutable(compartida(t), true))
                return false;
        return true;
    }
    void desbloquea(Bloqueo b, const QList<int>& cajas)
    {
        if (b == Bloqueo::DiscoLleno)
            puntofalla::quita();
        for (const int t : cajas)
            inmutable(compartida(t), false);
    }
    static QString razon(Bloqueo b, const QString& ruta)
    {
        return b == Bloqueo::DiscoLleno ? QStringLiteral("Disco lleno al escribir ") + ruta
                                        : QStringLiteral("Error de acceso a la ruta o el archivo ") + ruta
                                              + QStringLiteral(": permiso denegado");
    }

    // Each terminal sells one order of three items on the database it holds.
    void vendenTodas()
    {
        for (int t = 1; t <= 3; ++t) {
            const QList<qint64> claves = vende(compartida(t), t, ++comanda, 3);
            vendidas[t] += claves;
            ordenes[t] << comanda;
        }
    }

    static QSet<qint64> claves(adodb::Connection& c)
    {
        QSet<qint64> set;
        const adodb::Recordset rs = c.execute(QStringLiteral("SELECT ID_ProductosXCuenta FROM ProductosXCuenta"));
        for (int f = 0; f < rs.recordCount(); ++f)
            set.insert(rs.cell(f, 0).toLongLong());
        return set;
    }
    static QSet<qint64> clavesEn(const QString& ruta)
    {
        adodb::Connection c;
        c.openFile(ruta, false, false);
        return claves(c);
    }

    // No share was replaced while it held a sale that is not central.
    void nadaPerdido()
    {
        const QSet<qint64> centrales = claves(db);
        for (int t = 1; t <= 3; ++t) {
            const QSet<qint64> suyas = clavesEn(compartida(t));
            for (const qint64 k : vendidas[t])
                EXPECT_TRUE(centrales.contains(k) || suyas.contains(k)) << caja(t).toStdString() << " lost item " << k;
        }
    }

    // Central holds every sale once: each item with its tax, courtesy and modifier, each order with
    // its account and payment, and nothing refused or waiting.
    void todoCentral()
    {
        QList<qint64> todas;
        int pedidos = 0;
        for (int t = 1; t <= 3; ++t) {
            todas += vendidas[t];
            pedidos += ordenes[t].size();
        }
        std::sort(todas.begin(), todas.end());
        QList<qint64> centrales = claves(db).values();
        std::sort(centrales.begin(), centrales.end());
        EXPECT_EQ(centrales, todas);
        for (const char* tabla : {"ImpuestosXCuenta", "Cortesia", "Modificador"})
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla)).toInt(), todas.size()) << tabla;
        for (const char* tabla : {"Comanda", "Cuenta", "Pago"})
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla)).toInt(), pedidos) << tabla;
        EXPECT_EQ(scalar(QStringLiteral("SELECT IFNULL(SUM(RowsRefused), 0) FROM EndOfDayTerminal")).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EndOfDayKeptCopy")).toInt(), 0);
    }

    QString estadoCorrida() { return scalar(QStringLiteral("SELECT State FROM EndOfDayRun ORDER BY RunId DESC LIMIT 1")).toString(); }
    QString mayorMasUno(const char* columna, const char* tabla)
    {
        return scalar(QStringLiteral("SELECT MAX(%1)+1 FROM %2").arg(QLatin1String(columna), QLatin1String(tabla))).toString();
    }

    int comanda = 100;
    QList<qint64> vendidas[4];
    QList<int> ordenes[4];
};

class CompartidaQueNoToma : public CompartidaSinEnvio, public ::testing::WithParamInterface<Caso> {};

TEST_P(CompartidaQueNoToma, IsItsTerminalsFailureAndTheNightThatCanSendItOneCollectsWhatItSoldOnce)
{
    const Caso& c = GetParam();
    const auto falla = [&c](int t) { return c.fallan.contains(t); };
    for (int noche = 1; noche <= 3; ++noche) {
        SCOPED_TRACE(noche);
        const bool bloqueada = noche < 3;
        vendenTodas();
        if (bloqueada && !bloquea(c.bloqueo, c.fallan))
            GTEST_SKIP() << "this file system cannot make a file immutable";
        bool vendieronTrasMatar = false;
        if (bloqueada && *c.punto) {
            EXPECT_TRUE(killedAt(QLatin1String(c.punto)));
            nadaPerdido();
            // Told to start before it was killed, every terminal sells on the database it holds.
            if (commands().contains(QStringLiteral("!ON:1,2,3"))) {
                desbloquea(c.bloqueo, c.fallan);
                vendenTodas();
                vendieronTrasMatar = true;
                bloquea(c.bloqueo, c.fallan);
            }
        }
        QByteArray antes[4];
        for (int t = 1; t <= 3; ++t)
            antes[t] = bytes(compartida(t));
        const Salida s = corre();
        if (bloqueada)
            desbloquea(c.bloqueo, c.fallan);
        nadaPerdido();
        EXPECT_EQ(estadoCorrida(), QStringLiteral("finished"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EndOfDayRun")).toInt(), noche);
        EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QString::number(15 + noche) + QStringLiteral("032024"));
        EXPECT_EQ(commands(), QStringList({"!OFF :1,2,3", "!ON:1,2,3"}));
        EXPECT_EQ(param(QStringLiteral("FOLIOCOMANDA"), QStringLiteral("Valor_Num")), mayorMasUno("ID_Comanda", "Comanda"));
        EXPECT_EQ(param(QStringLiteral("FOLIOPAGO"), QStringLiteral("Valor_Num")), mayorMasUno("ID_Pago", "Pago"));
        EXPECT_EQ(s.salida, QStringLiteral("Proceso terminado\n"));
        if (!bloqueada) {
            EXPECT_EQ(s.estado, kCerradoLimpio) << s.errores.toStdString();
            EXPECT_EQ(s.errores, QString());
            for (int t = 1; t <= 3; ++t)
                EXPECT_TRUE(holdsNewDatabase(caja(t))) << t;
            continue;
        }
        // One box, each terminal with why and on which database it goes on.
        QString esperado = QStringLiteral("Error de comunicación con terminales:\n");
        for (const int t : c.fallan)
            esperado += caja(t) + QLatin1Char(' ') + razon(c.bloqueo, compartida(t)) + QLatin1Char('\n') + caja(t)
                        + QStringLiteral(" sigue trabajando con la base de datos del día 15/03/2024: sus ventas se recogerán "
                                         "con esa fecha en el próximo fin de día\n");
        EXPECT_EQ(s.estado, kCerradoConAvisos);
        EXPECT_EQ(s.errores, esperado);
        for (int t = 1; t <= 3; ++t) {
            EXPECT_EQ(terminalState(caja(t)), QLatin1String(falla(t) ? "collected" : "pushed")) << t;
            if (falla(t)) {
                EXPECT_EQ(bytes(compartida(t)), antes[t]) << t << ": its share is left as it was";
                EXPECT_EQ(QDir(QFileInfo(compartida(t)).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                          QStringList({"Zorva_Terminal.mdb"}))
                    << t << ": nothing left beside it";
            } else {
                // Tonight's database, on which it may have sold already when the run was killed
                // after the start command.
                EXPECT_EQ(valueIn(compartida(t), QStringLiteral("SELECT Valor_Cad FROM Parametros WHERE ID_Parametro='FECHA_TRABAJO'"))
                              .toString(),
                          param(QStringLiteral("FECHA_TRABAJO")))
                    << t;
                EXPECT_TRUE(vendieronTrasMatar || holdsNewDatabase(caja(t))) << t;
            }
        }
    }

    todoCentral();
    // What a terminal sold on the database it kept went central under that database's date.
    for (const int t : c.fallan)
        for (const int orden : ordenes[t])
            EXPECT_EQ(scalar(QStringLiteral("SELECT Fecha_Trabajo FROM Comanda WHERE ID_Comanda=%1").arg(orden)).toString(),
                      QStringLiteral("15032024"))
                << t << " order " << orden;
}

INSTANTIATE_TEST_SUITE_P(Casos, CompartidaQueNoToma, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nombre); });

// From the menu: a template copy that cannot be made sends nothing and starts no terminal; once it
// can, the start that finishes the day sends the others theirs, lists both shares that refused
// theirs in one box, starts every terminal and renews the folios.
TEST_F(CompartidaSinEnvio, FromTheMenuOneBoxListsBothSharesAndEveryTerminalIsStarted)
{
    vendenTodas();
    const QString copiaPlantilla = QDir(paths::appFolder()).filePath(QStringLiteral("Zorva_Terminal.mdb"));
    ASSERT_TRUE(QDir().mkpath(copiaPlantilla));
    bloquea(Bloqueo::DiscoLleno, {1, 3});
    QByteArray antes[4];
    for (int t = 1; t <= 3; ++t)
        antes[t] = bytes(compartida(t));

    answers.answer(ui::Yes);
    EXPECT_EQ(run(true, true).desenlace, findia::DesenlaceFinDia::Fallido);
    ASSERT_EQ(answers.boxes().size(), 3) << answers.texts().join('|').toStdString();
    EXPECT_TRUE(answers.boxes().at(1).text.startsWith(QStringLiteral("Error de comunicación con terminales:\r\nPlantilla.mdb ")))
        << answers.boxes().at(1).text.toStdString();
    EXPECT_FALSE(answers.boxes().at(1).text.contains(QStringLiteral("sigue trabajando")));
    EXPECT_EQ(answers.boxes().at(2).text, QStringLiteral("No se pudo enviar la base de datos a todas las terminales: siguen "
                                                         "apagadas. Vuelva a ejecutar el fin de día para terminarlo."));
    EXPECT_EQ(commands(), QStringList({"!OFF :1,2,3"}));
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(bytes(compartida(t)), antes[t]) << t;
    EXPECT_EQ(estadoCorrida(), QStringLiteral("collected"));

    ASSERT_TRUE(QDir(copiaPlantilla).removeRecursively());
    answers.clear();
    answers.answer(ui::Yes);
    const findia::ResultadoFinDia r = run(true, true);
    EXPECT_EQ(r.desenlace, findia::DesenlaceFinDia::Terminado);
    EXPECT_FALSE(r.limpio);
    ASSERT_EQ(answers.boxes().size(), 3) << answers.texts().join('|').toStdString();
    EXPECT_EQ(answers.boxes().at(0).text, QStringLiteral("¿Desea terminar el fin de día del 15/03/2024?"));
    const ui::Box& cierre = answers.boxes().at(1);
    QString esperado = QStringLiteral("Error de comunicación con terminales:");
    for (const int t : {1, 3})
        esperado += QStringLiteral("\r\n") + caja(t) + QLatin1Char(' ') + razon(Bloqueo::DiscoLleno, compartida(t)) + QStringLiteral("\r\n")
                    + caja(t)
                    + QStringLiteral(" sigue trabajando con la base de datos del día 15/03/2024: sus ventas se recogerán con "
                                     "esa fecha en el próximo fin de día");
    EXPECT_EQ(cierre.text, esperado);
    EXPECT_EQ(cierre.icon(), ui::Critical);
    EXPECT_EQ(cierre.caption, QStringLiteral("Error fin día"));
    EXPECT_EQ(answers.boxes().at(2).text, QStringLiteral("Proceso terminado"));
    EXPECT_EQ(commands(), QStringList({"!OFF :1,2,3", "!ON:1,2,3"}));
    EXPECT_EQ(estadoCorrida(), QStringLiteral("finished"));
    EXPECT_EQ(param(QStringLiteral("FOLIOCOMANDA"), QStringLiteral("Valor_Num")), QStringLiteral("104"));
    EXPECT_EQ(param(QStringLiteral("FOLIOPAGO"), QStringLiteral("Valor_Num")), QStringLiteral("104"));
    EXPECT_TRUE(holdsNewDatabase(caja(2)));
    EXPECT_EQ(bytes(compartida(1)), antes[1]);
    EXPECT_EQ(bytes(compartida(3)), antes[3]);
}

// Terminals that did not stop: one sells after its collection, another holds its database as the
// push comes. Neither database is replaced: each is named with why and goes on with it, the others
// are sent theirs, and the next night collects it, each sale once.
TEST_F(CompartidaSinEnvio, ATerminalThatDidNotStopKeepsItsDatabaseAndTheNextNightCollectsIt)
{
    const QString aviso = QStringLiteral(" sigue trabajando con la base de datos del día %1: sus ventas se recogerán con esa fecha "
                                         "en el próximo fin de día\n");
    vendenTodas();
    puntofalla::fija([this](const QString& punto) {
        if (punto != QLatin1String("paso:fecha"))
            return;
        vendidas[2] += vende(compartida(2), 2, ++comanda, 2);
        ordenes[2] << comanda;
    });
    Salida s = corre();
    puntofalla::quita();
    EXPECT_EQ(s.estado, kCerradoConAvisos);
    EXPECT_EQ(s.errores, QStringLiteral("Error de comunicación con terminales:\nCAJA2 La base de la terminal cambió después de "
                                        "recogerla\nCAJA2")
                             + aviso.arg(QStringLiteral("15/03/2024")));
    EXPECT_EQ(commands(), QStringList({"!OFF :1,2,3", "!ON:1,2,3"}));
    nadaPerdido();
    EXPECT_TRUE(holdsNewDatabase(caja(1)));
    EXPECT_TRUE(holdsNewDatabase(caja(3)));

    vendenTodas();
    std::optional<adodb::Connection> terminal;
    puntofalla::fija([&](const QString& punto) {
        if (punto != QLatin1String("paso:fecha"))
            return;
        terminal.emplace();
        terminal->openFile(compartida(3), false, false);
        terminal->execute(QStringLiteral("BEGIN IMMEDIATE"));
    });
    s = corre();
    puntofalla::quita();
    terminal->execute(QStringLiteral("ROLLBACK"));
    terminal.reset();
    EXPECT_EQ(s.estado, kCerradoConAvisos);
    EXPECT_EQ(s.errores, QStringLiteral("La terminal CAJA3 no se cerro\nError de comunicación con terminales:\nCAJA3 La terminal "
                                        "está escribiendo en su base de datos: ")
                             + compartida(3) + QStringLiteral("\nCAJA3") + aviso.arg(QStringLiteral("16/03/2024")));
    EXPECT_EQ(commands(), QStringList({"!OFF :1,2,3", "!ON:1,2,3"}));
    nadaPerdido();
    EXPECT_TRUE(holdsNewDatabase(caja(1)));
    EXPECT_TRUE(holdsNewDatabase(caja(2)));

    vendenTodas();
    s = corre();
    EXPECT_EQ(s.estado, kCerradoLimpio) << s.errores.toStdString();
    for (int t = 1; t <= 3; ++t)
        EXPECT_TRUE(holdsNewDatabase(caja(t))) << t;
    todoCentral();
}
