/*
 * Exercises the end-of-day run against a fixture database. The tests cover date rollover, folio
 * reset, fetching from and pushing to terminals, abort and resume, the run lock, damaged terminal
 * databases, the command-line runner and log failures. Each test seeds terminals and their shares
 * through the fixture, scripts the box answers with answers.answer or ui::setAnswerer, and calls
 * run or CorreFinDiaSinPantalla. It then checks the recorded boxes, the FECHA_TRABAJO parameter,
 * each terminal's EndOfDayTerminal state, the EndOfDayRun rows and the Transacciones commands.
 * Resume tests rewrite EndOfDayTerminal states by hand between two runs, so the second run must go
 * by the stored states.
 */
#include "schema/upgrade.h"
#include "fin_dia_fixture.h"
#include "ventas_prueba.h"

#include "endofday/candado_fin_dia.h"
#include "endofday/fin_dia_entrada.h"
#include "endofday/punto_falla.h"
#include "foundation/log/log_files.h"
#include "platform/clock/clock.h"
#include "platform/paths/paths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using findia::DesenlaceFinDia;

// Adds three helpers to FinDiaTest: the box texts, a blocker file in place of a terminal's local
// folder, and a count of EndOfDayRun rows.
class FinDia : public FinDiaTest {
protected:
    QStringList texts() const { return answers.texts(); }
    // A file where the terminal's local folder should be: its fetch fails with a path error.
    void blockLocalFolder(const QString& name)
    {
        // Opening for writing creates an empty regular file under root with the terminal's name,
        // so no folder of that name can be made there; the QFile closes it when it leaves scope.
        QFile blocker(root.filePath(name));
        // An ASSERT inside a void helper returns only from the helper; the calling test is marked
        // failed but keeps running.
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    // A run that is refused before it starts leaves this count at 0, which several tests use to
    // tell refusal from a stopped run.
    int runs() { return scalar(QStringLiteral("SELECT COUNT(*) FROM EndOfDayRun")).toInt(); }
};

TEST_F(FinDia, TheWorkingDateAdvancesToTheNextCalendarDay)
{
    // Dates are ddMMyyyy, before and after one run: year end, a 30-day and a 31-day month, and
    // February in 2024 (28 to 29, 29 to 1 March) and in 2025 (28 to 1 March).
    const QPair<const char*, const char*> cases[] = {
        {"31122024", "01012025"}, {"30042024", "01052024"}, {"30052024", "31052024"}, {"28022024", "29022024"},
        {"28022025", "01032025"}, {"29022024", "01032024"}, {"15072024", "16072024"},
    };
    // Each pass sets the date itself, so no case depends on the result of the one before.
    for (const auto& [from, to] : cases) {
        setParam(QStringLiteral("FECHA_TRABAJO"), QString::fromLatin1(from));
        // Cleared so the expected texts belong only to this pass; a clean run shows just the
        // closing box.
        answers.clear();
        EXPECT_EQ(run().desenlace, DesenlaceFinDia::Terminado) << from;
        EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QString::fromLatin1(to)) << from;
        EXPECT_EQ(texts(), QStringList({"Proceso terminado"})) << from;
    }
    // No sales: both folios start again at 1; otherwise they follow the largest keys.
    EXPECT_EQ(param(QStringLiteral("FOLIOPAGO"), QStringLiteral("Valor_Num")), QStringLiteral("1"));
    EXPECT_EQ(param(QStringLiteral("FOLIOCOMANDA"), QStringLiteral("Valor_Num")), QStringLiteral("1"));
    // Keys 41 and 70000 are inserted centrally, so after the next run the folios must be the
    // largest key plus one: 42 and 70001.
    db.execute(QStringLiteral("INSERT INTO Comanda (ID_Comanda) VALUES (41); INSERT INTO Pago (ID_Pago) VALUES (70000)"));
    // Only the folios this run leaves behind are checked, not its outcome.
    run();
    EXPECT_EQ(param(QStringLiteral("FOLIOCOMANDA"), QStringLiteral("Valor_Num")), QStringLiteral("42"));
    EXPECT_EQ(param(QStringLiteral("FOLIOPAGO"), QStringLiteral("Valor_Num")), QStringLiteral("70001"));
}

TEST_F(FinDia, ParametersThatCannotBeTrustedChangeNothing)
{
    // key is the parameter to spoil, value the bad value (QVariant() for none), and number the
    // leading error number the single box must start with.
    struct Case {
        const char* key;
        QVariant value;
        const char* number;
    };
    const Case cases[] = {
        {"FECHA_TRABAJO", QStringLiteral("31042024"), "13 "},
        {"FECHA_TRABAJO", QStringLiteral("15a32024"), "13 "},
        {"FECHA_TRABAJO", QVariant(), "13 "},
        {"DIRTERMBD", QVariant(), "94 "},
        {"DIRTERMBD", QStringLiteral("..\\otra"), "52 "},
        {"DIRTERMBD", QStringLiteral("C:\\Datos"), "52 "},
    };
    addTerminal(QStringLiteral("CAJA1"));
    giveShare(QStringLiteral("CAJA1"));
    // A queued '!ON' command, so the final check can show that no refused run added a command of
    // its own.
    db.execute(QStringLiteral("INSERT INTO Transacciones (Transaccion, Escribiendo) VALUES ('!ON', 0)"));
    for (const Case& c : cases) {
        // Both parameters are reset to good values on every pass, so only c.key is bad in each
        // run.
        setParam(QStringLiteral("FECHA_TRABAJO"), QStringLiteral("15032024"));
        setParam(QStringLiteral("DIRTERMBD"), QStringLiteral("Datos"));
        setParam(QString::fromLatin1(c.key), c.value);
        answers.clear();
        // NoIniciado together with exactly one box: the refusal is reported once and nothing else
        // is asked.
        EXPECT_EQ(run(true).desenlace, DesenlaceFinDia::NoIniciado) << c.key;
        ASSERT_EQ(answers.boxes().size(), 1) << c.key;
        EXPECT_TRUE(answers.boxes().at(0).text.startsWith(QLatin1String(c.number))) << answers.boxes().at(0).text.toStdString();
        EXPECT_EQ(answers.boxes().at(0).icon(), 0);
        // The date stays as it was: the bad value itself when the date was the spoiled key,
        // 15032024 otherwise.
        EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")),
                  QString::fromLatin1(c.key) == QLatin1String("FECHA_TRABAJO") ? c.value.toString() : QStringLiteral("15032024"));
    }
    // No run row, no command beyond the seeded '!ON' and no local copy of CAJA1: none of the six
    // passes began any work.
    EXPECT_EQ(runs(), 0);
    EXPECT_EQ(commands(), QStringList({"!ON:"}));
    EXPECT_FALSE(QFile::exists(localCopy(QStringLiteral("CAJA1"))));
}

