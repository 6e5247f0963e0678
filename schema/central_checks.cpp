#include "schema/central_checks.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace schema {

namespace {

QString notOurs(const QString& path)
{
    if (QFileInfo(path).size() == 0)
        return QStringLiteral("La base de datos %1 es un archivo vacío; no se modificó.").arg(path);
    return QStringLiteral("El archivo %1 no es una base de datos de este programa; no se modificó.").arg(path);
}

bool writable(const QString& path)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

// A database this user may write still needs its folder: SQLite makes its journal files beside it.
QString readOnly(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (writable(path) && !writable(folder))
        return QStringLiteral("No se puede escribir en la carpeta %1, donde está la base de datos %2: el programa "
                              "necesita crear en ella los archivos de diario de la base de datos; no se modificó.")
            .arg(folder, QFileInfo(path).fileName());
    return QStringLiteral("La base de datos %1 es de solo lectura para este usuario y el programa necesita "
                          "escribir en ella; no se modificó.")
        .arg(path);
}

// Why a statement of the checks failed, in the words of the start.
QString refusal(adodb::Connection& connection, const adodb::ComError& e)
{
    const QString path = connection.filePath();
    const QString state = connection.errors().isEmpty() ? QString() : connection.errors().first().SQLState;
    connection.errors().clear();
    if (connection.inTransaction())
        connection.rollbackTrans();
    if (state == adodb::sqlstate::Busy)
        return QStringLiteral("La base de datos %1 está en uso por otro proceso; inténtelo más tarde. No se "
                              "modificó nada.")
            .arg(path);
    if (state == adodb::sqlstate::ReadOnly)
        return readOnly(path);
    if (state == adodb::sqlstate::Damaged)
        return QStringLiteral("El archivo %1 está dañado o no es una base de datos de este programa; no se modificó.")
            .arg(path);
    return e.description();
}

// Journal files that a read made while this user could only read the database (earlier versions
// of the program did so) are as read-only as the database was, and would keep refusing it after
// its mode is mended: they take the database's mode again.
void mendJournalModes(const QString& path)
{
    struct stat database {};
    if (::stat(QFile::encodeName(path).constData(), &database) != 0)
        return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const QByteArray journal = QFile::encodeName(path + QLatin1String(suffix));
        struct stat info {};
        if (::lstat(journal.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
            && !(info.st_mode & S_IWUSR))
            ::chmod(journal.constData(), database.st_mode & 0777);
    }
}

// Every central database, from the first set-up on, has its employees and its parameters.
bool isCentral(adodb::Connection& connection)
{
    const adodb::Recordset rs = connection.execute(QStringLiteral(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('Empleado', 'Parametros')"));
    return rs.field(0).value().toInt() == 2;
}

} // namespace

QString centralUnusable(adodb::Connection& connection)
{
    // A file this user may only read is opened read-only, and then even the write lock is granted.
    // It is refused before its first read: reading a database in WAL mode makes its journal files,
    // as read-only as the database, and they would keep it refused after its mode is mended.
    if (sqlite3_db_readonly(connection.handle(), "main") == 1)
        return readOnly(connection.filePath());
    // Nor is a database in a folder this user cannot write read, for the same journal files.
    if (!writable(QFileInfo(connection.filePath()).absolutePath()))
        return readOnly(connection.filePath());
    mendJournalModes(connection.filePath());
    try {
        if (!isCentral(connection))
            return notOurs(connection.filePath());
        // Takes the write lock and gives it back: waits for another writer as long as any
        // statement would.
        connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
        connection.rollbackTrans();
        return QString();
    } catch (const adodb::ComError& e) {
        return refusal(connection, e);
    }
}

} // namespace schema
