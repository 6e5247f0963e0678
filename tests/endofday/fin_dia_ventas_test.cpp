// The whole run over terminals that sold: what reaches the central tables and what reaches the
// terminals, and what a stop at any point leaves for the next start.
#include "fin_dia_fixture.h"
#include "ventas_prueba.h"

#include "endofday/fin_dia_entrada.h"
#include "endofday/punto_falla.h"
#include "platform/paths/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <csignal>
#include <future>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

using findia::DesenlaceFinDia;

namespace {

// The seven sale tables a finished run must fill, each with exactly two rows: one sale per sold
// terminal. A terminal collected twice would show up here as a larger count.
const char* const kTablasVenta[] = {"Comanda", "Cuenta", "ProductosXCuenta", "Cortesia", "ImpuestosXCuenta", "Modificador", "Pago"};

} // namespace

class FinDiaVentas : public SoldTerminalsTest {
protected:
    // The table name is joined into the SQL unquoted, so callers pass only the fixed names in
    // kTablasVenta.
    int filas(const char* tabla) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla)).toInt(); }
    // What every run must leave once it has finished: each sale central once, the day closed once,
    // every terminal sent a database built for it, one finished run.
    void compruebaFinal()
    {
        for (const char* tabla : kTablasVenta)
            EXPECT_EQ(filas(tabla), 2) << tabla;
        EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("16032024"));
        for (const char* name : {"CAJA1", "CAJA2"})
            EXPECT_TRUE(holdsNewDatabase(QLatin1String(name))) << name;
        // Gives the row count and the count of finished rows as "count/finished". "1/1" means a
        // restart resumed the stopped run rather than opening a second one.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) || '/' || SUM(State='finished') FROM EndOfDayRun")).toString(),
                  QStringLiteral("1/1"));
    }
    // A terminal's database is replaced only once its sale is central.
    void compruebaNadaPerdido()
    {
        // Comanda 418 is CAJA1's sale and 419 is CAJA2's. These are the same ids the folio check
        // below expects to follow.
        const std::pair<const char*, int> ventas[] = {{"CAJA1", 418}, {"CAJA2", 419}};
        for (const auto& [name, comanda] : ventas) {
            const bool enShare = valueIn(shareFile(QLatin1String(name)), QStringLiteral("SELECT COUNT(*) FROM Comanda")).toInt() > 0;
            const bool central = scalar(QStringLiteral("SELECT COUNT(*) FROM Comanda WHERE ID_Comanda=%1").arg(comanda)).toInt() > 0;
            // A sale counts as lost only when it is gone from both places. That happens if the
            // share file was replaced before its rows reached the central tables.
            EXPECT_TRUE(enShare || central) << name;
        }
    }
};

TEST_F(FinDiaVentas, BothTerminalsCollectedOnceAndEachSentItsOwnDatabase)
{
    // The second IVA rate starts in 2099, so it is not yet in force. The terminal must get 0.16.
    db.execute(QStringLiteral(
        "INSERT INTO Tipos_Impuesto (ID_Tipo_Impuesto, Nombre_Tipo_Impuesto) VALUES (1, 'IVA');"
        "INSERT INTO PorcentajeXTipo_Impuesto VALUES (1, '2024-01-01 00:00:00', NULL, 0.16), (1, '2099-01-01 00:00:00', NULL, 0.5);"));
    const findia::ResultadoFinDia r = run();
    EXPECT_EQ(r.desenlace, DesenlaceFinDia::Terminado);
    EXPECT_TRUE(r.limpio);
    compruebaFinal();
    const QString caja2 = shareFile(QStringLiteral("CAJA2"));
    // FOLIOCOMANDA 420 follows 419, the highest comanda collected. TERMINAL is CAJA2's own number.
    // FOLIOPRODUCTOSX is the first nine-digit item folio, since no such key exists yet.
    const std::pair<const char*, const char*> parametros[] = {
        {"FOLIOCOMANDA", "420"}, {"FOLIOPAGO", "79"}, {"TERMINAL", "2"}, {"FOLIOPRODUCTOSX", "100000000"}};
    for (const auto& [id, valor] : parametros)
        EXPECT_EQ(valueIn(caja2, QStringLiteral("SELECT CAST(Valor_Num AS INTEGER) FROM Parametros WHERE ID_Parametro='%1'")
                                     .arg(QLatin1String(id))).toString(),
                  QLatin1String(valor)) << id;
    EXPECT_EQ(valueIn(caja2, QStringLiteral("SELECT Valor_Cad FROM Parametros WHERE ID_Parametro='FECHA_TRABAJO'")).toString(),
              QStringLiteral("16032024"));
    EXPECT_EQ(valueIn(caja2, QStringLiteral("SELECT Porcentaje FROM Tipos_Impuesto WHERE ID_Tipo_Impuesto=1")).toDouble(), 0.16);
    // Measures for CAJA1 must end with the flag list of the tables it collected.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Measures FROM EndOfDayTerminal WHERE TerminalName='CAJA1'")).toString()
                    .endsWith(QStringLiteral("banderas: PXC Cta P Ct M IXC Cmd")));
}

