/*
 * Talks to CUPS over IPP with a bound on every network wait. A Conversation opens one HTTP
 * connection with a deadline. Its timeout callback gives up on any wait past that deadline and
 * records the timeout, which every caller checks. submit connects, sends the PDF in one Print-Job
 * request, then polls the job every kPollMs until it completes, is refused or held, or time runs
 * out. queue asks for the printer's attributes on the caller's thread. reach and printers run on a
 * detached thread, so that even a hung name lookup returns by the wait.
 */
#include "platform/printsystem/cups_print_system.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <cups/cups.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace printsystem {

namespace {

// The pause between two questions about a job's state in follow.
constexpr int kPollMs = 100;

// Never ask anybody for a password on a terminal: a server that wants one refuses the job.
const char* noPassword(const char*, http_t*, const char*, const char*, void*)
{
    return nullptr;
}

// One connection to the server; every wait on it ends when the deadline has passed.
class Conversation {
public:
    // The deadline starts here and covers the connect step and every request made later on this
    // connection.
    Conversation(const QString& server, int waitMs) : m_deadline(waitMs)
    {
        cupsSetPasswordCB2(noPassword, nullptr);
        const QByteArray host = server.isEmpty() ? QByteArray(cupsServer()) : QFile::encodeName(server);
        int cancel = 0;
        errno = 0;
        // The connect step gets whatever remains of the deadline, but at least 1 ms.
        m_http = httpConnect2(host.constData(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              int(qMax<qint64>(1, m_deadline.remainingTime())), &cancel);
        if (!m_http) {
            // A failed connection counts as a timeout only when the connect step timed out or the
            // deadline passed. Otherwise callers report that there is no print system.
            m_timedOut = errno == ETIMEDOUT || m_deadline.hasExpired();
            return;
        }
        // While waiting on this connection the library calls stillWaiting every quarter second;
        // returning 0 abandons the wait.
        httpSetTimeout(m_http, 0.25, &Conversation::stillWaiting, this);
    }
    ~Conversation()
    {
        if (m_http)
            httpClose(m_http);
    }
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    http_t* http() const { return m_http; }
    bool timedOut() const { return m_timedOut; }
    // True only when more than ms remain, so that follow never sleeps past the deadline.
    bool hasTimeFor(int ms) const { return m_deadline.remainingTime() > ms; }

private:
    static int stillWaiting(http_t*, void* self)
    {
        auto* conversation = static_cast<Conversation*>(self);
        if (!conversation->m_deadline.hasExpired())
            return 1;
        conversation->m_timedOut = true;
        return 0;
    }

    QDeadlineTimer m_deadline;
    http_t* m_http = nullptr;
    bool m_timedOut = false;
};

QByteArray printerUri(const QString& queue)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.toUtf8().constData());
    return QByteArray(uri);
}

QString text(ipp_t* response, const char* name)
{
    // Reads the first value of the attribute under any tag; it is empty when the attribute is
    // missing.
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    return attribute ? QString::fromUtf8(ippGetString(attribute, 0, nullptr)) : QString();
}

// The state reasons a manager is likely to meet, in words; others are shown as the server names them.
QString reasonText(QString keyword)
{
    // Strips the severity suffix before the lookup, so media-empty-error becomes media-empty and
    // then sin papel.
    for (const char* suffix : {"-error", "-warning", "-report"})
        if (keyword.endsWith(QLatin1String(suffix)))
            keyword.chop(int(qstrlen(suffix)));
    static const QList<QPair<QLatin1String, QString>> words{
        {QLatin1String("media-empty"), QStringLiteral("sin papel")},
        {QLatin1String("media-needed"), QStringLiteral("sin papel")},
        {QLatin1String("media-jam"), QStringLiteral("papel atascado")},
        {QLatin1String("paused"), QStringLiteral("en pausa")},
        {QLatin1String("printer-stopped"), QStringLiteral("detenida")},
        {QLatin1String("offline"), QStringLiteral("fuera de línea")},
        {QLatin1String("resources-are-not-ready"), QStringLiteral("la impresora no está lista")},
        {QLatin1String("cover-open"), QStringLiteral("tapa abierta")},
        {QLatin1String("door-open"), QStringLiteral("tapa abierta")},
        {QLatin1String("marker-supply-empty"), QStringLiteral("sin tinta")},
        {QLatin1String("toner-empty"), QStringLiteral("sin tóner")},
    };
    for (const auto& [name, text] : words)
        if (keyword == name)
            return text;
    return keyword;
}