TEST_F(FinDia, ACleanRunFetchesEveryTerminalAndSendsItTheNewDatabase)
{
    // Two passes, one with the folder Datos and one with DIRTERMBD set to QString(); each
    // finishes, so the date moves from 15 to 17 March, checked after the loop.
    for (const QString& dir : {QStringLiteral("Datos"), QString()}) {
        SCOPED_TRACE(dir.toStdString());
        // The first folder's run left sales of these terminals.
        testsupport::executeIgnoringUse(db, QStringLiteral("DELETE FROM Terminal; DELETE FROM sqlite_sequence WHERE name='Terminal'"));
        setParam(QStringLiteral("DIRTERMBD"), dir);
        addTerminal(QStringLiteral("CAJA1"), QStringLiteral("A"), 2);
        addTerminal(QStringLiteral("SERVIDOR"), QStringLiteral("A"), 1);
        addTerminal(QStringLiteral("CAJA2"), QStringLiteral("A"), 1);
        addTerminal(QStringLiteral("BARRA"), QStringLiteral("I"));
        // TERMINAL is set to 2, SERVIDOR's id; the expected commands name only 1 and 3, leaving
        // out SERVIDOR and BARRA, which is added with 'I'.
        setParam(QStringLiteral("TERMINAL"), 2, QStringLiteral("Valor_Num"));
        giveShare(QStringLiteral("CAJA1"), 1, dir);
        giveShare(QStringLiteral("SERVIDOR"), 2, dir);
        // CAJA2's share holds no database yet: it gets one.
        QDir().mkpath(QFileInfo(shareFile(QStringLiteral("CAJA2"), dir)).absolutePath());
        // CAJA1's share bytes before the run; the fetched local copy must match them byte for
        // byte.
        const QByteArray caja1 = bytes(shareFile(QStringLiteral("CAJA1"), dir));
        // A temporary table that an earlier run left behind does not stop this one.
        g_ClsAdo().conexion().execute(QStringLiteral("CREATE TEMP TABLE \"#Tmp_Conciliacion\" (x)"));
        answers.clear();

        // Both the outcome and the limpio flag are checked: a run can finish with warnings and
        // still be Terminado.
        const findia::ResultadoFinDia result = run(false, true);
        EXPECT_EQ(result.desenlace, DesenlaceFinDia::Terminado);
        EXPECT_TRUE(result.limpio);
        EXPECT_EQ(texts(), QStringList({"Proceso terminado"}));
        EXPECT_EQ(bytes(localCopy(QStringLiteral("CAJA1"))), caja1);
        for (const char* name : {"CAJA1", "SERVIDOR", "CAJA2"}) {
            EXPECT_TRUE(holdsNewDatabase(QString::fromLatin1(name), dir)) << name;
            EXPECT_EQ(terminalState(QString::fromLatin1(name)), QStringLiteral("pushed")) << name;
        }
        // Comanda ids 1 and 2 match the numbers passed to giveShare for CAJA1 and SERVIDOR.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Comanda WHERE ID_Comanda IN (1, 2)")).toInt(), 2)
            << "the sales of CAJA1 and SERVIDOR are central";
        // BARRA, added with 'I', is never fetched, so it has no local copy.
        EXPECT_FALSE(QFile::exists(localCopy(QStringLiteral("BARRA"))));
        EXPECT_EQ(commands(), QStringList({"!OFF :1,3", "!ON:1,3"}));
        // The leftover #Tmp_Conciliacion table is gone after the run, and the run leaves no
        // override cursor set.
        EXPECT_EQ(tempTables(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("17032024"));
    // One finished run row per pass, two in all.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EndOfDayRun WHERE State='finished'")).toInt(), 2);
}

TEST_F(FinDia, ATerminalNameThatWouldLeaveItsFolderIsSkipped)
{
    addTerminal(QStringLiteral("..\\x"));
    addTerminal(QStringLiteral("CAJA1"));
    giveShare(QStringLiteral("CAJA1"));
    QDir().mkpath(QDir(paths::sharesRoot()).filePath(QStringLiteral("x/Datos")));
    const findia::ResultadoFinDia result = run();
    EXPECT_EQ(result.desenlace, DesenlaceFinDia::Terminado);
    EXPECT_FALSE(result.limpio);
    EXPECT_EQ(terminalState(QStringLiteral("..\\x")), QStringLiteral("skipped"));
    EXPECT_EQ(terminalState(QStringLiteral("CAJA1")), QStringLiteral("pushed"));
    // Two boxes: the list of failed terminals first, then the closing box.
    ASSERT_EQ(answers.boxes().size(), 2);
    EXPECT_TRUE(answers.boxes().at(0).text.startsWith(QStringLiteral("Error de comunicación con terminales:\r\n..\\x ")));
    EXPECT_TRUE(QDir(QDir(paths::sharesRoot()).filePath(QStringLiteral("x/Datos"))).isEmpty());
    // Nothing may be created next to the shares root or next to the data root either.
    EXPECT_FALSE(QFile::exists(QDir(paths::sharesRoot()).filePath(QStringLiteral("../x"))));
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("../x"))));
}

