/*
 * Exercises CupsPrintSystem against three kinds of server: a socket that takes connections and
 * never replies, a path with no server at all, and a private CUPS with one accepting, one refusing
 * and one stopped queue. The checks cover what reach, printers, queue and submit report in each
 * case, and whether a landscape option reaches the server, read back over IPP. They also cover the
 * texts fateText and queueText build from those reports, and the options optionsOf draws from a
 * QPrinter. Every fixture test shares the temporary directory holding t.pdf, which
 * CupsPrint::SetUp writes before anything else runs.
 */
#include "platform/printsystem/cups_print_system.h"
#include "platform/printsystem/printer_options.h"
#include "tests/support/private_cups.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace printsystem;

namespace {

// A print server that takes connections and never answers them.
class SilentServer {
public:
    // Binds and listens on a Unix stream socket but never calls accept, so a client's connect
    // succeeds through the kernel's backlog and then waits for a reply that never comes.
    explicit SilentServer(const QString& path)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // The copy stops one byte short of sun_path, so the zero left by value-initialising
        // address always ends the name.
        std::memcpy(address.sun_path, name.constData(), size_t(qMin<qsizetype>(name.size(), sizeof address.sun_path - 1)));
        // The && chain runs bind only on a valid descriptor and listen only after bind succeeded;
        // any failure leaves m_listening false, which callers must check.
        m_listening = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
            && ::listen(m_fd, 4) == 0;
    }
    // Closes only a descriptor that socket actually returned; the socket file itself goes away
    // with the temporary directory.
    ~SilentServer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool listening() const { return m_listening; }

private:
    int m_fd = -1;
    bool m_listening = false;
};

class CupsPrint : public ::testing::Test {
protected:
    // A fatal assertion here stops the test body from running, so no test reaches submit without
    // t.pdf on disk.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile pdf(dir.filePath(QStringLiteral("t.pdf")));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n%%EOF\n");
    }
    QTemporaryDir dir;
};

TEST_F(CupsPrint, AServerThatNeverAnswersIsGivenUpOnAndSaidSo)
{
    const QString socket = dir.filePath(QStringLiteral("cups.sock"));
    SilentServer server(socket);
    ASSERT_TRUE(server.listening());
    CupsPrintSystem cups(socket, 300);
    // With the server silent, both the queue query and the submit give up with NoAnswer, and no
    // job number is handed out.
    EXPECT_EQ(cups.queue(QStringLiteral("TICKETS")).answer, QueueState::Answer::NoAnswer);
    const JobFate fate = cups.submit(QStringLiteral("TICKETS"), QStringLiteral("Ticket 1"), dir.filePath(QStringLiteral("t.pdf")), {});
    EXPECT_EQ(fate.fate, Fate::NoAnswer);
    EXPECT_EQ(fate.job, 0);
}

TEST_F(CupsPrint, NoServerMeansNoPrintSystemAndNoJob)
{
    // Nothing listens at this path, so the connection fails outright: the queue reports
    // NoPrintSystem, while submit reports Refused and must give a reason.
    CupsPrintSystem cups(dir.filePath(QStringLiteral("nadie.sock")), 300);
    EXPECT_EQ(cups.queue(QStringLiteral("TICKETS")).answer, QueueState::Answer::NoPrintSystem);
    const JobFate fate = cups.submit(QStringLiteral("TICKETS"), QStringLiteral("Ticket 1"), dir.filePath(QStringLiteral("t.pdf")), {});
    EXPECT_EQ(fate.fate, Fate::Refused);
    EXPECT_FALSE(fate.reason.isEmpty());
}

// A real print system with a queue of each kind.
class RealCups : public CupsPrint {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so t.pdf exists before the CUPS check can skip the test or
        // the queues are added.
        CupsPrint::SetUp();
        SKIP_WITHOUT_CUPS(cups);
        // Each failure streams cups.unavailable() so the log shows why the private server could
        // not take the queue.
        ASSERT_TRUE(cups.addQueue(QStringLiteral("ACEPTA"), PrivateCups::Queue::Accepting)) << cups.unavailable().toStdString();
        ASSERT_TRUE(cups.addQueue(QStringLiteral("RECHAZA"), PrivateCups::Queue::Refusing)) << cups.unavailable().toStdString();
        ASSERT_TRUE(cups.addQueue(QStringLiteral("DETENIDA"), PrivateCups::Queue::Stopped)) << cups.unavailable().toStdString();
    }
    // Every job sent through this helper has the same title, the fixture's PDF and no options, so
    // only the queue varies between cases.
    JobFate submit(CupsPrintSystem& system, const QString& queue)
    {
        return system.submit(queue, QStringLiteral("Ticket 1"), dir.filePath(QStringLiteral("t.pdf")), {});
    }
    PrivateCups cups;
};