QStringList keywords(ipp_t* response, const char* name)
{
    QStringList out;
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_KEYWORD);
    for (int i = 0; attribute && i < ippGetCount(attribute); ++i) {
        const QString word = QString::fromUtf8(ippGetString(attribute, i, nullptr));
        // The value none is dropped, so a printer with no reasons gives an empty list.
        if (word != QLatin1String("none"))
            out << word;
    }
    return out;
}

// The message, else the reasons: what the server says about a printer or a job.
QString said(const QString& message, const QStringList& reasons)
{
    if (!message.trimmed().isEmpty())
        return message.trimmed();
    QStringList words;
    // Reasons are deduplicated after translation, so media-empty and media-needed together give
    // sin papel once.
    for (const QString& reason : reasons)
        if (!words.contains(reasonText(reason)))
            words << reasonText(reason);
    return words.join(QStringLiteral(", "));
}

// One request with its wanted attributes; null when the server refused it or did not answer.
ipp_t* ask(Conversation& conversation, ipp_t* request, const QList<const char*>& wanted)
{
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(wanted.size()), nullptr,
                  wanted.constData());
    ipp_t* response = cupsDoRequest(conversation.http(), request, "/");
    // Statuses above IPP_STATUS_OK_EVENTS_COMPLETE are errors; the response is deleted and the
    // caller gets null.
    if (response && ippGetStatusCode(response) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        ippDelete(response);
        return nullptr;
    }
    return response;
}

QueueState askQueue(Conversation& conversation, const QString& name)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(name).constData());
    ipp_t* response = ask(conversation, request,
                          {"printer-state", "printer-is-accepting-jobs", "printer-state-message", "printer-state-reasons"});
    QueueState state;
    // Once the deadline has passed, any response is discarded and the queue is reported as not
    // answering.
    if (conversation.timedOut()) {
        ippDelete(response);
        state.answer = QueueState::Answer::NoAnswer;
        return state;
    }
    if (!response) {
        // Any other refusal is the job's to meet: the queue is asked again when it is handed over.
        state.answer = cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND ? QueueState::Answer::Missing
                                                                     : QueueState::Answer::Ready;
        return state;
    }
    state.answer = QueueState::Answer::Ready;
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        state.accepting = ippGetBoolean(a, 0);
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
        state.stopped = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
    state.message = said(text(response, "printer-state-message"), keywords(response, "printer-state-reasons"));
    ippDelete(response);
    return state;
}

struct JobState {
    // answered stays false when the job question got no usable response; state stays 0 when the
    // server sent no job-state.
    bool answered = false;
    int state = 0;
    QStringList reasons;
    QString message;
};

JobState askJob(Conversation& conversation, const QString& queue, int job)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(queue).constData());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ipp_t* response = ask(conversation, request, {"job-state", "job-state-reasons", "job-printer-state-message"});
    JobState out;
    if (!response)
        return out;
    out.answered = true;
    if (ipp_attribute_t* a = ippFindAttribute(response, "job-state", IPP_TAG_ENUM))
        out.state = ippGetInteger(a, 0);
    out.reasons = keywords(response, "job-state-reasons");
    out.message = text(response, "job-printer-state-message");
    ippDelete(response);
    return out;
}

