/*
 * Keeps one SQLite statement prepared on a connection so that it can run many times with different
 * values. Every run begins with bind, which resets the statement and binds the values in mark
 * order; run, firstRow and forEachRow step and reset before returning, while start only binds and
 * leaves stepping to next, which resets when the rows end. Step failures pass through fail, which
 * raises the provider error and resets the statement before the exception leaves. RowReader reads
 * the columns of whatever row the statement currently stands on.
 */
#include "platform/adodb/internal.h"

namespace adodb {

PreparedStatement::PreparedStatement(const Connection& connection, const QString& sql)
    : d(connection.d), m_sql(sql)
{
    if (!d)
        throw ComError(err::ObjectClosed, QStringLiteral("No se permite la operación si el objeto está cerrado."));
    d->requireOpen();
    const QByteArray utf8 = sql.toUtf8();
    // The persistent flag tells SQLite the statement will be kept and reused; only the first
    // statement of the text is prepared, its tail is ignored.
    const int rc = sqlite3_prepare_v3(d->db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt,
                                      nullptr);
    if (rc != SQLITE_OK)
        raiseSqlite(*d, rc, sql);
}

PreparedStatement::~PreparedStatement()
{
    // Finalizing a null statement does nothing.
    sqlite3_finalize(m_stmt);
}

void PreparedStatement::bind(const QVariantList& values)
{
    d->requireOpen();
    // Binding needs a reset statement, so a run left unfinished is ended here.
    sqlite3_reset(m_stmt);
    // A mark left without a value is null, not what the last run bound to it.
    if (values.size() < sqlite3_bind_parameter_count(m_stmt))
        sqlite3_clear_bindings(m_stmt);
    for (int i = 0; i < values.size(); ++i)
        bindValue(m_stmt, i + 1, values.at(i));
}

void PreparedStatement::fail(int rc)
{
    try {
        // The error is read from the statement while it still holds its failure; the reset follows
        // only after, and the same exception goes on.
        raiseSqlite(*d, rc, m_sql, m_stmt);
    } catch (...) {
        // A statement left unreset would keep its read open.
        sqlite3_reset(m_stmt);
        throw;
    }
}

long PreparedStatement::run(const QVariantList& values)
{
    bind(values);
    // sqlite3_changes keeps the count of the last insert, update or delete, so a query that writes
    // nothing would report an earlier statement's count; comparing totals before and after gives 0
    // then. With totals 100 and 103 the result is sqlite3_changes, 3; a select leaves 100 and
    // returns 0.
    const sqlite3_int64 before = sqlite3_total_changes64(d->db);
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_DONE)
        fail(rc);
    sqlite3_reset(m_stmt);
    return sqlite3_total_changes64(d->db) != before ? long(sqlite3_changes(d->db)) : 0;
}

QVariantList PreparedStatement::firstRow(const QVariantList& values)
{
    bind(values);
    // Only the first row is read; the reset discards the rest. No row gives an empty list.
    const int rc = sqlite3_step(m_stmt);
    QVariantList row;
    if (rc == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(m_stmt); ++i)
            row.append(readValue(m_stmt, i, DataType::Empty));
    } else if (rc != SQLITE_DONE) {
        fail(rc);
    }
    sqlite3_reset(m_stmt);
    return row;
}

void PreparedStatement::forEachRow(const QVariantList& values, const std::function<void(const RowReader&)>& row)
{
    bind(values);
    const RowReader reader(m_stmt);
    int rc = sqlite3_step(m_stmt);
    // An exception thrown by the callback resets the statement before it passes on, so no read
    // stays open.
    try {
        for (; rc == SQLITE_ROW; rc = sqlite3_step(m_stmt))
            row(reader);
    } catch (...) {
        sqlite3_reset(m_stmt);
        throw;
    }
    if (rc != SQLITE_DONE)
        fail(rc);
    sqlite3_reset(m_stmt);
}

// The caller then calls next until it returns false.
void PreparedStatement::start(const QVariantList& values)
{
    bind(values);
}

bool PreparedStatement::next()
{
    // At the end of the rows the statement is reset, so a later start or run begins clean.
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail(rc);
    sqlite3_reset(m_stmt);
    return false;
}

bool RowReader::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 RowReader::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double RowReader::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString RowReader::text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // The length is asked after the text, as SQLite requires; a null column gives a null QString.
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)) : QString();
}

QVariant RowReader::value(int column) const
{
    return readValue(m_stmt, column, DataType::Empty);
}

} // namespace adodb