TEST_F(FinDia, AbortLeavesTheDayOpenAndTheNextStartFinishesIt)
{
    addTerminal(QStringLiteral("CAJA1"));
    addTerminal(QStringLiteral("CAJA2"));
    giveShare(QStringLiteral("CAJA2"));
    // Only one answer is queued: Abort, for CAJA1, which has no share and so fails first.
    answers.answer(ui::Abort);
    EXPECT_EQ(run(false, true).desenlace, DesenlaceFinDia::Abortado);
    ASSERT_EQ(answers.boxes().size(), 2);
    EXPECT_EQ(answers.boxes().at(0).text, QStringLiteral("Falla de comunicación con CAJA1"));
    EXPECT_EQ(answers.boxes().at(0).style, ui::AbortRetryIgnore | ui::Exclamation);
    EXPECT_EQ(answers.boxes().at(1).text, QStringLiteral("Abortado"));
    EXPECT_EQ(answers.boxes().at(1).icon(), ui::Information);
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("15032024"));
    // Only the stop command went out; the start command waits until the run is finished.
    EXPECT_EQ(commands(), QStringList({"!OFF :1,2"}));
    EXPECT_EQ(tempTables(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The abort must leave CbNoMensaje false.
    EXPECT_FALSE(g_ClsAdo().CbNoMensaje);
    EXPECT_FALSE(QFile::exists(localCopy(QStringLiteral("CAJA2")))) << "nothing after the abort";

    // CAJA1 now has a share. The next run is asked whether to finish the pending day of
    // 15/03/2024.
    giveShare(QStringLiteral("CAJA1"));
    answers.clear();
    // Yes to a question whose default button is the second one.
    answers.answer(ui::Yes);
    EXPECT_EQ(run(true, true).desenlace, DesenlaceFinDia::Terminado);
    ASSERT_FALSE(answers.boxes().isEmpty());
    EXPECT_EQ(answers.boxes().first().text, QStringLiteral("¿Desea terminar el fin de día del 15/03/2024?"));
    EXPECT_EQ(answers.boxes().first().style, ui::YesNo | ui::Question | ui::DefaultButton2);
    EXPECT_EQ(answers.boxes().last().text, QStringLiteral("Proceso terminado"));
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("16032024"));
    // Only one run row exists after the abort and the finish together.
    EXPECT_EQ(runs(), 1);
    // The start command is added only now, once the day is closed.
    EXPECT_EQ(commands(), QStringList({"!OFF :1,2", "!ON:1,2"}));

    // The next day is asked about afresh, and No changes nothing.
    answers.clear();
    // Nothing is queued, so the question about closing 16/03/2024 is answered No and the run is
    // Cancelado with no change.
    EXPECT_EQ(run(true).desenlace, DesenlaceFinDia::Cancelado);
    EXPECT_EQ(texts(), QStringList({"¿Desea cerrar el día 16/03/2024?"}));
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("16032024"));
    EXPECT_EQ(runs(), 1);
}

TEST_F(FinDia, AnIgnoredTerminalKeepsItsDatabaseAndIsListed)
{
    // order gives the three shares distinct numbers 1 to 3.
    int order = 0;
    for (const char* name : {"CAJA1", "CAJA2", "CAJA3"}) {
        addTerminal(QString::fromLatin1(name));
        giveShare(QString::fromLatin1(name), ++order);
    }
    // CAJA2's local folder is blocked, so its fetch fails with a path error.
    blockLocalFolder(QStringLiteral("CAJA2"));
    const QByteArray caja2 = bytes(shareFile(QStringLiteral("CAJA2")));
    // One Ignore for CAJA2's single failure; CAJA1 and CAJA3 go through.
    answers.answer(ui::Ignore);
    const findia::ResultadoFinDia result = run();
    EXPECT_FALSE(result.limpio);
    ASSERT_EQ(answers.boxes().size(), 3);
    EXPECT_EQ(answers.boxes().at(0).text, QStringLiteral("Falla de comunicación con CAJA2"));
    // The list gives the reason and the date of the database CAJA2 keeps using, so its sales are
    // known to arrive with that date at the next close.
    EXPECT_EQ(answers.boxes().at(1).text,
              QStringLiteral("Error de comunicación con terminales:\r\nCAJA2 Error de acceso a la ruta o el archivo\r\n"
                             "CAJA2 sigue trabajando con la base de datos del día 15/03/2024: sus ventas se recogerán con esa "
                             "fecha en el próximo fin de día"));
    EXPECT_EQ(answers.boxes().at(1).caption, QStringLiteral("Error fin día"));
    EXPECT_EQ(answers.boxes().at(1).icon(), ui::Critical);
    EXPECT_EQ(answers.boxes().at(2).text, QStringLiteral("Proceso terminado"));
    // CAJA2's share is left untouched: an ignored terminal is not sent the new database.
    EXPECT_EQ(bytes(shareFile(QStringLiteral("CAJA2"))), caja2);
    EXPECT_EQ(terminalState(QStringLiteral("CAJA2")), QStringLiteral("skipped"));
    for (const char* name : {"CAJA1", "CAJA3"}) {
        EXPECT_EQ(terminalState(QString::fromLatin1(name)), QStringLiteral("pushed")) << name;
        EXPECT_TRUE(holdsNewDatabase(QString::fromLatin1(name))) << name;
    }
}

TEST_F(FinDia, ARetryThatSucceedsTakesTheTerminalThroughTheRun)
{
    addTerminal(QStringLiteral("CAJA1"));
    giveShare(QStringLiteral("CAJA1"));
    blockLocalFolder(QStringLiteral("CAJA1"));
    QStringList shown;
    // The answerer removes the blocker file before it answers Retry, so the retried fetch finds
    // the folder free; any other box gets Ok.
    ui::setAnswerer([&](const ui::Box& box) {
        shown << box.text;
        if (box.buttons() != ui::AbortRetryIgnore)
            return ui::Ok;
        QFile::remove(root.filePath(QStringLiteral("CAJA1")));
        return ui::Retry;
    });
    // A retry that succeeds leaves the run clean, with no failure list among the boxes shown.
    EXPECT_TRUE(run().limpio);
    EXPECT_EQ(shown, QStringList({"Falla de comunicación con CAJA1", "Proceso terminado"}));
    EXPECT_EQ(terminalState(QStringLiteral("CAJA1")), QStringLiteral("pushed"));
}