// A pending job that the server keeps back: its printer is stopped, or it could not be sent and
// waits to be tried again.
bool keptBack(const JobState& job)
{
    // Reasons by which a pending job counts as held back instead of merely waiting its turn.
    static const QStringList words{QStringLiteral("printer-stopped"), QStringLiteral("resources-are-not-ready"),
                                   QStringLiteral("job-hold-until-specified")};
    for (const QString& reason : job.reasons)
        if (words.contains(reason))
            return true;
    return false;
}

// Follows an accepted job until it is done, refused or held, or until the wait ends.
JobFate follow(Conversation& conversation, const QString& queue, int job)
{
    // Starts as Queued, which is returned unchanged when the server stops answering about the job
    // or the time runs out.
    JobFate fate{Fate::Queued, job, QString()};
    while (true) {
        const JobState state = askJob(conversation, queue, job);
        if (!state.answered)
            return fate;  // accepted; what became of it the server no longer says
        fate.reason = said(state.message, state.reasons);
        switch (state.state) {
        case IPP_JSTATE_COMPLETED:
            // A completed job carries no reason, even if earlier polls recorded one.
            return {Fate::Printed, job, QString()};
        case IPP_JSTATE_CANCELED:
        case IPP_JSTATE_ABORTED:
            fate.fate = Fate::Refused;
            return fate;
        case IPP_JSTATE_HELD:
        case IPP_JSTATE_STOPPED:
            fate.fate = Fate::Held;
            return fate;
        default:
            break;
        }
        // For a pending job the printer is asked as well. A stopped printer or a held-back reason
        // makes the job Held, and the printer's message is preferred over the job's.
        if (state.state == IPP_JSTATE_PENDING) {
            const QueueState printer = askQueue(conversation, queue);
            if (printer.stopped || keptBack(state)) {
                fate.fate = Fate::Held;
                if (!printer.message.isEmpty())
                    fate.reason = printer.message;
                return fate;
            }
        }
        // Sleeps again only when more than one poll interval remains; otherwise the job is left
        // Queued with its last reason.
        if (!conversation.hasTimeFor(kPollMs))
            return fate;
        QThread::msleep(kPollMs);
    }
}

// Hands the file over in one Print-Job request on the conversation's connection (the library's
// own printing calls open further connections that wait for minutes); the new job's id, or 0.
int printJob(Conversation& conversation, const QString& queue, const QString& title, const QString& pdfFile,
             const Options& options)
{
    ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(queue).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, "application/pdf");
    cups_option_t* cupsOptions = nullptr;
    int count = 0;
    for (const auto& [name, value] : options)
        count = cupsAddOption(name.constData(), value.constData(), count, &cupsOptions);
    // Each call encodes only the options that belong to its group, so each option lands in the
    // operation or the job group as it should.
    cupsEncodeOptions2(request, count, cupsOptions, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, count, cupsOptions, IPP_TAG_JOB);
    cupsFreeOptions(count, cupsOptions);
    const QByteArray resource = QByteArrayLiteral("/printers/") + queue.toUtf8();
    ipp_t* response = cupsDoFileRequest(conversation.http(), request, resource.constData(),
                                        QFile::encodeName(pdfFile).constData());
    int job = 0;
    // The job id is taken only from a successful response; it is 0 otherwise.
    if (response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE)
        if (ipp_attribute_t* a = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER))
            job = ippGetInteger(a, 0);
    ippDelete(response);
    return job;
}

// One question every print server answers, whatever printers it has.
Reach askServer(const QString& server, int waitMs)
{
    Conversation conversation(server, waitMs);
    if (!conversation.http())
        return conversation.timedOut() ? Reach::NoAnswer : Reach::NoPrintSystem;
    // The default printer is asked only to see whether the server answers; the result is dropped.
    // Even an error reply counts as Answers unless the deadline passed.
    ippDelete(ask(conversation, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), {"printer-name"}));
    return conversation.timedOut() ? Reach::NoAnswer : Reach::Answers;
}