TEST_F(RealCups, EachQueueAndEachJobIsToldApart)
{
    CupsPrintSystem system;  // the server CUPS_SERVER names, with the program's own wait
    EXPECT_EQ(system.reach(), Reach::Answers);
    PrinterList listed = system.printers();
    EXPECT_EQ(listed.reach, Reach::Answers);
    // Sorted before comparing, so the order in which the server lists queues does not matter.
    listed.names.sort();
    EXPECT_EQ(listed.names, (QStringList{QStringLiteral("ACEPTA"), QStringLiteral("DETENIDA"), QStringLiteral("RECHAZA")}));
    EXPECT_EQ(listed.defaultName, QString());
    // The third argument true is what makes BARRA the default, as the next check expects; before
    // it no queue is the default.
    ASSERT_TRUE(cups.addQueue(QStringLiteral("BARRA"), PrivateCups::Queue::Accepting, true));
    EXPECT_EQ(system.printers().defaultName, QStringLiteral("BARRA"));
    struct Case {
        QString queue;
        QueueState::Answer answer;
        bool accepting;
        bool stopped;
        Fate fate;
        QString reason;
    };
    // NINGUNA is never added, so it is Missing; an empty reason means that case does not check the
    // reason at all.
    const QList<Case> cases{
        {QStringLiteral("ACEPTA"), QueueState::Answer::Ready, true, false, Fate::Printed, QString()},
        {QStringLiteral("RECHAZA"), QueueState::Answer::Ready, false, false, Fate::Refused, QStringLiteral("fuera de servicio")},
        {QStringLiteral("DETENIDA"), QueueState::Answer::Ready, true, true, Fate::Held, QStringLiteral("sin papel")},
        {QStringLiteral("NINGUNA"), QueueState::Answer::Missing, true, false, Fate::Refused, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue.toStdString());
        const QueueState state = system.queue(c.queue);
        EXPECT_EQ(state.answer, c.answer);
        EXPECT_EQ(state.accepting, c.accepting);
        EXPECT_EQ(state.stopped, c.stopped);
        const JobFate fate = submit(system, c.queue);
        // A job the server took may still be on its way to /dev/null when the wait ends.
        EXPECT_TRUE(fate.fate == c.fate || (c.fate == Fate::Printed && fate.fate == Fate::Queued)) << int(fate.fate);
        // Every fate but Refused, Held included, must carry a positive job number.
        EXPECT_EQ(fate.job > 0, c.fate != Fate::Refused);
        if (!c.reason.isEmpty()) {
            EXPECT_TRUE(fate.reason.contains(c.reason)) << fate.reason.toStdString();
        }
    }
}

// The orientation chosen reaches the print system as it was chosen: a landscape job is a landscape
// one to it, a portrait job says nothing of landscape.
TEST_F(RealCups, ALandscapePrintOutIsALandscapeJob)
{
    CupsPrintSystem system;
    // Jobs go to the stopped queue DETENIDA so they stay on the server and their attributes can be
    // read back. The lambda returns "no job" without a job number, "none" when the job has no
    // landscape attribute, and otherwise that attribute's text.
    const auto landscapeOf = [&](QPageLayout::Orientation orientation) -> QString {
        const QPageLayout paper(QPageSize(QPageSize::Letter), orientation, QMarginsF());
        const JobFate fate = system.submit(QStringLiteral("DETENIDA"), QStringLiteral("Reporte"), dir.filePath(QStringLiteral("t.pdf")),
                                           optionsOf(paper));
        if (fate.job <= 0)
            return QStringLiteral("no job");
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(fate.job);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
        // cupsDoRequest frees request itself; only answer needs ippDelete below.
        ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        QString value = QStringLiteral("none");
        if (ipp_attribute_t* landscape = ippFindAttribute(answer, "landscape", IPP_TAG_ZERO)) {
            // ippAttributeString writes at most 64 bytes here, which is enough for a boolean's
            // text.
            char text[64];
            ippAttributeString(landscape, text, sizeof text);
            value = QString::fromLatin1(text);
        }
        ippDelete(answer);
        return value;
    };
    EXPECT_EQ(landscapeOf(QPageLayout::Landscape), QStringLiteral("true"));
    EXPECT_EQ(landscapeOf(QPageLayout::Portrait), QStringLiteral("none"));
}

