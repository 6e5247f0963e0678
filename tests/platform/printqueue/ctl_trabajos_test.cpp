/*
 * Tests the print queue in CtlTrabajos. A job is opened, filled with numbered pieces in
 * Detallecolaimpresion under a ColaImpresion row, and then either cancelled or closed. Closing
 * runs a record the caller registered, then hands a PDF to a print system or writes it to a ticket
 * file. The tests check what each outcome leaves in the database, in the caller's count, in the
 * print system's jobs and in the ticket folder. The Cola fixture uses a scripted print system;
 * ColaReal repeats the closing against a private CUPS. The start-up clean-up of abandoned jobs and
 * its queue lock are tested as well.
 */
#include "platform/printqueue/abandoned_jobs.h"
#include "platform/printqueue/ctl_trabajos.h"
#include "platform/printqueue/ticket_files.h"

#include "platform/printsystem/cups_print_system.h"
#include "tests/support/central_db.h"
#include "tests/support/planted.h"
#include "tests/support/private_cups.h"
#include "tests/support/scripted_print_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using printsystem::Fate;
using printsystem::QueueState;

namespace {

// Fixture over the central test database: the printer TICKETS, the count the caller records, and
// readers that tell an open job from a closed or deleted one.
class Cola : public CentralDbFixture {
protected:
    void SetUp() override
    {
        CentralDbFixture::SetUp();
        // Terminal 1 gets printer 1, named TICKETS, which is the queue name every test looks up.
        // Cuenta_Prueba starts at 0, so impresiones() equals the number of closings whose record
        // stayed committed.
        db.execute(QStringLiteral("INSERT INTO Terminal (ID_Terminal, Nombre_Terminal, Vereduda) VALUES (1, 'CAJA', 1);"
                                  "INSERT INTO Impresora (ID_Impresora, Nombre_Impresora, ID_Terminal, Redirigido, EsDeCheques)"
                                  " VALUES (1, 'TICKETS', 1, 1, 1);"
                                  "CREATE TABLE Cuenta_Prueba (Impresiones INTEGER);"
                                  "INSERT INTO Cuenta_Prueba VALUES (0);"));
    }
    QStringList piezas(qint32 trabajo)
    {
        // Each piece reads as "Linea:Texto" in line order. An empty list means the job's pieces
        // are gone, which is how cancelling and clean-up are checked.
        QStringList out;
        for (adodb::Recordset rs = db.execute(
                 QStringLiteral("SELECT Linea || ':' || Texto FROM Detallecolaimpresion WHERE ID_Trabajo=%1 ORDER BY Linea").arg(trabajo));
             !rs.eof(); rs.moveNext())
            out << rs.field(0).value().toString();
        return out;
    }
    // A job of two pieces, open.
    qint32 trabajoAbierto(CtlTrabajos& cola)
    {
        const qint32 trabajo = cola.AbrirTrabajo(QStringLiteral("T"), 1, QStringLiteral("System"));
        cola.AgregarLinea(trabajo, QStringLiteral("<B>Folio: 7</B>"));
        // The apostrophe and the CRLF show that a piece's text is stored and read back exactly as
        // given.
        cola.AgregarLinea(trabajo, QStringLiteral("O'Brien\r\n"));
        return trabajo;
    }
    // What the caller records with the closed job: a count in a table of its own.
    CtlTrabajos::Registro cuenta()
    {
        // The first function adds one to Cuenta_Prueba and the second takes one away. Where a job
        // is recorded and then refused, the tests expect the count unchanged.
        return {[this] { db.execute(QStringLiteral("UPDATE Cuenta_Prueba SET Impresiones=Impresiones+1")); },
                [this] { db.execute(QStringLiteral("UPDATE Cuenta_Prueba SET Impresiones=Impresiones-1")); }};
    }
    // Opens a job and closes it with the caller's count: the job, and what the closing threw.
    std::pair<qint32, QString> cierraConCuenta(CtlTrabajos& cola)
    {
        const qint32 trabajo = trabajoAbierto(cola);
        cola.registraAlCerrar(cuenta());
        // A ComError's description is returned, not propagated, so table-driven cases can compare
        // it. An empty string means the closing did not throw.
        try {
            cola.CerrarTrabajo(trabajo);
        } catch (const adodb::ComError& e) {
            return {trabajo, e.description()};
        }
        return {trabajo, QString()};
    }
    int impresiones() { return scalar(QStringLiteral("SELECT Impresiones FROM Cuenta_Prueba")).toInt(); }
    QString cerrado(qint32 trabajo)
    {
        // IFNULL turns a missing ColaImpresion row into 'sin trabajo'. That separates a deleted
        // job from an open one ("0") and a closed one ("1").
        return scalar(QStringLiteral("SELECT IFNULL((SELECT Cerrado FROM ColaImpresion WHERE ID_Trabajo=%1),'sin trabajo')").arg(trabajo)).toString();
    }
    // The files in this database's ticket folder, by name; an empty list means no ticket was
    // written to a file.
    QStringList archivos() { return QDir(ticketfiles::folder(db)).entryList(QDir::Files, QDir::Name); }