// The print system's queues and its default, within the conversation's wait.
PrinterList listPrinters(const QString& server, int waitMs)
{
    PrinterList list;
    Conversation conversation(server, waitMs);
    if (!conversation.http()) {
        list.reach = conversation.timedOut() ? Reach::NoAnswer : Reach::NoPrintSystem;
        return list;
    }
    ipp_t* response = ask(conversation, ippNewRequest(IPP_OP_CUPS_GET_PRINTERS), {"printer-name"});
    for (ipp_attribute_t* a = ippFindAttribute(response, "printer-name", IPP_TAG_NAME); a;
         a = ippFindNextAttribute(response, "printer-name", IPP_TAG_NAME))
        list.names << QString::fromUtf8(ippGetString(a, 0, nullptr));
    ippDelete(response);
    if (!conversation.timedOut()) {
        ipp_t* preferred = ask(conversation, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), {"printer-name"});
        list.defaultName = text(preferred, "printer-name");
        ippDelete(preferred);
    }
    // A timeout at any step drops the names already read and returns an empty list marked
    // NoAnswer.
    if (conversation.timedOut())
        return PrinterList{Reach::NoAnswer, {}, {}};
    list.reach = Reach::Answers;
    return list;
}

// Runs the question on a thread of its own, so that not even a name the resolver never answers
// holds the caller past the wait; a late answer is dropped with the thread.
template <typename Answer, typename Question>
Answer within(int waitMs, Answer noAnswer, Question question)
{
    // The promise is shared so that the detached thread can still set its value after this call
    // has returned.
    auto answer = std::make_shared<std::promise<Answer>>();
    std::future<Answer> answered = answer->get_future();
    std::thread([answer, question = std::move(question)] { answer->set_value(question()); }).detach();
    // On timeout the thread keeps running its own Conversation with the same wait, and its answer
    // is ignored.
    if (answered.wait_for(std::chrono::milliseconds(waitMs)) != std::future_status::ready)
        return noAnswer;
    return answered.get();
}

} // namespace

Reach CupsPrintSystem::reach()
{
    return within(m_waitMs, Reach::NoAnswer, [server = m_server, waitMs = m_waitMs] { return askServer(server, waitMs); });
}

PrinterList CupsPrintSystem::printers()
{
    return within(m_waitMs, PrinterList{Reach::NoAnswer, {}, {}},
                  [server = m_server, waitMs = m_waitMs] { return listPrinters(server, waitMs); });
}

QueueState CupsPrintSystem::queue(const QString& name)
{
    // Unlike reach and printers, this runs on the caller's thread, within the conversation's own
    // deadline.
    Conversation conversation(m_server, m_waitMs);
    if (!conversation.http()) {
        QueueState state;
        state.answer = conversation.timedOut() ? QueueState::Answer::NoAnswer : QueueState::Answer::NoPrintSystem;
        return state;
    }
    return askQueue(conversation, name);
}

JobFate CupsPrintSystem::submit(const QString& queue, const QString& title, const QString& pdfFile,
                                const Options& options)
{
    Conversation conversation(m_server, m_waitMs);
    // No connection means NoAnswer when it timed out, otherwise Refused with the text that there
    // is no print system.
    if (!conversation.http())
        return {conversation.timedOut() ? Fate::NoAnswer : Fate::Refused, 0,
                conversation.timedOut() ? QString() : QStringLiteral("no hay un sistema de impresión")};
    const int job = printJob(conversation, queue, title, pdfFile, options);
    if (conversation.timedOut())
        return {Fate::NoAnswer, job, QString()};
    // The library's last error is read before askQueue, because that request replaces it. The
    // queue's message is preferred when it has one.
    if (job == 0) {
        const QString error = QString::fromUtf8(cupsLastErrorString());
        const QueueState state = askQueue(conversation, queue);
        return {Fate::Refused, 0, state.message.isEmpty() ? error : state.message};
    }
    return follow(conversation, queue, job);
}

} // namespace printsystem