TEST_F(FinDia, ADatabaseStillInUseIsNeitherReadNorReplaced)
{
    addTerminal(QStringLiteral("CAJA1"));
    addTerminal(QStringLiteral("CAJA2"));
    giveShare(QStringLiteral("CAJA1"));
    giveShare(QStringLiteral("CAJA2"));
    // The copy an earlier run took stays as it was.
    QDir().mkpath(root.filePath(QStringLiteral("CAJA2")));
    QFile earlier(localCopy(QStringLiteral("CAJA2")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("copia de ayer");
    earlier.close();

    // A second connection holds a write transaction with an uncommitted sale on CAJA2's share
    // database, as a terminal still selling would.
    adodb::Connection terminal;
    terminal.openFile(shareFile(QStringLiteral("CAJA2")), false, false);
    terminal.execute(QStringLiteral("BEGIN IMMEDIATE"));
    terminal.execute(QStringLiteral("INSERT INTO Comanda (ID_Comanda) VALUES (7)"));
    // The run happens while that lock is held; the rollback afterwards leaves the share as it was.
    run();
    terminal.execute(QStringLiteral("ROLLBACK"));
    terminal.close();

    // The first box names CAJA2 as not closed, with a critical icon.
    EXPECT_EQ(answers.boxes().at(0).text, QStringLiteral("La terminal CAJA2 no se cerro"));
    EXPECT_EQ(answers.boxes().at(0).icon(), ui::Critical);
    // The earlier local copy still holds its old bytes.
    EXPECT_EQ(bytes(localCopy(QStringLiteral("CAJA2"))), QByteArray("copia de ayer"));
    EXPECT_EQ(terminalState(QStringLiteral("CAJA2")), QStringLiteral("skipped"));
    // Neither Measures nor Digest is recorded for the terminal that was skipped.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Measures IS NULL AND Digest IS NULL FROM EndOfDayTerminal "
                                      "WHERE TerminalName='CAJA2'")).toBool());
    EXPECT_FALSE(holdsNewDatabase(QStringLiteral("CAJA2")));
    EXPECT_EQ(terminalState(QStringLiteral("CAJA1")), QStringLiteral("pushed"));
}

TEST_F(FinDia, SomethingButADatabaseInItsPlaceSkipsTheTerminalAndItIsListed)
{
    for (const char* name : {"CAJA1", "CAJA2"}) {
        addTerminal(QString::fromLatin1(name));
        // The database's place on the share is taken by a folder.
        QDir().mkpath(shareFile(QString::fromLatin1(name)));
    }
    // One Ignore for each of the two terminals whose database is a folder.
    answers.answer(ui::Ignore);
    answers.answer(ui::Ignore);
    const findia::ResultadoFinDia result = run();
    EXPECT_EQ(result.desenlace, DesenlaceFinDia::Terminado);
    EXPECT_FALSE(result.limpio);
    // Four boxes: two failure prompts, the failure list and the closing box.
    ASSERT_EQ(answers.boxes().size(), 4);
    const QStringList lines = answers.boxes().at(2).text.split(QStringLiteral("\r\n"));
    // Five lines once split on \r\n: the heading, then a reason line and a keeps-working line for
    // each terminal.
    ASSERT_EQ(lines.size(), 5) << answers.boxes().at(2).text.toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("Error de comunicación con terminales:"));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("CAJA1 La base de la terminal no es un archivo: "))) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("CAJA1 sigue trabajando con la base de datos del día 15/03/2024")));
    EXPECT_TRUE(lines.at(3).startsWith(QStringLiteral("CAJA2 "))) << lines.at(3).toStdString();
    EXPECT_EQ(answers.boxes().at(3).text, QStringLiteral("Proceso terminado"));
    // The folder standing in the database's place is left as it is.
    EXPECT_TRUE(QFileInfo(shareFile(QStringLiteral("CAJA1"))).isDir());
    EXPECT_EQ(terminalState(QStringLiteral("CAJA1")), QStringLiteral("skipped"));
    // Both terminals were skipped, yet the date still advances and the stop and start commands
    // both go out.
    EXPECT_EQ(commands(), QStringList({"!OFF :1,2", "!ON:1,2"}));
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("16032024"));
}

TEST_F(FinDia, AResumeNeitherAdvancesTheDateAgainNorRepeatsATerminal)
{
    addTerminal(QStringLiteral("CAJA1"));
    addTerminal(QStringLiteral("CAJA2"));
    giveShare(QStringLiteral("CAJA1"));
    giveShare(QStringLiteral("CAJA2"));
    // A folder where the template copy goes: the push fails after the date advanced.
    const QString templateCopy = root.filePath(QStringLiteral("Zorva_Terminal.mdb"));
    QDir().mkpath(templateCopy);
    // Fallido: a folder sits where the template copy is written, so the push fails after the date
    // advanced.
    EXPECT_EQ(run().desenlace, DesenlaceFinDia::Fallido);
    // The failure is listed under Plantilla.mdb, not under a terminal.
    EXPECT_TRUE(texts().first().startsWith(QStringLiteral("Error de comunicación con terminales:\r\nPlantilla.mdb ")))
        << texts().join('|').toStdString();
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("16032024"));
    // No start command: the run did not finish.
    EXPECT_EQ(commands(), QStringList({"!OFF :1,2"}));
    // CAJA1's sales were collected before the push failed.
    EXPECT_EQ(terminalState(QStringLiteral("CAJA1")), QStringLiteral("collected"));

    // As if CAJA1 had been sent its database just before a power cut.
    db.execute(QStringLiteral("UPDATE EndOfDayTerminal SET State='pushed' WHERE TerminalName='CAJA1'"));
    // CAJA1 is marked pushed, so its share bytes must survive the resume unchanged.
    const QByteArray caja1 = bytes(shareFile(QStringLiteral("CAJA1")));
    // With CAJA2's local copy removed, a new copy would show that the resume fetched it again.
    QFile::remove(localCopy(QStringLiteral("CAJA2")));
    QDir(templateCopy).removeRecursively();
    answers.clear();
    // The resume finishes without advancing the date a second time: it stays 16032024.
    EXPECT_EQ(run().desenlace, DesenlaceFinDia::Terminado);
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("16032024"));
    EXPECT_EQ(bytes(shareFile(QStringLiteral("CAJA1"))), caja1);
    EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA2")));
    EXPECT_FALSE(QFile::exists(localCopy(QStringLiteral("CAJA2")))) << "a collected terminal is not fetched again";
    // The resume continues the same run row rather than adding one.
    EXPECT_EQ(runs(), 1);
    EXPECT_EQ(commands(), QStringList({"!OFF :1,2", "!ON:1,2"}));
}

