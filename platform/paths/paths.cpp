#include "platform/paths/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QtGlobal>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace paths {

namespace {

// rest lies under root whatever it holds: a ".." never climbs above root.
QString cleanJoin(const QString& root, QString rest)
{
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool trailing = rest.endsWith(QLatin1Char('/'));
    QStringList kept;
    for (const QString& part : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("..")) {
            if (!kept.isEmpty())
                kept.removeLast();
        }
        else if (part != QLatin1String("."))
            kept << part;
    }
    QString joined = kept.isEmpty() ? root : QDir::cleanPath(root + QLatin1Char('/') + kept.join(QLatin1Char('/')));
    if (trailing && !joined.endsWith(QLatin1Char('/')))
        joined += QLatin1Char('/');
    return joined;
}

// Takes group and other permissions off one file or folder of this user; a link is not followed.
void takeOthersOff(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || info.st_uid != ::geteuid())
        return;
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        return;
    if (info.st_mode & (S_IRWXG | S_IRWXO))
        ::chmod(native.constData(), info.st_mode & ~(S_IRWXG | S_IRWXO) & 07777);
}

// The program's own log beside it is named after the program.
bool isProgramLog(const QString& name)
{
    if (!name.endsWith(QLatin1String(".log")))
        return false;
    const QString stem = name.chopped(4);
    return stem == QLatin1String("zorva_servidor")
           || (QCoreApplication::instance() && stem == QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

// A folder where the end of day keeps a terminal's copies: it holds the terminal's database or a
// kept copy of it.
bool isTerminalFolder(const QString& path)
{
    const QDir folder(path);
    return !folder.entryList({QStringLiteral("Zorva_Terminal*.mdb")}, QDir::Files | QDir::Hidden | QDir::System,
                             QDir::NoSort)
                .isEmpty();
}

enum class Entry { Ours, Neutral, Foreign };

// What one entry of the data root is: the program's own (closed to others), a central database
// of another run (neither closed nor in the way of closing the root), or somebody else's.
Entry kindOf(const QFileInfo& info, const QString& databaseName)
{
    static const QSet<QString> files{
        QStringLiteral("claves.ini"),          QStringLiteral("Plantilla.mdb"),
        QStringLiteral("Plantilla.mdb-journal"), QStringLiteral("Plantilla.mdb.nuevo"),
        QStringLiteral("Plantilla.mdb.nuevo-journal"), QStringLiteral("Zorva_Terminal.mdb"),
        QStringLiteral("Zorva_Terminal.mdb-journal"), QStringLiteral("cola_impresion.lock"),
        QStringLiteral("fin_dia.lock"),        QStringLiteral("ZORVA.log")};
    static const QSet<QString> folders{QStringLiteral("plimo"), QStringLiteral("tickets")};
    // A database's backups before an upgrade, and the lock of its end of day; the template and a
    // backup while they are built, under a name of their builder's.
    static const QRegularExpression companions(QStringLiteral(
        "(\\.db(\\.v\\d+\\.bak(\\.nuevo)?|\\.fin_dia\\.lock)|(^Plantilla\\.mdb|\\.db\\.v\\d+\\.bak)\\.\\d+-[0-9a-f]+\\.nuevo(-journal)?)$"));
    static const QRegularExpression databases(QStringLiteral("\\.db(-wal|-shm|-journal)?$"));
    const QString name = info.fileName();
    if (info.isSymLink())
        return Entry::Foreign;
    // Whatever another user owns is his, whatever its name: closing the root would shut him out.
    if (info.ownerId() != ::geteuid())
        return Entry::Foreign;
    if (info.isDir())
        return folders.contains(name) || isTerminalFolder(info.filePath()) ? Entry::Ours : Entry::Foreign;
    if (!info.isFile())
        return Entry::Foreign;
    if (files.contains(name) || companions.match(name).hasMatch())
        return Entry::Ours;
    // Temporary names of the key file and of a terminal database's copy, left by a killed run.
    if (name.startsWith(QLatin1String(".claves-")) || name.startsWith(QLatin1String(".Zorva_Terminal.mdb.")))
        return Entry::Ours;
    if (!databaseName.isEmpty()
        && (name == databaseName || name == databaseName + QLatin1String("-wal") || name == databaseName + QLatin1String("-shm")
            || name == databaseName + QLatin1String("-journal") || name == databaseName + QLatin1String(".nuevo")))
        return Entry::Ours;
    if (isProgramLog(name))
        return Entry::Ours;
    return databases.match(name).hasMatch() ? Entry::Neutral : Entry::Foreign;
}

} // namespace

void privateFromNowOn()
{
    ::umask(S_IRWXG | S_IRWXO);
}

void keepPrivate(const QString& database)
{
    // The data root may be a link to where the data lives (another disk, a mount): the folder it
    // leads to is the one to close. Links inside it are never followed.
    const QString root = QFileInfo(dataRoot()).canonicalFilePath();
    if (root.isEmpty())
        return;
    // A data root set to the home folder (or above it) is the user's to arrange, not the program's.
    const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    if (home == root || home.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/')))
        return;
    // The run's database counts as the program's only when it lies in the root itself.
    const QFileInfo databaseInfo(database);
    const QString databaseName = !database.isEmpty() && QFileInfo(databaseInfo.absolutePath()).canonicalFilePath() == root
                                     ? databaseInfo.fileName()
                                     : QString();
    // Only what lies directly in the root: a folder of the program's, closed, keeps everything
    // below it to this user, and what the program writes is private when it is written (the
    // umask, or a mode of its own). Walking the ticket files, which accumulate for ever, would
    // make every start slower. Another service's entries in a shared root are never touched.
    const QString shares = QFileInfo(sharesRoot()).canonicalFilePath();
    const QDir folder(root);
    bool ours = false;
    bool foreign = false;
    for (const QFileInfo& info : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                      QDir::NoSort)) {
        if (info.absoluteFilePath() == shares)
            continue;
        switch (kindOf(info, databaseName)) {
        case Entry::Ours:
            ours = true;
            takeOthersOff(info.absoluteFilePath());
            break;
        case Entry::Neutral:
            break;
        case Entry::Foreign:
            foreign = true;
            break;
        }
    }
    // The root itself only when it is the program's alone: closing a root that other services
    // share would shut them out.
    if (ours && !foreign)
        takeOthersOff(root);
}

QString dataRoot()
{
    const QString fromEnv = qEnvironmentVariable("ZORVA_DATA");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(QDir(fromEnv).absolutePath());
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share/zorva"));
}

QString sharesRoot()
{
    const QString fromEnv = qEnvironmentVariable("ZORVA_SHARES");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(QDir(fromEnv).absolutePath());
    return dataRoot() + QStringLiteral("/shares");
}

void anchorRoots()
{
    for (const char* name : {"ZORVA_DATA", "ZORVA_SHARES"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            qputenv(name, QFile::encodeName(QDir::cleanPath(QDir(value).absolutePath())));
    }
}

QString appFolder()
{
    return dataRoot();
}

QString toLocal(const QString& systemPath)
{
    const QString p = systemPath;
    if (p.startsWith(QStringLiteral("\\\\")) || p.startsWith(QStringLiteral("//")))
        return cleanJoin(sharesRoot(), p.mid(2));
    if (p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter()) {
        const QChar drive = p.at(0).toUpper();
        const QString root = drive == QLatin1Char('C') ? dataRoot() : dataRoot() + QLatin1Char('/') + drive;
        return cleanJoin(root, p.mid(2));
    }
    if (p.startsWith(QLatin1Char('\\')))
        return cleanJoin(dataRoot(), p);
    if (p.startsWith(QLatin1Char('/')))
        return p;
    return cleanJoin(appFolder(), p);
}

int openOwnFile(const QString& localPath, int flags, unsigned mode)
{
    flags |= O_NOFOLLOW | O_CLOEXEC;
    const QString path = QDir::cleanPath(QFileInfo(localPath).absoluteFilePath());
    const QString root = QDir::cleanPath(QFileInfo(dataRoot()).absoluteFilePath());
    const QString rootPrefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    int fd = -1;
    if (path.startsWith(rootPrefix)) {
        // From the data root down, one level at a time: none of the folders may be a link or
        // another user's.
        int folder = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0)
            return -1;
        const QStringList levels = path.mid(rootPrefix.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i + 1 < levels.size(); ++i) {
            const QByteArray level = QFile::encodeName(levels.at(i));
            const int next = ::openat(folder, level.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            int error = errno;
            struct stat info {};
            if (next < 0 && ::fstatat(folder, level.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
                error = ELOOP;
            ::close(folder);
            if (next < 0) {
                errno = error;
                return -1;
            }
            if (::fstat(next, &info) != 0 || info.st_uid != ::geteuid()) {
                ::close(next);
                errno = EPERM;
                return -1;
            }
            folder = next;
        }
        fd = ::openat(folder, QFile::encodeName(levels.value(levels.size() - 1)).constData(), flags | O_NONBLOCK, mode_t(mode));
        const int error = errno;
        ::close(folder);
        errno = error;
    } else {
        fd = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK, mode_t(mode));
    }
    if (fd < 0)
        return -1;
    struct stat info {};
    int refusal = 0;
    if (::fstat(fd, &info) != 0)
        refusal = errno;
    else if (!S_ISREG(info.st_mode))
        refusal = S_ISDIR(info.st_mode) ? EISDIR : ENXIO;
    else if (info.st_uid != ::geteuid())
        refusal = EPERM;
    else if (info.st_nlink > 1)
        refusal = EMLINK;
    if (refusal != 0) {
        ::close(fd);
        errno = refusal;
        return -1;
    }
    // Opened without waiting (a FIFO in the file's place would block); the file itself is plain.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

QString ownFileFailure(const QString& localPath, int error)
{
    switch (error) {
    case ELOOP:
        return QStringLiteral("%1 (o una carpeta en su camino) es un enlace simbólico y no se sigue").arg(localPath);
    case EPERM:
        return QStringLiteral("%1 (o una carpeta en su camino) es de otro usuario").arg(localPath);
    case EMLINK:
        return QStringLiteral("%1 tiene otro nombre (un enlace) y no se escribe").arg(localPath);
    case EISDIR:
    case ENXIO:
        return QStringLiteral("%1 no es un archivo").arg(localPath);
    default:
        return QStringLiteral("%1: %2").arg(localPath, QString::fromLocal8Bit(::strerror(error)));
    }
}

QString loginName()
{
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace paths
