/*
 * Plants hostile entries for tests and records what a folder holds, so a test can check that a run
 * left the folder unchanged. name and reason give each kind's wording, empty for a value outside
 * the enum. canPlant says whether plant can work before a test tries it. snapshot describes every
 * entry by its path and mode, plus a link's target or a file's content hash.
 */
#include "planted.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace planted {

const char* name(Kind kind)
{
    switch (kind) {
    case Kind::Link: return "a symbolic link";
    case Kind::HardLink: return "a hard link";
    case Kind::Foreign: return "another user's";
    }
    return "";
}

const char* reason(Kind kind)
{
    switch (kind) {
    case Kind::Link: return "es un enlace simbólico";
    case Kind::HardLink: return "tiene otro nombre";
    case Kind::Foreign: return "es de otro usuario";
    }
    return "";
}

bool canPlant(Kind kind)
{
    // Links need no privilege; a Foreign entry needs effective uid 0 so that chown can give it
    // away.
    return kind != Kind::Foreign || ::geteuid() == 0;
}

bool plant(Kind kind, const QString& path, const QString& outside, bool folder)
{
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Kind::Link:
        return ::symlink(QFile::encodeName(outside).constData(), native.constData()) == 0;
    case Kind::HardLink:
        return ::link(QFile::encodeName(outside).constData(), native.constData()) == 0;
    case Kind::Foreign:
        if (folder ? ::mkdir(native.constData(), 0777) != 0 : !QFile(path).open(QIODevice::WriteOnly))
            return false;
        // The mode is set with an explicit chmod because mkdir and open leave it reduced by the
        // umask, and chmod is not.
        return ::chmod(native.constData(), folder ? 0777 : 0666) == 0 && ::chown(native.constData(), 65534, 65534) == 0;
    }
    return false;
}

bool plantCopy(Kind kind, const QString& path, const QString& outside)
{
    if (kind != Kind::Foreign)
        return plant(kind, path, outside);
    // QFile::copy refuses a path that already exists, so the destination must be free.
    return QFile::copy(outside, path) && ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

QStringList snapshot(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // lstat describes a link itself rather than its target; the mode is written in octal, so a
        // 0644 file shows as 100644.
        struct stat info {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        QString entry = QDir(folder).relativeFilePath(path) + QStringLiteral(" %1").arg(info.st_mode, 0, 8);
        if (S_ISLNK(info.st_mode)) {
            entry += QStringLiteral(" -> ") + QFileInfo(path).symLinkTarget();
        } else if (S_ISREG(info.st_mode)) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                entry += QLatin1Char(' ') + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
        }
        entries << entry;
    }
    // The list is sorted so that it does not depend on the iteration order.
    entries.sort();
    return entries;
}

} // namespace planted
