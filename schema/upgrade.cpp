#include "schema/upgrade.h"

#include "schema/building_file.h"
#include "schema/central_checks.h"
#include "schema/schema.h"
#include "platform/paths/paths.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cstdio>

namespace schema {

namespace {

adodb::ComError stepError(const QString& text)
{
    return adodb::ComError(adodb::err::ProviderGeneric, text);
}

int storedVersion(adodb::Connection& connection)
{
    return connection.execute(QStringLiteral("PRAGMA user_version")).field(0).value().toInt();
}

// The schema version written in a database file, read without changing it; -1 when it cannot be read.
int versionInFile(const QString& path)
{
    sqlite3* db = nullptr;
    int version = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            version = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return version;
}

// A copy of the whole database that a reader can open on its own, put in place by a rename so
// that an older copy of the same version is replaced only by a complete one. Each start builds it
// under a name of its own: another start at the same moment may be copying too. A copy that shows
// another start upgraded the database meanwhile is not the older version's: it is dropped, and
// false returned.
bool backUp(adodb::Connection& connection, const QString& target, int version)
{
    removeAbandonedBuildings(target);
    const QString building = buildingName(target);
    try {
        connection.executeBound(QStringLiteral("VACUUM INTO ?"), {building});
    } catch (const adodb::ComError& e) {
        QFile::remove(building);
        throw stepError(QStringLiteral("No se pudo hacer la copia de seguridad %1: %2").arg(target, e.description()));
    }
    const int copied = versionInFile(building);
    if (copied != version) {
        QFile::remove(building);
        if (copied < 0)
            throw stepError(QStringLiteral("No se pudo hacer la copia de seguridad %1: la copia no se puede leer.").arg(target));
        return false;
    }
    if (const int error = paths::ownFileError(target); error != 0) {
        QFile::remove(building);
        throw stepError(QStringLiteral("No se pudo hacer la copia de seguridad: %1.").arg(paths::ownFileFailure(target, error)));
    }
    if (std::rename(QFile::encodeName(building).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(building);
        throw stepError(QStringLiteral("No se pudo hacer la copia de seguridad %1.").arg(target));
    }
    return true;
}

// A row whose reference points nowhere, named by what it holds rather than by where it is stored
// (a step may rebuild its table).
struct Dangling {
    QString identity;     // table, the row's key, the reference and the parent
    QString description;  // Spanish, for the log
};

QString quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The columns of the row at rowid in table.
QVariantList rowValues(adodb::Connection& connection, const QString& table, const QStringList& columns, const QVariant& rowid)
{
    if (columns.isEmpty() || rowid.isNull())
        return {};
    QStringList selected;
    for (const QString& column : columns)
        selected << quoted(column);
    return adodb::PreparedStatement(connection, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                                    .arg(selected.join(QLatin1Char(',')), quoted(table)))
        .firstRow({rowid});
}

// "A=1, B=2".
QString pairs(const QStringList& names, const QVariantList& values)
{
    QStringList out;
    for (int i = 0; i < names.size(); ++i)
        out << names.at(i) + QLatin1Char('=')
                   + (i < values.size() && !values.at(i).isNull() ? values.at(i).toString() : QStringLiteral("NULL"));
    return out.join(QStringLiteral(", "));
}

QStringList keyColumns(adodb::Connection& connection, const QString& table)
{
    QStringList columns;
    adodb::PreparedStatement query(connection, QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"));
    query.forEachRow({table}, [&](const adodb::RowReader& row) { columns << row.text(0); });
    return columns;
}

QList<Dangling> danglingReferences(adodb::Connection& connection)
{
    QList<Dangling> found;
    adodb::Recordset rows = connection.execute(QStringLiteral("PRAGMA foreign_key_check"));
    for (; !rows.isNull() && !rows.eof(); rows.moveNext()) {
        const QString table = rows.field(0).text();
        const QVariant rowid = rows.field(1).value();
        const QString parent = rows.field(2).text();
        QStringList from, to;
        adodb::PreparedStatement reference(connection, QStringLiteral("SELECT \"from\", \"to\" FROM pragma_foreign_key_list(?) "
                                                                      "WHERE id = ? ORDER BY seq"));
        reference.forEachRow({table, rows.field(3).value()}, [&](const adodb::RowReader& row) {
            from << row.text(0);
            to << row.text(1);
        });
        // A reference to the parent's key names no columns of it.
        if (to.join(QString()).isEmpty())
            to = keyColumns(connection, parent);
        const QStringList key = keyColumns(connection, table);
        const QString row = key.isEmpty() ? QStringLiteral("rowid=") + rowid.toString()
                                          : pairs(key, rowValues(connection, table, key, rowid));
        const QString missing = pairs(to, rowValues(connection, table, from, rowid));
        found.append({QStringList{table, row, from.join(QLatin1Char(',')), parent, missing}.join(QLatin1Char('|')),
                      QStringLiteral("la fila %1 de %2 apunta a la fila %3 de %4, que no existe").arg(row, table, missing, parent)});
    }
    return found;
}

QStringList tableNames(adodb::Connection& connection)
{
    QStringList names;
    for (adodb::Recordset rs = connection.execute(
             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'"));
         !rs.eof(); rs.moveNext())
        names << rs.field(0).text();
    return names;
}

QMap<QString, qint64> rowCounts(adodb::Connection& connection)
{
    QMap<QString, qint64> counts;
    for (const QString& table : tableNames(connection)) {
        QString quoted = table;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        counts.insert(table, connection.execute(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(quoted))
                                 .field(0).value().toLongLong());
    }
    return counts;
}

// "paso 6: 5 filas de ProductosXSubmenu" for every table that the step left with fewer rows (a
// table rebuilt under its name is compared by that name; a table dropped lost all of them).
QStringList rowsRemoved(int version, const QMap<QString, qint64>& before, const QMap<QString, qint64>& after)
{
    QStringList lines;
    for (auto it = before.begin(); it != before.end(); ++it) {
        const qint64 removed = it.value() - after.value(it.key(), 0);
        if (removed > 0)
            lines << QStringLiteral("paso %1: %2 %3 de %4")
                         .arg(version)
                         .arg(removed)
                         .arg(removed == 1 ? QStringLiteral("fila") : QStringLiteral("filas"), it.key());
    }
    return lines;
}

// Runs the steps after version `from` inside the open transaction; returns the rows they removed.
// References that already pointed nowhere are the database's own (the sqlite3 shell deletes with
// foreign keys off): they go to `dangling` for the log. A step that leaves one more is refused.
QStringList runSteps(adodb::Connection& connection, const QList<UpgradeStep>& steps, int from, int to, QStringList& dangling)
{
    QStringList removed;
    QMap<QString, int> before;
    for (const Dangling& d : danglingReferences(connection))
        ++before[d.identity];
    QMap<QString, qint64> counts = rowCounts(connection);
    for (const UpgradeStep& step : steps) {
        if (step.version <= from)
            continue;
        try {
            connection.execute(step.script);
        } catch (const adodb::ComError& e) {
            throw stepError(QStringLiteral("el paso %1 falló: %2").arg(step.version).arg(e.description()));
        }
        const QMap<QString, qint64> after = rowCounts(connection);
        removed << rowsRemoved(step.version, counts, after);
        counts = after;
    }
    connection.execute(QStringLiteral("PRAGMA user_version = %1").arg(to));
    for (const Dangling& d : danglingReferences(connection)) {
        if (before.value(d.identity) == 0)
            throw stepError(d.description + QLatin1Char('.'));
        --before[d.identity];
        dangling << d.description;
    }
    return removed;
}

UpgradeOutcome failed(int from, int to, const QString& reason)
{
    const QString what = to > 0 ? QStringLiteral("No se pudo actualizar la base de datos de la versión %1 a la %2")
                                      .arg(from).arg(to)
                                : QStringLiteral("No se pudo actualizar la base de datos");
    return {UpgradeResult::Failed, from, to,
            what + QStringLiteral(": ") + reason + QStringLiteral("\nLa base de datos quedó como estaba."), QString(), {}, {}};
}

} // namespace

QString upgradeFolder()
{
    return QStringLiteral(":/schema/upgrades");
}

QList<UpgradeStep> upgradeSteps(const QString& folder)
{
    static const QRegularExpression name(QStringLiteral("^(\\d{3})\\.sql$"));
    QList<UpgradeStep> steps;
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch match = name.match(file);
        if (!match.hasMatch())
            throw stepError(QStringLiteral("El paso de actualización %1 no se llama NNN.sql.").arg(file));
        QFile source(dir.filePath(file));
        if (!source.open(QIODevice::ReadOnly))
            throw stepError(QStringLiteral("No se puede leer el paso de actualización %1.").arg(file));
        steps.append({match.captured(1).toInt(), QString::fromUtf8(source.readAll())});
    }
    // The first step is 2: version 1 is the first set-up's schema.
    for (int i = 0; i < steps.size(); ++i) {
        if (steps.at(i).version != i + 2)
            throw stepError(QStringLiteral("Falta el paso de actualización %1.").arg(i + 2, 3, 10, QLatin1Char('0')));
    }
    return steps;
}

int schemaVersion(const QList<UpgradeStep>& steps)
{
    return steps.isEmpty() ? 1 : steps.last().version;
}

int schemaVersion()
{
    return schemaVersion(upgradeSteps());
}

UpgradeOutcome upgradeCentral(adodb::Connection& connection, const QString& folder)
{
    // Raises nothing: the caller only has to show the message.
    int stored = 0;
    QList<UpgradeStep> steps;
    try {
        stored = storedVersion(connection);
        steps = upgradeSteps(folder);
    } catch (const adodb::ComError& e) {
        return failed(stored, 0, e.description());
    }
    const int from = stored == 0 ? 1 : stored;
    const int to = schemaVersion(steps);
    if (stored > to)
        return {UpgradeResult::Newer, from, to, kNewerDatabase, QString(), {}, {}};
    if (stored == to)
        return {UpgradeResult::UpToDate, from, to, QString(), QString(), {}, {}};

    const QString backup = connection.filePath() + QStringLiteral(".v%1.bak").arg(from);
    try {
        if (!backUp(connection, backup, stored))
            return upgradeCentral(connection, folder);
    } catch (const adodb::ComError& e) {
        return failed(from, to, e.description());
    }

    UpgradeOutcome outcome{UpgradeResult::Upgraded, from, to, QString(), backup, {}, {}};
    try {
        // A step may rebuild a table (new table, copy, drop, rename): the references are checked
        // once, at the end, and renaming the new table must not rewrite the views that name the
        // old one.
        connection.execute(QStringLiteral("PRAGMA foreign_keys = OFF; PRAGMA legacy_alter_table = ON"));
        // Immediate: a second program starting at the same moment waits here, then finds the
        // database up to date.
        connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
        if (storedVersion(connection) != stored) {
            connection.rollbackTrans();
            outcome.result = UpgradeResult::UpToDate;
        } else {
            outcome.removed = runSteps(connection, steps, from, to, outcome.dangling);
            connection.commitTrans();
        }
    } catch (const adodb::ComError& e) {
        outcome = failed(from, to, e.description());
    }
    try {
        if (connection.inTransaction())
            connection.rollbackTrans();
        connection.execute(QStringLiteral("PRAGMA legacy_alter_table = OFF; PRAGMA foreign_keys = ON"));
    } catch (const adodb::ComError& e) {
        if (outcome.result != UpgradeResult::Failed)
            outcome = failed(from, to, e.description());
    }
    if (outcome.result == UpgradeResult::UpToDate)
        return upgradeCentral(connection, folder);
    return outcome;
}

QString bringUpToDate(adodb::Connection& connection, QString* nota)
{
    if (const QString motivo = centralUnusable(connection); !motivo.isEmpty())
        return motivo;
    const UpgradeOutcome resultado = upgradeCentral(connection);
    if (resultado.result == UpgradeResult::Newer || resultado.result == UpgradeResult::Failed)
        return resultado.message;
    if (resultado.result == UpgradeResult::Upgraded && nota) {
        *nota = QStringLiteral("Base de datos actualizada a la versión %1 del esquema; copia previa: %2")
                    .arg(resultado.to)
                    .arg(resultado.backup);
        if (!resultado.removed.isEmpty())
            *nota += QStringLiteral("; filas quitadas: ") + resultado.removed.join(QStringLiteral(", "));
        if (!resultado.dangling.isEmpty())
            *nota += QStringLiteral("; referencias que ya apuntaban a filas inexistentes y se dejaron como estaban: ")
                     + resultado.dangling.join(QStringLiteral("; "));
    }
    try {
        // The central database is opened as it is stored; a copy put back from a backup is in
        // the rollback journal's mode.
        connection.execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    } catch (const adodb::ComError& e) {
        connection.errors().clear();
        return e.description();
    }
    try {
        refreshTerminalTemplate(terminalTemplatePath());
    } catch (const adodb::ComError& e) {
        return QStringLiteral("No se pudo reconstruir la plantilla de las terminales: ") + e.description();
    }
    return QString();
}

} // namespace schema