TEST_F(FinDia, OneRunAtATimeAndAKilledRunBlocksNothing)
{
    const QString base = db.filePath();
    {
        // A lock held in this process on the same database path makes the run refuse to start.
        findia::CandadoFinDia other(base);
        ASSERT_TRUE(other.tomado());
        EXPECT_EQ(run().desenlace, DesenlaceFinDia::NoIniciado);
        EXPECT_EQ(texts(), QStringList({"Ya hay un fin de día en curso"}));
        EXPECT_EQ(runs(), 0);
    }
    // The child takes the lock, writes one byte saying whether it got it, then waits for ever; the
    // parent reads that byte first, so it checks only once the child holds the lock.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        findia::CandadoFinDia held(base);
        const char ok = held.tomado() ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        // pause returns only when a signal arrives; the SIGKILL below ends the child.
        for (;;)
            ::pause();
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, '1');
    // While the child holds the lock, a new lock on the same database cannot be taken.
    EXPECT_FALSE(findia::CandadoFinDia(base).tomado());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Once the child is killed and reaped, the lock can be taken again, so a killed run blocks
    // nothing.
    EXPECT_TRUE(findia::CandadoFinDia(base).tomado());
}

// A lock file that another user replaced by a link (or made his own) is neither followed nor taken
// for another run: the box says what it is, and nothing starts.
TEST_F(FinDia, ALockFileThatIsALinkIsSaidForWhatItIs)
{
    // The link target lies in another temporary folder and does not exist; following the link
    // would create it.
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("nologin"));
    // Each of the two lock paths is tried in turn with a link in its place.
    for (const QString& lock : {findia::CandadoFinDia::rutaDeRaiz(), findia::CandadoFinDia::rutaDeBase(db.filePath())}) {
        SCOPED_TRACE(lock.toStdString());
        QFile::remove(lock);
        ASSERT_TRUE(QFile::link(target, lock));
        answers.clear();
        EXPECT_EQ(run().desenlace, DesenlaceFinDia::NoIniciado);
        ASSERT_EQ(texts().size(), 1);
        EXPECT_TRUE(texts().first().startsWith(QStringLiteral("No se puede usar el candado del fin de día: ") + lock
                                               + QStringLiteral(" (o una carpeta en su camino) es un enlace simbólico")))
            << texts().first().toStdString();
        // The target is still absent: the link was not followed.
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_EQ(runs(), 0);
        // Removing the link leaves the next pass, and the final run, a free lock.
        QFile::remove(lock);
    }
    answers.clear();
    // With both links gone, a run finishes normally.
    EXPECT_EQ(run().desenlace, DesenlaceFinDia::Terminado);
}

// What the run wrote is in the database file itself when it ends, not only in its WAL file: a copy
// of that file alone, taken while the program stays open, holds the closed day.
TEST_F(FinDia, TheClosedDayIsInTheDatabaseFileItself)
{
    addTerminal(QStringLiteral("CAJA1"));
    // A sale with Comanda 418 on CAJA1's share, to be collected by the run.
    sellOnShare(QStringLiteral("CAJA1"), 418, 1001, 77);
    ASSERT_EQ(run().desenlace, DesenlaceFinDia::Terminado);
    QTemporaryDir copia;
    const QString archivo = copia.filePath(QStringLiteral("copia.db"));
    // QFile::copy takes only the main database file, not the SQLite -wal beside it; that copy
    // alone must show the new date and the collected sale.
    ASSERT_TRUE(QFile::copy(db.filePath(), archivo));
    EXPECT_EQ(valueIn(archivo, QStringLiteral("SELECT Valor_Cad FROM Parametros WHERE ID_Parametro='FECHA_TRABAJO'")).toString(),
              QStringLiteral("16032024"));
    EXPECT_EQ(valueIn(archivo, QStringLiteral("SELECT COUNT(*) FROM Comanda WHERE ID_Comanda=418")).toInt(), 1);
}

TEST_F(FinDia, TheLockBelongsToTheDatabaseNotToTheDataRoot)
{
    addTerminal(QStringLiteral("CAJA1"));
    giveShare(QStringLiteral("CAJA1"));
    const QByteArray share = bytes(shareFile(QStringLiteral("CAJA1")));
    // A run from another data root holds this database.
    QTemporaryDir otherRoot;
    // The data root variable points elsewhere only while the other lock is built, then is
    // restored; the two locks then differ in root but share the database.
    const QByteArray ownRoot = qgetenv("ZORVA_DATA");
    qputenv("ZORVA_DATA", QFile::encodeName(otherRoot.path()));
    findia::CandadoFinDia other(db.filePath());
    qputenv("ZORVA_DATA", ownRoot);
    ASSERT_TRUE(other.tomado());
    // The run is refused although its own data root differs, because the lock follows the
    // database.
    EXPECT_EQ(run().desenlace, DesenlaceFinDia::NoIniciado);
    EXPECT_EQ(texts(), QStringList({"Ya hay un fin de día en curso"}));
    EXPECT_EQ(runs(), 0);
    // Neither the share nor the date changes when the run is refused.
    EXPECT_EQ(bytes(shareFile(QStringLiteral("CAJA1"))), share);
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("15032024"));
}

TEST_F(FinDia, TheCommandLineRunPrintsEveryBoxAndSaysWhetherAllWentWell)
{
    // This argument list alone gives exit code 2.
    EXPECT_EQ(FinDiaSinPantalla({"zorva_servidor", "--fin-dia", "."}), 2);

    addTerminal(QStringLiteral("CAJA1"));
    giveShare(QStringLiteral("CAJA1"));
    // Temporary files capture what the headless run prints to out and err.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // 0 for a clean close; out holds only the closing box.
    EXPECT_EQ(CorreFinDiaSinPantalla(QStringLiteral("."), QStringLiteral("central"), out, err), 0);
    EXPECT_EQ(readAll(out), QStringLiteral("Proceso terminado\n"));
    EXPECT_EQ(readAll(err), QString());
    std::fclose(out);
    std::fclose(err);

    addTerminal(QStringLiteral("CAJA2"));
    giveShare(QStringLiteral("CAJA2"));
    // CAJA2's local folder is blocked so this second run closes with warnings.
    blockLocalFolder(QStringLiteral("CAJA2"));
    out = std::tmpfile();
    err = std::tmpfile();
    EXPECT_EQ(CorreFinDiaSinPantalla(QStringLiteral("."), QStringLiteral("central"), out, err), kCerradoConAvisos);
    EXPECT_EQ(readAll(out), QStringLiteral("Proceso terminado\n"));
    // Each warning box goes to err with its \r\n turned into \n, the failure prompt first and the
    // list after it.
    EXPECT_EQ(readAll(err), QStringLiteral("Falla de comunicación con CAJA2\nError de comunicación con terminales:\n"
                                           "CAJA2 Error de acceso a la ruta o el archivo\n"
                                           "CAJA2 sigue trabajando con la base de datos del día 16/03/2024: sus ventas se "
                                           "recogerán con esa fecha en el próximo fin de día\n"));
    EXPECT_EQ(terminalState(QStringLiteral("CAJA1")), QStringLiteral("pushed"));
    std::fclose(out);
    std::fclose(err);
    // Two runs, so the date moved from 15 to 17 March.
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("17032024"));
}