    // Scripted print system: each test sets its queues and the job's fate, then reads the jobs it
    // received and what it was asked.
    ScriptedPrintSystem impresion;
};

TEST_F(Cola, AClosedJobIsRecordedWithTheCallersCountThenPrintedOnItsQueue)
{
    impresion.addQueue(QStringLiteral("TICKETS"));
    CtlTrabajos cola(db);
    const qint32 trabajo = trabajoAbierto(cola);
    // Pieces are numbered from 1 in the order AgregarLinea added them.
    EXPECT_EQ(piezas(trabajo), (QStringList{QStringLiteral("1:<B>Folio: 7</B>"), QStringLiteral("2:O'Brien\r\n")}));
    // The header keeps the type, the printer, the user, and Cerrado 0 while the job is open.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Tipo || '|' || ID_Impresora || '|' || Usuario || '|' || Cerrado FROM ColaImpresion")).toString(),
              QStringLiteral("T|1|System|0"));
    // The record must be registered before CerrarTrabajo, which runs it while closing.
    cola.registraAlCerrar(cuenta());
    cola.CerrarTrabajo(trabajo);
    EXPECT_EQ(cerrado(trabajo), QStringLiteral("1"));
    EXPECT_EQ(impresiones(), 1);
    EXPECT_TRUE(cola.aviso().isEmpty());
    ASSERT_EQ(impresion.jobs.size(), 1);
    EXPECT_EQ(impresion.jobs.first().queue, QStringLiteral("TICKETS"));
    // The print job is titled "Ticket " plus the job number, and its data is a PDF.
    EXPECT_EQ(impresion.jobs.first().title, QStringLiteral("Ticket %1").arg(trabajo));
    EXPECT_TRUE(impresion.jobs.first().pdf.startsWith("%PDF"));
    // A job handed to a system queue leaves no ticket file.
    EXPECT_TRUE(archivos().isEmpty());

    // A closed job takes no more pieces and does not close twice; the count went with the first
    // close only.
    EXPECT_THROW(cola.AgregarLinea(trabajo, QStringLiteral("tarde")), adodb::ComError);
    // A second close throws and neither counts again nor delivers again.
    EXPECT_THROW(cola.CerrarTrabajo(trabajo), adodb::ComError);
    EXPECT_EQ(impresiones(), 1);
    EXPECT_EQ(impresion.jobs.size(), 1);
}

