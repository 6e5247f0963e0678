#include "platform/paths/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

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

} // namespace

void keepPrivate()
{
    ::umask(S_IRWXG | S_IRWXO);
    // The data root may be a link to where the data lives (another disk, a mount): the folder it
    // leads to is the one to close. Links inside it are never followed.
    const QString root = QFileInfo(dataRoot()).canonicalFilePath();
    if (root.isEmpty())
        return;
    // A data root set to the home folder (or above it) is the user's to arrange, not the program's.
    const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    if (home == root || home.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/')))
        return;
    // Only the root and what lies directly in it: closed to others, the root keeps everything
    // below it to this user, and what the program writes there is private when it is written
    // (the umask above, or a mode of its own). Walking the ticket files, which accumulate for
    // ever, would make every start slower.
    takeOthersOff(root);
    const QString shares = QFileInfo(sharesRoot()).canonicalFilePath();
    const QDir folder(root);
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort)) {
        const QString path = folder.filePath(name);
        if (path != shares)
            takeOthersOff(path);
    }
}

QString dataRoot()
{
    const QString fromEnv = qEnvironmentVariable("ZORVA_DATA");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share/zorva"));
}

QString sharesRoot()
{
    const QString fromEnv = qEnvironmentVariable("ZORVA_SHARES");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    return dataRoot() + QStringLiteral("/shares");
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

QString loginName()
{
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace paths
