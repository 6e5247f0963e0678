/*
 * Names the temporary files that a file is built under and removes those left by processes that
 * died. buildingName puts the pid first after the target's name, so removeAbandonedBuildings can
 * read it back and test that process.
 */
#include "schema/building_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace schema {

QString buildingName(const QString& path)
{
    // Example: "ventas.db.4120-9f3a2c.nuevo", pid in decimal, random number in hex.
    return path + QStringLiteral(".%1-%2.nuevo")
                      .arg(::getpid())
                      .arg(QRandomGenerator::system()->generate(), 0, 16);
}

void removeAbandonedBuildings(const QString& path)
{
    const QFileInfo target(path);
    const QDir folder = target.dir();
    const QString prefix = target.fileName() + QLatin1Char('.');
    // The journal SQLite keeps beside a file it builds outlives a killed builder too.
    for (const QString& name : folder.entryList({prefix + QStringLiteral("*-*.nuevo"), prefix + QStringLiteral("*-*.nuevo-journal")},
                                                QDir::Files | QDir::Hidden)) {
        bool ok = false;
        // For "ventas.db.4120-9f3a2c.nuevo" this reads "4120".
        const qint64 pid = name.mid(prefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
        if (!ok || pid <= 0)
            continue;
        // Signal 0 only tests the process; ESRCH means none exists, while EPERM means it runs
        // under another user, so its file stays.
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QFile::remove(folder.filePath(name));
    }
}

} // namespace schema