TEST_F(FinDia, TheCommandLineRunRefusesADatabaseOfANewerProgram)
{
    addTerminal(QStringLiteral("CAJA1"));
    giveShare(QStringLiteral("CAJA1"));
    // user_version 999 marks the database as one made by a newer program; the run returns 1,
    // prints schema::kNewerDatabase to err and writes nothing.
    db.execute(QStringLiteral("PRAGMA user_version=999"));
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(CorreFinDiaSinPantalla(QStringLiteral("."), QStringLiteral("central"), out, err), 1);
    EXPECT_EQ(readAll(out), QString());
    EXPECT_EQ(readAll(err), schema::kNewerDatabase + QLatin1Char('\n'));
    std::fclose(out);
    std::fclose(err);
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("15032024"));
    // No run row: the refusal comes before any work.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EndOfDayRun")).toInt(), 0);
}

TEST_F(FinDia, TheCommandLineRunSaysAndLogsWhyTheDatabaseCannotBeOpened)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // nohay names a database that does not exist under root, so the run ends with kNoCerrado.
    EXPECT_EQ(CorreFinDiaSinPantalla(QStringLiteral("."), QStringLiteral("nohay"), out, err), kNoCerrado);
    const QString motivo = QStringLiteral("No es posible validar la seguridad, favor de contactar al administrador: "
                                          "No existe la base de datos '%1'.").arg(root.filePath(QStringLiteral("nohay.db")));
    EXPECT_EQ(readAll(err), motivo + QLatin1Char('\n'));
    EXPECT_EQ(readAll(out), QString());
    std::fclose(out);
    std::fclose(err);
    // The log file is named after today's date in ddMMyyyy; the same reason printed to err must
    // appear in it.
    QFile log(root.filePath(QStringLiteral("plimo/ZorvaComTra%1.log").arg(appclock::now().toString(QStringLiteral("ddMMyyyy")))));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(motivo));
}

TEST_F(FinDia, ADatabaseHeldByAnotherProcessStopsTheRunWithOneClearBoxAndTheNextStartFinishes)
{
    addTerminal(QStringLiteral("CAJA1"));
    giveShare(QStringLiteral("CAJA1"));
    // A command timeout of 1, so a write blocked by the other lock gives up soon.
    g_ClsAdo().conexion().setCommandTimeout(1);
    // Another process takes the database's write lock before the run starts, or once it has
    // advanced the date.
    struct Caso { const char* punto; const char* fecha; };
    // Empty point: the lock is taken before the run starts. paso:fecha: the failure-point hook
    // takes it when the run reaches that point, after the date has advanced.
    for (const Caso& c : {Caso{"", "15032024"}, Caso{"paso:fecha", "16032024"}}) {
        answers.clear();
        // An empty punto means the lock is taken now, before the run.
        if (*c.punto == 0)
            db.execute(QStringLiteral("BEGIN IMMEDIATE"));
        // The hook is called with each point name the run passes; it takes the lock only at the
        // matching one.
        puntofalla::fija([&](const QString& punto) {
            if (punto == QLatin1String(c.punto))
                db.execute(QStringLiteral("BEGIN IMMEDIATE"));
        });
        EXPECT_EQ(run().desenlace, DesenlaceFinDia::Fallido) << c.punto;
        puntofalla::quita();
        // Releases the lock so the next pass and the final run can write.
        db.execute(QStringLiteral("ROLLBACK"));
        // Exactly one box per stop, whichever point the lock was taken at.
        ASSERT_EQ(answers.boxes().size(), 1) << answers.texts().join('|').toStdString();
        EXPECT_EQ(answers.boxes().at(0).text,
                  QStringLiteral("La base de datos está en uso por otro proceso y el fin de día se detuvo. Vuelva a ejecutarlo "
                                 "cuando el otro proceso termine: seguirá donde se quedó, sin repetir nada."));
        EXPECT_EQ(answers.boxes().at(0).icon(), ui::Critical);
        EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QLatin1String(c.fecha)) << c.punto;
    }
    QFile log(root.filePath(QStringLiteral("plimo/ZorvaComTra%1.log").arg(appclock::now().toString(QStringLiteral("ddMMyyyy")))));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Each stop is logged once with the same code and text, two lines in all.
    EXPECT_EQ(QString::fromUtf8(log.readAll()).count(QStringLiteral("Fin de día detenido: -2147217871 La base de datos está en uso")), 2);
    answers.clear();
    // The next run finishes what was left, and the date stays at 16032024, advanced only once.
    EXPECT_EQ(run().desenlace, DesenlaceFinDia::Terminado);
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("16032024"));
    EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA1")));
    EXPECT_EQ(runs(), 1);
}

TEST_F(FinDia, AResumedRunDoesNotFetchACollectedTerminalAgain)
{
    addTerminal(QStringLiteral("CAJA1"));
    addTerminal(QStringLiteral("CAJA2"));
    giveShare(QStringLiteral("CAJA1"));
    // Abort for CAJA2, which has no share; CAJA1 has already been fetched by then.
    answers.answer(ui::Abort);
    EXPECT_EQ(run().desenlace, DesenlaceFinDia::Abortado);
    // CAJA1 reached fetched before the abort.
    EXPECT_EQ(terminalState(QStringLiteral("CAJA1")), QStringLiteral("fetched"));

    // As if the run had stopped right after collecting CAJA1.
    db.execute(QStringLiteral("UPDATE EndOfDayTerminal SET State='collected' WHERE TerminalName='CAJA1'"));
    // With CAJA1's local copy removed, a new copy would mean it was fetched again.
    QFile::remove(localCopy(QStringLiteral("CAJA1")));
    giveShare(QStringLiteral("CAJA2"));
    answers.clear();
    EXPECT_TRUE(run().limpio);
    // CAJA1, marked collected, is not fetched again, while CAJA2 is.
    EXPECT_FALSE(QFile::exists(localCopy(QStringLiteral("CAJA1"))));
    EXPECT_TRUE(QFile::exists(localCopy(QStringLiteral("CAJA2"))));
    EXPECT_EQ(terminalState(QStringLiteral("CAJA1")), QStringLiteral("pushed"));
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("16032024"));
}