TEST_F(FinDiaVentas, AnItemThatAnotherDayHoldsIsRefusedListedAndItsCopyKept)
{
    // Item 1001 is already central under comanda 400 of an earlier day. CAJA1's copy also holds
    // key 1001, so that row is refused.
    db.execute(QStringLiteral(
        "INSERT INTO Comanda (ID_Comanda, Fecha_Apertura, Fecha_Trabajo) VALUES (400, '2024-03-14 13:00:00', '14032024');"
        "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, Precio_Venta) VALUES (1001, 400, 1, 9);"
        "INSERT INTO ImpuestosXCuenta VALUES (1001, 1, 1.44);"));
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // The run without a screen closes with warnings instead of failing. The refused rows are
    // written to err, which is read back before the temporary files are closed.
    EXPECT_EQ(CorreFinDiaSinPantalla(QStringLiteral("."), QStringLiteral("central"), out, err), kCerradoConAvisos);
    const QString errores = readAll(err);
    std::fclose(out);
    std::fclose(err);
    EXPECT_TRUE(errores.contains(QStringLiteral("CAJA1 filas rechazadas: ProductosXCuenta 1001"))) << errores.toStdString();
    // The central row keeps comanda 400 and price 9. The terminal's row did not overwrite it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_Comanda || ',' || Precio_Venta FROM ProductosXCuenta WHERE ID_ProductosXCuenta=1001")).toString(),
              QStringLiteral("400,9.0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(Monto_ImpuestosXCuenta) FROM ImpuestosXCuenta WHERE ID_ProductosXCuenta=1001")).toString(),
              QStringLiteral("1.44"));
    // The refusal affects only that row; the rest of CAJA1's sale is still collected.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Comanda WHERE ID_Comanda=418")).toInt(), 1);
    // The terminal's copy is kept under its own folder, named with the closed day, so the refused
    // row can still be recovered.
    const QString guardada = QDir(paths::appFolder()).filePath(QStringLiteral("CAJA1/Zorva_Terminal_15032024.mdb"));
    ASSERT_TRUE(QFileInfo::exists(guardada));
    EXPECT_EQ(valueIn(guardada, QStringLiteral("SELECT ID_ProductosXCuenta FROM ProductosXCuenta")).toInt(), 1001);
}

// A stop at each of these points, then a second start, ends as one clean run.
class FinDiaInterrumpido : public FinDiaVentas, public ::testing::WithParamInterface<const char*> {};

TEST_P(FinDiaInterrumpido, TheNextStartFinishesTheRunWithNothingLostOrRepeated)
{
    const QString punto = QLatin1String(GetParam());
    // The hook throws at the one named point only. The run stops there with an error, as a
    // database failure would cause.
    puntofalla::fija([punto](const QString& aqui) {
        if (aqui == punto)
            throw adodb::ComError(5, QStringLiteral("interrupción de prueba en ") + aqui);
    });
    EXPECT_NE(run().desenlace, DesenlaceFinDia::Terminado);
    compruebaNadaPerdido();
    puntofalla::quita();
    // The first run's messages are cleared so that only the second run's messages remain.
    answers.clear();
    EXPECT_EQ(run().desenlace, DesenlaceFinDia::Terminado);
    compruebaFinal();
}