// What the print system answers decides whether the job stays recorded, and what is said.
TEST_F(Cola, EachAnswerOfThePrintSystemLeavesATruthfulRecord)
{
    // One answer of the print system, first about the queue, then about the delivered job, with
    // what the record and the message must be.
    struct Caso {
        const char* nombre;
        QueueState cola;
        printsystem::JobFate suerte;
        bool registrado;    // the job closed and counted
        bool entregado;     // handed to the print system
        QString mensaje;    // the failure's description, or the notice of a job that printed
    };
    const QueueState lista{QueueState::Answer::Ready, true, false, QString()};
    const QList<Caso> casos{
        {"impreso", lista, {Fate::Printed, 0, QString()}, true, true, QString()},
        {"en camino", lista, {Fate::Queued, 0, QString()}, true, true, QString()},
        {"detenida", lista, {Fate::Held, 0, QStringLiteral("sin papel")}, true, true,
         QStringLiteral("La impresora TICKETS está detenida: sin papel. El trabajo espera en su cola y se imprimirá cuando la impresora se reanude.")},
        {"rechazado al entregarlo", lista, {Fate::Refused, 0, QStringLiteral("sin papel")}, false, true,
         QStringLiteral("La impresora TICKETS no aceptó el trabajo: sin papel")},
        {"sin respuesta al entregarlo", lista, {Fate::NoAnswer, 0, QString()}, false, true,
         QStringLiteral("El sistema de impresión no respondió en 5 segundos: no se pudo imprimir en la impresora TICKETS")},
        {"cola que no acepta", QueueState{QueueState::Answer::Ready, false, false, QStringLiteral("sin papel")},
         {Fate::Printed, 0, QString()}, false, false, QStringLiteral("La impresora TICKETS no acepta trabajos: sin papel")},
        {"servidor colgado", QueueState{QueueState::Answer::NoAnswer, true, false, QString()}, {Fate::Printed, 0, QString()},
         false, false, QStringLiteral("El sistema de impresión no respondió en 5 segundos: no se pudo imprimir en la impresora TICKETS")},
    };
    // Every case runs on the same database, so the count is read before each case and compared as
    // a difference.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        impresion.queues.insert(QStringLiteral("TICKETS"), caso.cola);
        impresion.fate = caso.suerte;
        impresion.jobs.clear();
        const int antes = impresiones();
        CtlTrabajos cola(db);
        const auto [trabajo, fallo] = cierraConCuenta(cola);
        EXPECT_EQ(impresion.jobs.size(), caso.entregado ? 1 : 0);
        EXPECT_EQ(impresiones(), antes + (caso.registrado ? 1 : 0));
        if (caso.registrado) {
            EXPECT_EQ(cerrado(trabajo), QStringLiteral("1"));
            EXPECT_EQ(fallo, QString());
            EXPECT_EQ(cola.aviso(), caso.mensaje);
        } else {
            EXPECT_EQ(fallo, caso.mensaje);
            // Refused before anything was recorded the job is still open, for the caller to
            // cancel; refused after, its record is gone.
            EXPECT_EQ(cerrado(trabajo), caso.entregado ? QStringLiteral("sin trabajo") : QStringLiteral("0"));
            // Cancelling removes the pieces both of a job left open and of one whose record was
            // already removed.
            cola.CancelarTrabajo(trabajo);
            EXPECT_EQ(piezas(trabajo), QStringList());
        }
        // No outcome leaves a transaction open on the connection.
        EXPECT_FALSE(db.inTransaction());
    }
    EXPECT_TRUE(archivos().isEmpty());
}