TEST_F(FinDia, AFailedStopTouchesNoFileAndAFailedStartStillEndsTheRun)
{
    addTerminal(QStringLiteral("CAJA1"));
    giveShare(QStringLiteral("CAJA1"));
    const QByteArray share = bytes(shareFile(QStringLiteral("CAJA1")));
    // The trigger refuses only the stop command '!OFF ' (with its trailing space), so the run
    // fails before touching any file.
    db.execute(QStringLiteral("CREATE TRIGGER Rechaza BEFORE INSERT ON Transacciones WHEN NEW.Transaccion='!OFF ' "
                              "BEGIN SELECT RAISE(ABORT, 'comando rechazado'); END"));
    EXPECT_EQ(run(false, true).desenlace, DesenlaceFinDia::Fallido);
    ASSERT_EQ(answers.boxes().size(), 1);
    EXPECT_TRUE(answers.boxes().at(0).text.contains(QStringLiteral("comando rechazado")));
    EXPECT_FALSE(QFile::exists(localCopy(QStringLiteral("CAJA1"))));
    EXPECT_EQ(bytes(shareFile(QStringLiteral("CAJA1"))), share);
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("15032024"));
    // The failure still resets the override cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    db.execute(QStringLiteral("DROP TRIGGER Rechaza"));
    // Now only the start command '!ON' is refused: the run still finishes, advances the date and
    // reports the refusal in one box.
    db.execute(QStringLiteral("CREATE TRIGGER Rechaza BEFORE INSERT ON Transacciones WHEN NEW.Transaccion='!ON' "
                              "BEGIN SELECT RAISE(ABORT, 'comando rechazado'); END"));
    answers.clear();
    const findia::ResultadoFinDia result = run();
    EXPECT_EQ(result.desenlace, DesenlaceFinDia::Terminado);
    EXPECT_FALSE(result.limpio);
    ASSERT_EQ(answers.boxes().size(), 2);
    EXPECT_TRUE(answers.boxes().at(0).text.contains(QStringLiteral("comando rechazado")));
    EXPECT_EQ(answers.boxes().at(1).text, QStringLiteral("Proceso terminado"));
    // Only the stop command is stored; the refused start left no row.
    EXPECT_EQ(commands(), QStringList({"!OFF :1"}));
    // The run row is finished even though the start command failed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT State FROM EndOfDayRun")).toString(), QStringLiteral("finished"));
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("16032024"));
}

// A damaged terminal database, whether its fetch finds it so (not a database at all), the reading
// of its rows does (rows that do not read where the measures never look), or only the check of its
// pages does (a lost or stale page write, which SELECT reads without an error): the same question.
enum class Dano { Ajeno, Filas, Puntero, EscrituraPerdida };

// One damage case: nombre names the test instance, dano picks how CAJA1's share is spoiled, and
// motivo is text the first box must contain.
struct Danada {
    const char* nombre;
    Dano dano;
    const char* motivo;    // why, as the box says it
};

// Runs the FinDia fixture once for each Danada value given below.
class FinDiaDanada : public FinDia, public ::testing::WithParamInterface<Danada> {};

TEST_P(FinDiaDanada, IsSaidDamagedAndTheRunStopsOrGoesOnWithoutIt)
{
    addTerminal(QStringLiteral("CAJA1"));
    addTerminal(QStringLiteral("CAJA2"));
    const QString caja1 = shareFile(QStringLiteral("CAJA1"));
    // Only CAJA1's share is spoiled; CAJA2 gets a good share after the switch.
    switch (GetParam().dano) {
    case Dano::Ajeno: {
        // Ajeno: the share path holds 4096 bytes of one repeated byte and no database.
        QDir().mkpath(QFileInfo(caja1).absolutePath());
        QFile damaged(caja1);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4096, '\x5a'));
        break;
    }
    case Dano::Filas:
        // Filas: a sale is written, then danaFila is given the Comanda table and its Tipo column.
        sellOnShare(QStringLiteral("CAJA1"), 418, 1001, 77);
        danaFila(caja1, QStringLiteral("Comanda"), QStringLiteral("Tipo"));
        break;
    case Dano::Puntero:
    case Dano::EscrituraPerdida: {
        sellOnShare(QStringLiteral("CAJA1"), 418, 1001, 77);
        // antes holds the file from before vendeDia; pierdeEscritura receives it with the Pago
        // table, while Puntero calls apuntaAlSiguiente on ProductosXCuenta instead.
        const QByteArray antes = bytes(caja1);
        vendeDia(caja1, 1, 1000, 1400);
        if (GetParam().dano == Dano::Puntero)
            apuntaAlSiguiente(caja1, QStringLiteral("ProductosXCuenta"));
        else
            pierdeEscritura(caja1, antes, QStringLiteral("Pago"));
        break;
    }
    }
    // The spoiled file's bytes, to show that the run never writes to it.
    const QByteArray before = bytes(caja1);
    giveShare(QStringLiteral("CAJA2"));

    // Retrying cannot mend it: the question is whether to go on without it. No stops the run.
    answers.answer(ui::No);
    // Abortado after No, with exactly the damage question and the abort box shown.
    EXPECT_EQ(run().desenlace, DesenlaceFinDia::Abortado);
    ASSERT_EQ(texts().size(), 2) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(texts().first().startsWith(QStringLiteral("La base de datos de CAJA1 está dañada y no se puede recoger: ")))
        << texts().first().toStdString();
    EXPECT_TRUE(texts().first().contains(QString::fromUtf8(GetParam().motivo))) << texts().first().toStdString();
    EXPECT_TRUE(texts().first().contains(QStringLiteral("¿Desea seguir con el fin de día sin esta terminal?")));
    EXPECT_EQ(answers.boxes().first().style, ui::YesNo | ui::Exclamation);
    EXPECT_EQ(texts().last(), QStringLiteral("Abortado"));
    // The date has not advanced.
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("15032024"));
    // Comanda stays empty: nothing was collected before the stop.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Comanda")).toInt(), 0) << "nothing of it is central";
    EXPECT_EQ(tempTables(), 0);

    answers.clear();
    answers.answer(ui::Yes);
    // Yes goes on without CAJA1, which is marked skipped, while CAJA2 is pushed.
    EXPECT_EQ(run().desenlace, DesenlaceFinDia::Terminado);
    // The damaged file is left byte for byte as it was.
    EXPECT_EQ(bytes(caja1), before);
    EXPECT_EQ(terminalState(QStringLiteral("CAJA1")), QStringLiteral("skipped"));
    EXPECT_EQ(terminalState(QStringLiteral("CAJA2")), QStringLiteral("pushed"));
    EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA2")));
    // Only key 2 is central; CAJA1's Comanda 418 never arrives.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(ID_Comanda) FROM Comanda")).toString(), QStringLiteral("2"));
    // No box text may start with a digit or a minus sign, so no raw error number leads any
    // message.
    for (const QString& text : texts())
        EXPECT_FALSE(text.front().isDigit() || text.front() == QLatin1Char('-')) << "no error number: " << text.toStdString();
}