INSTANTIATE_TEST_SUITE_P(Puntos, FinDiaInterrumpido,
                         ::testing::Values("paso:apagado", "recogida:Cuenta", "recogida:Pago", "paso:recoleccion",
                                           "paso:fecha", "envio:temporal", "envio:renombrado", "paso:envio",
                                           "paso:encendido"));

// The run in a helper process killed outright at a point, then finished here.
class FinDiaMatado : public FinDiaVentas, public ::testing::WithParamInterface<const char*> {};

TEST_P(FinDiaMatado, AKilledRunIsFinishedByTheNextStart)
{
    // killedAt reports whether the helper process reached the point before it was killed. If it
    // did not, the checks below would test nothing.
    ASSERT_TRUE(killedAt(QLatin1String(GetParam()))) << "the helper did not reach " << GetParam();
    compruebaNadaPerdido();
    EXPECT_EQ(run().desenlace, DesenlaceFinDia::Terminado);
    compruebaFinal();
}

INSTANTIATE_TEST_SUITE_P(Puntos, FinDiaMatado, ::testing::Values("recogida:ProductosXCuenta", "envio:temporal", "envio:renombrado"));

TEST_F(FinDiaVentas, ACatalogThatCannotBeCopiedSendsNothingAndTheNextStartFinishes)
{
    // With the catalog table renamed, filling the template copy fails before anything is sent.
    db.execute(QStringLiteral("ALTER TABLE Mensajes RENAME TO Mensajes_aparte"));
    const QByteArray caja1 = bytes(shareFile(QStringLiteral("CAJA1")));
    EXPECT_EQ(run().desenlace, DesenlaceFinDia::Fallido);
    EXPECT_EQ(answers.texts(), QStringList({"53 No se pudo llenar la copia de Plantilla.mdb con la tabla Mensajes"}));
    // CAJA1's share file is byte for byte unchanged. The only command sent is to switch the
    // terminals off.
    EXPECT_EQ(bytes(shareFile(QStringLiteral("CAJA1"))), caja1);
    EXPECT_EQ(commands(), QStringList({"!OFF :1,2"}));

    db.execute(QStringLiteral("ALTER TABLE Mensajes_aparte RENAME TO Mensajes"));
    answers.clear();
    EXPECT_EQ(run().desenlace, DesenlaceFinDia::Terminado);
    compruebaFinal();
}

TEST_F(FinDiaVentas, AnotherWriterOnTheCentralDatabaseIsWaitedFor)
{
    // Another station holds the central database's write lock for a moment just as each terminal's
    // collection begins.
    std::thread otro;
    puntofalla::fija([&](const QString& punto) {
        if (punto != QLatin1String("recogida:empieza"))
            return;
        // The previous holder is joined first, because assigning to a joinable std::thread calls
        // std::terminate.
        if (otro.joinable())
            otro.join();
        std::promise<void> tomado;
        // The hook waits on this future until the helper holds the lock. The run's collection
        // therefore always meets a held write lock.
        std::future<void> listo = tomado.get_future();
        otro = std::thread([ruta = QFile::encodeName(db.filePath()), &tomado] {
            sqlite3* c = nullptr;
            sqlite3_open(ruta.constData(), &c);
            // Lets the helper wait if the run itself already holds the lock.
            sqlite3_busy_timeout(c, 5000);
            // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. It is
            // held for 300 ms before COMMIT.
            sqlite3_exec(c, "BEGIN IMMEDIATE; UPDATE Parametros SET Valor_Cad='X' WHERE ID_Parametro='SERIE'", nullptr, nullptr, nullptr);
            tomado.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(c);
        });
        listo.wait();
    });
    const findia::ResultadoFinDia r = run();
    // Joins the holder started for the last terminal, since no later hook call will join it.
    if (otro.joinable())
        otro.join();
    EXPECT_EQ(r.desenlace, DesenlaceFinDia::Terminado) << answers.texts().join('|').toStdString();
    EXPECT_TRUE(r.limpio);
    compruebaFinal();
    // The other station's committed write survives the run, so the run did not overwrite it.
    EXPECT_EQ(param(QStringLiteral("SERIE")), QStringLiteral("X"));
}
