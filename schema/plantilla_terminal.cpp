/*
 * Checks that a terminal template file can build the terminals' databases. It must belong to the
 * user, be a regular file, open read-only as an SQLite database, and hold every table and column
 * that terminalSql() creates. The reference schema is made once by running terminalSql() in an
 * in-memory database and listing its tables and columns. The first problem found comes back as a
 * message; an empty string means none.
 */
#include "schema/schema.h"

#include "platform/paths/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QStringList>

#include <sqlite3.h>

namespace schema {

namespace {

using Tabla = QPair<QString, QStringList>;  // a table and its columns

QStringList columnas(sqlite3* db, const QString& tabla)
{
    QStringList lista;
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = QStringLiteral("SELECT name FROM pragma_table_info(?)").toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
        return lista;
    const QByteArray nombre = tabla.toUtf8();
    sqlite3_bind_text(s, 1, nombre.constData(), int(nombre.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW)
        lista << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return lista;
}

// The tables and columns of the terminal database, as terminal.sql makes them.
const QList<Tabla>& tablasTerminal()
{
    // Built on the first call and kept afterwards. Ordering by rowid follows the script's creation
    // order, so the first missing table reported is the first one terminal.sql makes.
    static const QList<Tabla> tablas = [] {
        QList<Tabla> lista;
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db, terminalSql().toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const QString tabla = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
            lista << Tabla(tabla, columnas(db, tabla));
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        return lista;
    }();
    return tablas;
}

} // namespace

QString terminalTemplateProblem(const QString& path)
{
    // The terminals' databases are built from it: another user's would decide what they hold.
    if (const int error = paths::ownFileError(path); error != 0)
        return QStringLiteral("La plantilla de las terminales no se usa: %1.").arg(paths::ownFileFailure(path, error));
    if (!QFileInfo(path).isFile())
        return QStringLiteral("No se encontró la plantilla de las terminales %1.").arg(path);
    sqlite3* db = nullptr;
    const QByteArray nombre = QFile::encodeName(path);
    QString problema;
    // Opening alone does not read the file. The query over sqlite_master makes SQLite read it, so
    // a file that is not a database fails here.
    if (sqlite3_open_v2(nombre.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        problema = QStringLiteral("La plantilla de las terminales %1 no se puede leer como base de datos.").arg(path);
    } else {
        for (const Tabla& tabla : tablasTerminal()) {
            const QStringList tiene = columnas(db, tabla.first);
            if (tiene.isEmpty()) {
                problema = QStringLiteral("La plantilla de las terminales %1 no tiene la tabla %2.").arg(path, tabla.first);
                break;
            }
            for (const QString& columna : tabla.second) {
                // Compared without case, as SQLite names are.
                if (!tiene.contains(columna, Qt::CaseInsensitive)) {
                    problema = QStringLiteral("La plantilla de las terminales %1 no tiene la columna %2 de la tabla %3.")
                                   .arg(path, columna, tabla.first);
                    break;
                }
            }
            // The inner break only leaves the column loop; this one stops at the first problem.
            if (!problema.isEmpty())
                break;
        }
    }
    // Also reached when opening failed, since sqlite3_open_v2 can hand back a handle even then.
    // Closing a null handle does nothing.
    sqlite3_close(db);
    return problema;
}

} // namespace schema