TEST_F(RealCups, AStoppedServerIsGivenUpOnAndAGoneOneIsNone)
{
    // The order matters: hang leaves the server there but silent, so every call below reports
    // NoAnswer and printers lists nothing; end then removes it, and each call reports there is no
    // print system.
    CupsPrintSystem system(cups.socket(), 500);
    cups.hang();
    EXPECT_EQ(system.reach(), Reach::NoAnswer);
    EXPECT_EQ(system.queue(QStringLiteral("ACEPTA")).answer, QueueState::Answer::NoAnswer);
    EXPECT_EQ(submit(system, QStringLiteral("ACEPTA")).fate, Fate::NoAnswer);
    const PrinterList hung = system.printers();
    EXPECT_EQ(hung.reach, Reach::NoAnswer);
    EXPECT_TRUE(hung.names.isEmpty());

    cups.end();
    EXPECT_EQ(system.reach(), Reach::NoPrintSystem);
    EXPECT_EQ(system.printers().reach, Reach::NoPrintSystem);
    EXPECT_EQ(system.queue(QStringLiteral("ACEPTA")).answer, QueueState::Answer::NoPrintSystem);
    const JobFate fate = submit(system, QStringLiteral("ACEPTA"));
    EXPECT_EQ(fate.fate, Fate::Refused);
    // With no server at all, submit still answers Refused, and the reason names the missing print
    // system.
    EXPECT_EQ(fate.reason, QStringLiteral("no hay un sistema de impresión"));
}

TEST(PrintSystemTexts, EachFateThatDidNotSimplyPrintIsSaid)
{
    struct Case {
        Fate fate;
        QString reason;
        QString text;
    };
    // Printed and Queued give no text, whatever the reason; Held adds the reason only when there
    // is one. The NoAnswer text names 5 seconds and the queue even though its reason is empty.
    const QList<Case> cases{
        {Fate::Printed, QString(), QString()},
        {Fate::Queued, QStringLiteral("procesando"), QString()},
        {Fate::Held, QStringLiteral("sin papel"),
         QStringLiteral("La impresora CAJA está detenida: sin papel. El trabajo espera en su cola y se imprimirá cuando la impresora se reanude.")},
        {Fate::Held, QString(),
         QStringLiteral("La impresora CAJA está detenida. El trabajo espera en su cola y se imprimirá cuando la impresora se reanude.")},
        {Fate::Refused, QStringLiteral("sin papel"), QStringLiteral("La impresora CAJA no aceptó el trabajo: sin papel")},
        {Fate::NoAnswer, QString(),
         QStringLiteral("El sistema de impresión no respondió en 5 segundos: no se pudo imprimir en la impresora CAJA")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fateText(QStringLiteral("CAJA"), JobFate{c.fate, 1, c.reason}), c.text) << int(c.fate);

    // QueueState is built in the order answer, accepting, stopped, reason; only a queue that
    // refuses jobs gets a text, while a stopped queue that still accepts, and a missing one, get
    // none.
    QueueState rejecting{QueueState::Answer::Ready, false, false, QStringLiteral("sin papel")};
    EXPECT_EQ(queueText(QStringLiteral("CAJA"), rejecting), QStringLiteral("La impresora CAJA no acepta trabajos: sin papel"));
    QueueState stopped{QueueState::Answer::Ready, true, true, QStringLiteral("sin papel")};
    EXPECT_EQ(queueText(QStringLiteral("CAJA"), stopped), QString());
    EXPECT_TRUE(queueText(QStringLiteral("CAJA"), QueueState{QueueState::Answer::NoAnswer, true, false, QString()}).startsWith(QStringLiteral("El sistema de impresión no respondió")));
    EXPECT_EQ(queueText(QStringLiteral("CAJA"), QueueState{QueueState::Answer::Missing, true, false, QString()}), QString());
}

TEST(PrinterOptions, ThePageSetUpChosenGoesWithTheJob)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setCopyCount(2);
    printer.setCollateCopies(true);
    // Options holds name and value pairs, so has looks for one exact pair. A copy count of 2 gives
    // "copies" "2", and collation gives "Collate" "True".
    const Options options = optionsOf(printer);
    const auto has = [&](const char* name, const QByteArray& value) {
        return options.contains(qMakePair(QByteArray(name), value));
    };
    EXPECT_TRUE(has("media", "Letter"));
    EXPECT_TRUE(has("copies", "2"));
    EXPECT_TRUE(has("Collate", "True"));
    // No duplex is set on this printer, and the options still carry sides one-sided.
    EXPECT_TRUE(has("sides", "one-sided"));
    EXPECT_TRUE(has("landscape", "true"));
    // A printer set to PDF output is not treated as a system queue.
    EXPECT_FALSE(isSystemQueue(printer));
}

} // namespace
