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

// Takes group and other permissions off one file or folder of this user, through a descriptor
// of what stands there: a link is not followed, and a file with a second name (one that may lie
// outside the root) keeps its mode.
void takeOthersOff(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || info.st_uid != ::geteuid())
        return;
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        return;
    if (!(info.st_mode & (S_IRWXG | S_IRWXO)))
        return;
    const int fd = ::open(native.constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (S_ISDIR(info.st_mode) ? O_DIRECTORY : 0));
    if (fd < 0)
        return;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && opened.st_uid == ::geteuid() && (S_ISDIR(opened.st_mode) || (S_ISREG(opened.st_mode) && opened.st_nlink == 1)))
        ::fchmod(fd, opened.st_mode & ~(S_IRWXG | S_IRWXO) & 07777);
    ::close(fd);
}

// The data root as the installation names it, absolute and clean (a link is not resolved).
QString cleanRoot()
{
    return QDir::cleanPath(QFileInfo(dataRoot()).absoluteFilePath());
}

// The levels of path below the data root; false when path does not lie below it.
bool levelsBelowRoot(const QString& localPath, QStringList& levels)
{
    const QString path = QDir::cleanPath(QFileInfo(localPath).absoluteFilePath());
    const QString root = cleanRoot();
    const QString rootPrefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (!path.startsWith(rootPrefix))
        return false;
    levels = path.mid(rootPrefix.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return !levels.isEmpty();
}

// Opens the folder at levels[0..count) below the data root, one level at a time: none may be a
// link, anything but a folder, or another user's. Missing levels are made (0700) when create is
// set. Returns the descriptor, or -1 with errno: ELOOP, ENOTDIR, EPERM, or the system's.
int openLevels(const QStringList& levels, qsizetype count, bool create)
{
    const QString root = cleanRoot();
    if (create)
        QDir().mkpath(root);
    int folder = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return -1;
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray level = QFile::encodeName(levels.at(i));
        int next = ::openat(folder, level.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && create) {
            // Another process may make it meanwhile: then it is opened as any other level.
            if (::mkdirat(folder, level.constData(), 0700) == 0 || errno == EEXIST)
                next = ::openat(folder, level.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        int error = errno;
        struct stat info {};
        if (next < 0 && ::fstatat(folder, level.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0)
            error = S_ISLNK(info.st_mode) ? ELOOP : !S_ISDIR(info.st_mode) ? ENOTDIR : error;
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
    return folder;
}

// What stands at name in folder, as the rule takes it: 0 for a plain file of this user's with no
// other name, or for nothing at all; otherwise the errno openOwnFile sets.
int entryError(int folder, const QByteArray& name)
{
    struct stat info {};
    if (::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? 0 : errno;
    if (S_ISLNK(info.st_mode))
        return ELOOP;
    if (!S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? EISDIR : ENXIO;
    if (info.st_uid != ::geteuid())
        return EPERM;
    if (info.st_nlink > 1)
        return EMLINK;
    return 0;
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
    QStringList levels;
    int fd = -1;
    if (levelsBelowRoot(localPath, levels)) {
        const int folder = openLevels(levels, levels.size() - 1, false);
        if (folder < 0)
            return -1;
        fd = ::openat(folder, QFile::encodeName(levels.constLast()).constData(), flags | O_NONBLOCK, mode_t(mode));
        const int error = errno;
        ::close(folder);
        errno = error;
    } else {
        fd = ::open(QFile::encodeName(QFileInfo(localPath).absoluteFilePath()).constData(), flags | O_NONBLOCK, mode_t(mode));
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

int openOwnFolder(const QString& localPath, bool create)
{
    QStringList levels;
    if (levelsBelowRoot(localPath, levels))
        return openLevels(levels, levels.size(), create);
    const QString path = QDir::cleanPath(QFileInfo(localPath).absoluteFilePath());
    if (create)
        QDir().mkpath(path);
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int ownFileError(const QString& localPath)
{
    QStringList levels;
    if (!levelsBelowRoot(localPath, levels))
        return 0;
    const int folder = openLevels(levels, levels.size() - 1, false);
    if (folder < 0)
        return errno == ENOENT ? 0 : errno;
    const int error = entryError(folder, QFile::encodeName(levels.constLast()));
    ::close(folder);
    return error;
}

bool inDataRoot(const QString& localPath)
{
    QStringList levels;
    return levelsBelowRoot(localPath, levels) || QDir::cleanPath(QFileInfo(localPath).absoluteFilePath()) == cleanRoot();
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
    case ENOTDIR:
        return QStringLiteral("%1 (o una carpeta en su camino) no es una carpeta").arg(localPath);
    case EACCES:
        return QStringLiteral("%1: permiso denegado").arg(localPath);
    case ENOENT:
        return QStringLiteral("%1: no existe").arg(localPath);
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
