/*
 * Stores tickets as PDF files in a folder for each database under the data root. The folders are
 * opened as the program's own and closed to other users. store opens the folder chain and the
 * written PDF, then tries the names job.pdf, job-2.pdf and so on up to kMaxCopies. Each name is
 * created exclusively, filled and synced, and the source is removed only after the copy is closed.
 * On failure store returns an empty string and writes the reason to why.
 */
#include "platform/printqueue/ticket_files.h"

#include "platform/paths/paths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ticketfiles {

namespace {

// The number of names tried for one job before store gives up.
constexpr int kMaxCopies = 1000;

// A descriptor closed on every way out.
class Descriptor {
public:
    // Takes ownership of the descriptor; a negative value means there is nothing to close.
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

bool fail(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return false;
}

// The ticket folder and the folder of all tickets above it, opened under the data root's rule and
// closed to others: the tickets show what each table bought.
int openPrivateFolder(const QString& path, QString* why)
{
    // Opens the parent folder (tickets) first and then the folder itself, setting each to
    // owner-only access. Only the last descriptor stays open and is returned.
    for (const QString& level : {QFileInfo(path).absolutePath(), path}) {
        const int fd = paths::openOwnFolder(level, true);
        if (fd < 0) {
            fail(why, paths::ownFileFailure(level, errno));
            return -1;
        }
        ::fchmod(fd, S_IRWXU);
        if (level == path)
            return fd;
        ::close(fd);
    }
    return -1;
}

bool copyAll(int from, int to)
{
    // Copies in 64 KiB blocks until end of file and retries interrupted calls. A partial write
    // goes on from where it stopped. The result is true only at a clean end of file.
    char block[1 << 16];
    for (;;) {
        const ssize_t n = ::read(from, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, block + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            done += w;
        }
    }
}

} // namespace

QString folder(const adodb::Connection& conexion)
{
    // The folder is named after the database file's base name, so /x/ventas.db gives ventas; an
    // empty name gives sin_base.
    const QString base = QFileInfo(conexion.filePath()).completeBaseName();
    return QDir(paths::dataRoot()).filePath(QStringLiteral("tickets/") + (base.isEmpty() ? QStringLiteral("sin_base") : base));
}

QString store(const QString& written, const adodb::Connection& conexion, qint32 trabajo, QString* why)
{
    const QString destination = folder(conexion);
    const Descriptor dir(openPrivateFolder(destination, why));
    if (dir.fd() < 0)
        return QString();
    const Descriptor source(::open(QFile::encodeName(written).constData(), O_RDONLY | O_CLOEXEC));
    if (source.fd() < 0) {
        fail(why, QString::fromLocal8Bit(std::strerror(errno)));
        return QString();
    }
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        const QString name = copy == 1 ? QStringLiteral("%1.pdf").arg(trabajo) : QStringLiteral("%1-%2.pdf").arg(trabajo).arg(copy);
        const QByteArray native = QFile::encodeName(name);
        // A new file or none: whatever stands at the name (a ticket kept before, a link) is passed by.
        const int fd = ::openat(dir.fd(), native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            fail(why, paths::ownFileFailure(QDir(destination).filePath(name), errno));
            return QString();
        }
        const bool copied = copyAll(source.fd(), fd) && ::fsync(fd) == 0;
        // errno is saved here because close may overwrite it.
        const int error = errno;
        // A failed copy or close removes the partial file, so no incomplete ticket keeps the name.
        if (::close(fd) != 0 || !copied) {
            ::unlinkat(dir.fd(), native.constData(), 0);
            fail(why, paths::ownFileFailure(QDir(destination).filePath(name), copied ? errno : error));
            return QString();
        }
        // The source is removed only after the copy is synced and closed.
        QFile::remove(written);
        return QDir(destination).filePath(name);
    }
    fail(why, QStringLiteral("ya hay %1 copias de ese ticket").arg(kMaxCopies));
    return QString();
}

} // namespace ticketfiles