TEST_F(Cola, ARecordTheDatabaseRefusesPrintsNothing)
{
    impresion.addQueue(QStringLiteral("TICKETS"));
    CtlTrabajos cola(db);
    const qint32 trabajo = trabajoAbierto(cola);
    // The record's first function fails on a table that does not exist, and it has no second
    // function.
    cola.registraAlCerrar({[this] { db.execute(QStringLiteral("UPDATE Tabla_Que_No_Existe SET x=1")); }, {}});
    // The failing record makes the closing throw before delivery, so nothing is printed and the
    // job stays open with Cerrado 0.
    EXPECT_THROW(cola.CerrarTrabajo(trabajo), adodb::ComError);
    EXPECT_TRUE(impresion.jobs.isEmpty());
    EXPECT_EQ(cerrado(trabajo), QStringLiteral("0"));
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(Cola, WithoutASystemQueueTheTicketIsWrittenToAFileAndSaidWhere)
{
    // No queue of the printer's name, then no print system at all: both write the file and say so.
    CtlTrabajos cola(db);
    const qint32 primero = trabajoAbierto(cola);
    cola.registraAlCerrar(cuenta());
    cola.CerrarTrabajo(primero);
    // The ticket file is named after the job number, "<job>.pdf", in this database's ticket
    // folder.
    const QString archivo = QDir(ticketfiles::folder(db)).filePath(QStringLiteral("%1.pdf").arg(primero));
    EXPECT_EQ(cola.aviso(), QStringLiteral("No hay una impresora del sistema llamada TICKETS: el ticket se guardó en ") + archivo);
    // The folder is tickets/central below the data root; the second database in the next test gets
    // a folder of its own.
    EXPECT_TRUE(archivo.startsWith(root.path() + QStringLiteral("/tickets/central/")));
    QFile pdf(archivo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_EQ(impresiones(), 1);
    EXPECT_EQ(cerrado(primero), QStringLiteral("1"));

    // This time the system answers that there is no print system at all, and the ticket still goes
    // to a file.
    impresion.queues.insert(QStringLiteral("TICKETS"), QueueState{QueueState::Answer::NoPrintSystem, true, false, QString()});
    const qint32 segundo = trabajoAbierto(cola);
    cola.CerrarTrabajo(segundo);
    EXPECT_TRUE(cola.aviso().startsWith(QStringLiteral("No hay un sistema de impresión en este equipo para la impresora TICKETS: "
                                                       "el ticket se guardó en ")))
        << cola.aviso().toStdString();
    EXPECT_TRUE(cola.aviso().endsWith(QStringLiteral("/%1.pdf").arg(segundo)));
    // Neither closing delivered anything to the print system.
    EXPECT_TRUE(impresion.jobs.isEmpty());
}

TEST_F(Cola, TicketFilesOfTwoDatabasesNeverReplaceEachOther)
{
    // A second database in the same data root numbers its jobs from 1 as well.
    testsupport::createCentralDb(root.path(), QStringLiteral("sucursal"));
    adodb::Connection otra;
    otra.open(testsupport::centralConnectionString(QStringLiteral("sucursal")));
    // This printer has no terminal, unlike the fixture's.
    otra.execute(QStringLiteral("INSERT INTO Impresora (ID_Impresora, Nombre_Impresora, EsDeCheques) VALUES (1, 'TICKETS', 1)"));
    CtlTrabajos central(db);
    CtlTrabajos sucursal(otra);
    const qint32 a = trabajoAbierto(central);
    const qint32 b = sucursal.AbrirTrabajo(QStringLiteral("T"), 1, QStringLiteral("System"));
    sucursal.AgregarLinea(b, QStringLiteral("SUCURSAL"));
    // Both first jobs get the same number, so their file names would clash in a shared folder.
    ASSERT_EQ(a, b);
    central.CerrarTrabajo(a);
    sucursal.CerrarTrabajo(b);
    EXPECT_NE(central.aviso().section(QStringLiteral("se guardó en "), 1), sucursal.aviso().section(QStringLiteral("se guardó en "), 1));
    // Each folder holds only its own database's ticket.
    EXPECT_EQ(archivos(), QStringList{QStringLiteral("%1.pdf").arg(a)});
    EXPECT_EQ(QDir(ticketfiles::folder(otra)).entryList(QDir::Files), QStringList{QStringLiteral("%1.pdf").arg(b)});

    // A file already there under the job's name (a database made again, its numbers restarted) is kept.
    QFile viejo(QDir(ticketfiles::folder(db)).filePath(QStringLiteral("%1.pdf").arg(a + 1)));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("guardado");
    viejo.close();
    const qint32 c = trabajoAbierto(central);
    ASSERT_EQ(c, a + 1);
    central.CerrarTrabajo(c);
    // The new ticket takes the suffix "-2" rather than overwriting, and the old file keeps its
    // content.
    EXPECT_TRUE(central.aviso().endsWith(QStringLiteral("/%1-2.pdf").arg(c))) << central.aviso().toStdString();
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    EXPECT_EQ(viejo.readAll(), QByteArray("guardado"));
}

TEST_F(Cola, ACancelledJobLeavesNothing)
{
    CtlTrabajos cola(db);
    const qint32 guardado = cola.AbrirTrabajo(QStringLiteral("T"), 1, QStringLiteral("System"));
    cola.AgregarLinea(guardado, QStringLiteral("queda"));
    const qint32 trabajo = cola.AbrirTrabajo(QStringLiteral("T"), 1, QStringLiteral("System"));
    // A second open job gets its own number, so cancelling it cannot touch the first.
    EXPECT_NE(trabajo, guardado);
    cola.AgregarLinea(trabajo, QStringLiteral("uno"));
    cola.CancelarTrabajo(trabajo);
    // Only the kept job's row remains after the cancel.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ColaImpresion")).toInt(), 1);
    EXPECT_EQ(piezas(trabajo), QStringList());
    EXPECT_EQ(piezas(guardado), QStringList{QStringLiteral("1:queda")});
    EXPECT_THROW(cola.CerrarTrabajo(trabajo), adodb::ComError);
    EXPECT_TRUE(archivos().isEmpty());
    // A cancelled job never reaches the print system, not even as a question about its queue.
    EXPECT_TRUE(impresion.asked.isEmpty());
}

TEST_F(Cola, JobsLeftOpenByAProgramThatEndedAreCleanedUpAtStart)
{
    impresion.addQueue(QStringLiteral("TICKETS"));
    CtlTrabajos cola(db);
    const qint32 impreso = trabajoAbierto(cola);
    cola.CerrarTrabajo(impreso);
    const qint32 reciente = trabajoAbierto(cola);
    const qint32 viejo = trabajoAbierto(cola);
    // The "viejo" job is moved an hour back, so only it counts as old while another program may be
    // running.
    db.execute(QStringLiteral("UPDATE ColaImpresion SET Fecha=datetime('now','localtime','-1 hour') WHERE ID_Trabajo=%1").arg(viejo));

    // Another program of this data root is running: it may be filling the recent job right now.
    {
        // A shared flock on cola_impresion.lock in the data root makes this process look like
        // another running program. cleanUp then removes only the old job and returns 1.
        const int otro = ::open(QFile::encodeName(root.filePath(QStringLiteral("cola_impresion.lock"))).constData(),
                                O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(otro, 0);
        ASSERT_EQ(::flock(otro, LOCK_SH), 0);
        EXPECT_EQ(abandonedjobs::cleanUp(db), 1);
        ::close(otro);
    }
    EXPECT_EQ(cerrado(viejo), QStringLiteral("sin trabajo"));
    EXPECT_EQ(piezas(viejo), QStringList());
    EXPECT_EQ(cerrado(reciente), QStringLiteral("0"));

    // Alone, every open job is one that nobody is filling.
    EXPECT_EQ(abandonedjobs::cleanUp(db), 1);
    EXPECT_EQ(cerrado(reciente), QStringLiteral("sin trabajo"));
    EXPECT_EQ(piezas(reciente), QStringList());
    EXPECT_EQ(cerrado(impreso), QStringLiteral("1"));
    EXPECT_EQ(piezas(impreso).size(), 2);
}

// In a data root another user can write, his link in the lock's place would have the program create
// or hold any file it names: it is not followed, and the clean-up takes only old jobs, as when
// another program runs.
TEST_F(Cola, ALinkInThePlaceOfTheQueueLockIsNeverFollowed)
{
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("nologin"));
    // The lock's place holds a link to a name that does not exist yet.
    ASSERT_TRUE(QFile::link(target, root.filePath(QStringLiteral("cola_impresion.lock"))));
    impresion.addQueue(QStringLiteral("TICKETS"));
    CtlTrabajos cola(db);
    const qint32 reciente = trabajoAbierto(cola);
    // With the link in place, cleanUp removes nothing, because the only open job is recent. The
    // link's target is never created.
    EXPECT_EQ(abandonedjobs::cleanUp(db), 0);
    EXPECT_EQ(cerrado(reciente), QStringLiteral("0"));
    EXPECT_FALSE(QFileInfo::exists(target));
}

// Run as root in a data root another user can write: a ticket folder that is a link or another
// user's is neither closed (chmod) nor written into; the ticket's job is not closed, and the box
// says where and why.
TEST_F(Cola, ATicketFolderThatIsNotTheProgramsOwnIsNeitherClosedNorWritten)
{
    using planted::Kind;
    QTemporaryDir outside;
    const QString carpeta = outside.filePath(QStringLiteral("carpeta"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    // Owner rwx and others r-x, so the planted folder is reachable but closed to writes by others.
    ASSERT_TRUE(QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                   | QFileDevice::ReadOther | QFileDevice::ExeOther));
    const struct {
        Kind kind;
        const char* at;
        const char* reason;
    } cases[] = {
        {Kind::Link, "tickets", "es un enlace simbólico"},
        {Kind::Foreign, "tickets", "es de otro usuario"},
        {Kind::Link, "tickets/central", "es un enlace simbólico"},
        {Kind::Foreign, "tickets/central", "es de otro usuario"},
    };
    for (const auto& c : cases) {
        // Kinds that cannot be planted in this run are skipped.
        if (!planted::canPlant(c.kind))
            continue;
        SCOPED_TRACE(std::string(planted::name(c.kind)) + " at " + c.at);
        QDir(root.filePath(QStringLiteral("tickets"))).removeRecursively();
        // Clears whatever the last case left at tickets, whether a folder or a link.
        QFile::remove(root.filePath(QStringLiteral("tickets")));
        const QString at = root.filePath(QLatin1String(c.at));
        // The parent is made first, so a plant at tickets/central has tickets below the root.
        QDir().mkpath(QFileInfo(at).absolutePath());
        ASSERT_TRUE(planted::plant(c.kind, at, carpeta, true));
        const QStringList before = planted::snapshot(outside.path());
        CtlTrabajos cola(db);
        const auto [trabajo, error] = cierraConCuenta(cola);
        // The failure names the folder and the reason it was refused.
        EXPECT_TRUE(error.contains(QStringLiteral("el ticket no se pudo guardar")) && error.contains(at)
                    && error.contains(QString::fromUtf8(c.reason)))
            << error.toStdString();
        // Nothing under the outside folder was created, changed or chmod-ed.
        EXPECT_EQ(planted::snapshot(outside.path()), before);
        EXPECT_EQ(impresiones(), 0);
        // The job's record is removed and the caller's count is back at 0.
        EXPECT_EQ(cerrado(trabajo), QStringLiteral("sin trabajo"));
        if (c.kind == Kind::Foreign) {
            // Nothing was written into another user's folder.
            EXPECT_TRUE(QDir(at).isEmpty());
        }
    }
}

// The same road on a real print system, asked with the program's own wait: a ticket on each kind of
// queue, then on a print system that hangs.
class ColaReal : public Cola {
protected:
    void SetUp() override
    {
        Cola::SetUp();
        // Skips the whole fixture when no private CUPS can be started.
        SKIP_WITHOUT_CUPS(cups);
        // One queue of each kind: accepting, stopped and refusing jobs.
        for (const auto& [nombre, clase] : {std::pair{"TICKETS", PrivateCups::Queue::Accepting},
                                            std::pair{"DETENIDA", PrivateCups::Queue::Stopped},
                                            std::pair{"RECHAZA", PrivateCups::Queue::Refusing}})
            ASSERT_TRUE(cups.addQueue(QLatin1String(nombre), clase)) << cups.unavailable().toStdString();
    }
    PrivateCups cups;
    printsystem::CupsPrintSystem real;
    // Members are built in declaration order, so real exists before enUso is constructed from it.
    printsystem::ScopedPrintSystem enUso{real};
};

TEST_F(ColaReal, EachQueueAndAHungPrintSystemLeaveATruthfulRecord)
{
    struct Caso {
        const char* impresora;
        bool cuelga;
        bool registrado;
        QString mensaje;
    };
    const QString noRespondio =
        QStringLiteral("El sistema de impresión no respondió en 5 segundos: no se pudo imprimir en la impresora TICKETS");
    const QList<Caso> casos{
        {"TICKETS", false, true, QString()},
        {"DETENIDA", false, true,
         QStringLiteral("La impresora DETENIDA está detenida: sin papel. El trabajo espera en su cola y se imprimirá cuando la impresora se reanude.")},
        {"RECHAZA", false, false, QStringLiteral("La impresora RECHAZA no acepta trabajos: fuera de servicio")},
        {"TICKETS", true, false, noRespondio},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.impresora) + (caso.cuelga ? " colgado" : ""));
        // The fixture's single printer is renamed to the case's queue.
        db.execute(QStringLiteral("UPDATE Impresora SET Nombre_Impresora='%1'").arg(QLatin1String(caso.impresora)));
        if (caso.cuelga)
            cups.hang();
        const int antes = impresiones();
        CtlTrabajos cola(db);
        const auto [trabajo, fallo] = cierraConCuenta(cola);
        EXPECT_EQ(impresiones(), antes + (caso.registrado ? 1 : 0));
        // A recorded job's notice, or an unrecorded job's failure, must match the case's message.
        EXPECT_EQ(caso.registrado ? cola.aviso() : fallo, caso.mensaje);
        // Unrecorded jobs are cancelled, so the next case starts with no pieces left over.
        if (!caso.registrado)
            cola.CancelarTrabajo(trabajo);
        EXPECT_FALSE(db.inTransaction());
    }
    // No case wrote a ticket file, since each one had a system queue.
    EXPECT_TRUE(archivos().isEmpty());
}

} // namespace