// Each instance's test name is taken from nombre.
INSTANTIATE_TEST_SUITE_P(Danadas, FinDiaDanada,
                         ::testing::Values(Danada{"archivo_ajeno", Dano::Ajeno, "el archivo no es una base de datos"},
                                           Danada{"filas_danadas", Dano::Filas, "el archivo está dañado"},
                                           Danada{"puntero_a_otra_hoja", Dano::Puntero, "La copia de la terminal está dañada"},
                                           Danada{"escritura_perdida", Dano::EscrituraPerdida, "La copia de la terminal está dañada"}),
                         [](const ::testing::TestParamInfo<Danada>& info) { return std::string(info.param.nombre); });

TEST_F(FinDia, ALogThatCannotBeWrittenIsSaidOnceAndOpensNoBox)
{
    addTerminal(QStringLiteral("CAJA1"));
    addTerminal(QStringLiteral("CAJA2"));
    giveShare(QStringLiteral("CAJA1"));
    giveShare(QStringLiteral("CAJA2"));
    blockLocalFolder(QStringLiteral("CAJA2"));
    // The daily log's folder cannot be made: every line of the run, and every box it prints, fails to log.
    QFile blocker(root.filePath(QStringLiteral("plimo")));
    // A file named plimo stands where the log folder would be made, so every log write fails.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(CorreFinDiaSinPantalla(QStringLiteral("."), QStringLiteral("central"), out, err), kCerradoConAvisos);
    const QStringList lines = readAll(err).split(QLatin1Char('\n'));
    // The log failure is written to err exactly once over the whole run, not once per line.
    EXPECT_EQ(lines.count(QStringLiteral("Error en bitacora al crear el directorio C:\\plimo\\log !")), 1) << lines.join('|').toStdString();
    // The terminal's own failure still reaches err.
    EXPECT_TRUE(lines.contains(QStringLiteral("CAJA2 Error de acceso a la ruta o el archivo")));
    EXPECT_EQ(readAll(out), QStringLiteral("Proceso terminado\n"));
    std::fclose(out);
    std::fclose(err);
    // The run still closes the day despite the log failure.
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("16032024"));

    // Before the run, Qt's notes go to the same place: no box, said once.
    ui::ScriptedAnswerer none;
    // Sets up the headless handlers; the two qWarning notes that follow must go to the same place
    // without opening a box.
    PreparaFinDiaSinPantalla();
    qWarning("QStandardPaths: XDG_RUNTIME_DIR not set");
    qWarning("otra nota");
    // Both handlers are removed so later tests run with the defaults.
    qInstallMessageHandler(nullptr);
    logfiles::setFailureReporter(nullptr);
    EXPECT_TRUE(none.boxes().isEmpty());
}


TEST_F(FinDia, TwelveTerminalsSellingFromTheTemplateForDaysHaveNoKeyRefused)
{
    // Twelve terminals, so two-digit terminal numbers occur in the keys.
    constexpr int kTerminales = 12;
    for (int t = 1; t <= kTerminales; ++t) {
        addTerminal(QStringLiteral("CAJA%1").arg(t));
        // The first day the terminals sell on the template as the set-up wrote it.
        QDir().mkpath(QFileInfo(shareFile(QStringLiteral("CAJA%1").arg(t))).absolutePath());
        // On the first day each terminal sells straight on a copy of the template.
        ASSERT_TRUE(QFile::copy(templateFile(), shareFile(QStringLiteral("CAJA%1").arg(t))));
    }
    int vendidos = 0;
    // Three days in a row, each closed with the headless runner.
    for (int dia = 1; dia <= 3; ++dia) {
        // Enough items for CAJA1's folio to pass what CAJA12's digits would meet with short folios.
        for (int t = 1; t <= kTerminales; ++t)
            for (int orden = 0; orden < 3; ++orden) {
                // Keys are dia*10000 + t*100 + orden, for example 21201 for CAJA12 on day 2, order
                // 1; each sale has 5+t+dia items, so day 1 adds 3*(72+78) = 450.
                vende(shareFile(QStringLiteral("CAJA%1").arg(t)), t, dia * 10000 + t * 100 + orden, 5 + t + dia);
                vendidos += 5 + t + dia;
            }
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        EXPECT_EQ(CorreFinDiaSinPantalla(QStringLiteral("."), QStringLiteral("central"), out, err), kCerradoLimpio)
            << dia << readAll(err).toStdString();
        std::fclose(out);
        std::fclose(err);
        // The central item count grows by exactly the items sold, day after day.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ProductosXCuenta")).toInt(), vendidos) << dia;
    }
    // No row of any terminal was refused in any of the three closes.
    EXPECT_EQ(scalar(QStringLiteral("SELECT IFNULL(SUM(RowsRefused), 0) FROM EndOfDayTerminal")).toInt(), 0);
    // Every key names its terminal in the digits before its nine-digit folio.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ProductosXCuenta p JOIN Comanda c ON c.ID_Comanda=p.ID_Comanda "
                                    "WHERE p.ID_ProductosXCuenta / 1000000000 <> c.ID_Terminal_Origen "
                                    "OR p.ID_ProductosXCuenta % 1000000000 < 100000000")).toInt(), 0);
}
