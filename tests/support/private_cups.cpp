/*
 * Runs a private cupsd for one test and points this process's CUPS client at it. The constructor
 * finds the binaries in fixed system folders, lays out the temporary tree and configuration,
 * starts cupsd in the foreground and polls its Unix socket until it takes connections. Any failure
 * leaves the reason in m_unavailable and stops there. CUPS_SERVER is replaced only after success,
 * and the destructor stops cupsd before putting back the old value, or its absence. Queues are
 * made through run, which also records why a tool failed.
 */
#include "tests/support/private_cups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <cups/cups.h>

#include <csignal>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// findExecutable looks only in these folders, not in PATH.
const QStringList kSystemFolders{QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")};

QString program(const QString& name)
{
    return QStandardPaths::findExecutable(name, kSystemFolders);
}

bool write(const QString& path, const QString& text)
{
    QFile file(path);
    // Succeeds only when every UTF-8 byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// Whether something takes connections on the socket.
bool listening(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The path plus its terminating zero must fit in sun_path; the zero-initialised address
    // supplies that zero.
    if (size_t(name.size()) >= sizeof address.sun_path) {
        ::close(fd);
        return false;
    }
    memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

} // namespace

PrivateCups::PrivateCups()
{
    const QString cupsd = program(QStringLiteral("cupsd"));
    if (cupsd.isEmpty() || program(QStringLiteral("lpadmin")).isEmpty()) {
        m_unavailable = QStringLiteral("CUPS is not installed (cupsd, lpadmin): scripts/deps.sh installs it");
        return;
    }
    if (!m_dir.isValid()) {
        m_unavailable = QStringLiteral("no temporary folder for cupsd");
        return;
    }
    // The jobs run as cupsd's own user, which must reach the spool.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                            | QFileDevice::ExeOther);
    const QDir dir(m_dir.path());
    // cupsd's configuration names each of these folders, so they must exist before it starts.
    for (const char* folder : {"etc", "spool", "cache", "state", "tmp", "log"})
        dir.mkpath(QLatin1String(folder));
    const QString files = QStringLiteral(
                              "ServerRoot %1/etc\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                              "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                              "PageLog %1/log/page_log\nFileDevice Yes\nSystemGroup root\nSandboxing relaxed\n")
                              .arg(m_dir.path());
    // Nobody is asked who they are: every operation is open to whoever reaches the socket.
    const QString server = QStringLiteral(
                               "Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                               "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                               .arg(socket());
    if (!write(dir.filePath(QStringLiteral("etc/cups-files.conf")), files)
        || !write(dir.filePath(QStringLiteral("etc/cupsd.conf")), server)) {
        m_unavailable = QStringLiteral("cannot write cupsd's configuration");
        return;
    }
    // cupsd ends with the test, however the test ends.
    m_cupsd.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), dir.filePath(QStringLiteral("etc/cupsd.conf")),
                          QStringLiteral("-s"), dir.filePath(QStringLiteral("etc/cups-files.conf"))});
    // Two limits of 10 s each apply: one for the process to start, then one for the socket to
    // answer.
    if (!m_cupsd.waitForStarted(10000) || !waitUntilAnswering()) {
        m_unavailable = QStringLiteral("cupsd did not start: ") + QString::fromLocal8Bit(m_cupsd.readAll());
        // end also removes any socket left behind, so a failed start leaves no socket.
        end();
        return;
    }
    m_pointed = true;
    // A set-but-empty variable is told apart from an unset one, so the destructor can unset a
    // variable that was never there.
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_previousServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(socket()));
    cupsSetServer(nullptr);  // this thread's libcups reads CUPS_SERVER again
}

PrivateCups::~PrivateCups()
{
    // cupsd is stopped before CUPS_SERVER goes back; nothing is restored when the constructor
    // failed before pointing at the private server.
    end();
    if (!m_pointed)
        return;
    if (m_hadServer)
        qputenv("CUPS_SERVER", m_previousServer);
    else
        qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

QString PrivateCups::socket() const
{
    return m_dir.filePath(QStringLiteral("cups.sock"));
}

bool PrivateCups::waitUntilAnswering()
{
    const QDeadlineTimer deadline(10000);
    // Polls every 20 ms, and gives up at once if cupsd exits, since nothing will answer after
    // that.
    while (!deadline.hasExpired()) {
        if (m_cupsd.state() != QProcess::Running)
            return false;
        if (listening(socket()))
            return true;
        QThread::msleep(20);
    }
    return false;
}

bool PrivateCups::run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Every tool is aimed at this server with -h. A tool missing from the system folders gives an
    // empty program, which fails here like any other failure.
    process.start(program(tool), QStringList{QStringLiteral("-h"), socket()} + arguments);
    if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    // A failure also fills unavailable(), so SKIP_WITHOUT_CUPS then skips the test.
    m_unavailable = tool + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAll());
    return false;
}

bool PrivateCups::addQueue(const QString& name, Queue kind, bool isDefault)
{
    // -E enables the queue and lets it accept jobs; each later step runs only when the earlier
    // ones succeeded.
    if (!run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                         QStringLiteral("file:///dev/null")}))
        return false;
    if (isDefault && !run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name}))
        return false;
    switch (kind) {
    case Queue::Accepting:
        return true;
    case Queue::Refusing:
        return run(QStringLiteral("cupsreject"), {QStringLiteral("-r"), QStringLiteral("fuera de servicio"), name});
    case Queue::Stopped:
        return run(QStringLiteral("cupsdisable"), {QStringLiteral("-r"), QStringLiteral("sin papel"), name});
    }
    return false;
}

void PrivateCups::hang()
{
    // Only a running cupsd is signalled; while stopped by SIGSTOP it keeps its socket open but
    // answers nothing.
    if (m_cupsd.state() == QProcess::Running)
        ::kill(pid_t(m_cupsd.processId()), SIGSTOP);
}

void PrivateCups::resume()
{
    if (m_cupsd.state() == QProcess::Running)
        ::kill(pid_t(m_cupsd.processId()), SIGCONT);
}

void PrivateCups::end()
{
    // Also covers a cupsd that is still starting; it is continued before the kill, then awaited
    // for up to 10 s.
    if (m_cupsd.state() != QProcess::NotRunning) {
        resume();
        m_cupsd.kill();
        m_cupsd.waitForFinished(10000);
    }
    QFile::remove(socket());
}
