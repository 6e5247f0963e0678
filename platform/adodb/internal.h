#pragma once

// Shared between the sources of the data layer; not for its users.

#include "platform/adodb/adodb.h"

#include <QElapsedTimer>
#include <QHash>
#include <sqlite3.h>

#include <vector>

namespace adodb {

struct TableInfo {
    QStringList columns;
    QStringList primaryKey;  // in key order
    bool loaded = false;
};

struct ConnectionData {
    sqlite3* db = nullptr;
    QString path;
    QString databaseName;  // the file's name without extension, for the providers' texts
    QList<Error> errors;
    int commandTimeout = 30;
    Connection::LockWait lockWait;  // empty: a plain busy time-out
    QElapsedTimer lockWaitClock;    // since the current wait began
    QHash<QString, TableInfo> tables;  // keyed by upper-cased name
    qint64 opening = 0;                // which opening of any connection this is, counted from 1

    // Queries run again and again (a grid's fill, the content stamp) stay prepared, by their text,
    // the most recent last; each is reset after every run. Finalized before the database closes.
    std::vector<std::pair<QString, sqlite3_stmt*>> kept;

    ~ConnectionData();
    void requireOpen() const;
    const TableInfo& tableInfo(const QString& table);
    // The statement of that text, prepared now or kept from an earlier run; raises when it cannot
    // be prepared. Null for a text of only blanks or comments.
    sqlite3_stmt* keptStatement(const QString& sql);
    void finalizeKept();
};

struct ColumnInfo {
    QString name;
    QString table;   // the table the column comes from, empty for expressions
    QString origin;  // the column's name in that table
    DataType type = DataType::Empty;
};

struct Row {
    std::vector<QVariant> values;
    int bookmark = 0;
};

// The rows and columns of one statement's result.
struct ResultSet {
    bool hasColumns = false;
    std::vector<ColumnInfo> columns;
    std::vector<Row> rows;
    qint64 rowsRead = 0;  // kept or not
};

// Counts the rows a result keeps against its bound; once one row is let go, so is every later one.
class RowKeeper {
public:
    explicit RowKeeper(const RowBound& bound) : m_bound(bound) {}
    static constexpr qint64 kHolding = 32;
    bool full() const { return m_full; }
    bool keeps(qint64 rowBytes)
    {
        if (!m_full && m_rows < m_bound.rows && rowBytes <= m_bound.bytes - m_bytes) {
            ++m_rows;
            m_bytes += rowBytes;
            return true;
        }
        m_full = true;
        return false;
    }

private:
    RowBound m_bound;
    qint64 m_rows = 0;
    qint64 m_bytes = 0;
    bool m_full = false;
};

struct RecordsetData {
    std::shared_ptr<ConnectionData> connection;
    QString source;
    bool open = false;
    std::vector<ColumnInfo> columns;
    QHash<QString, int> columnIndex;  // upper-cased name -> index
    std::vector<Row> rows;
    int pos = 0;                 // index of the current row; -1 BOF, rows.size() EOF
    bool currentDeleted = false; // the current row was deleted; pos is where the next one stands
    EditMode mode = EditMode::None;
    std::vector<QVariant> original;  // the row as read, while it is being edited
    int nextBookmark = 1;
    QString baseTable;

    void load(ResultSet&& result);
    bool onRow() const { return pos >= 0 && pos < int(rows.size()) && !currentDeleted; }
    void requireRow() const;
    void requireOpen() const;
    int columnOf(const QString& name) const;
    void commitPending();
};

// Raises the error after putting it into the connection's list (replacing what it held).
[[noreturn]] void raiseProvider(ConnectionData& c, long number, long nativeError, const QString& sqlState,
                                const QString& description);

// Another process held the database past the command time-out.
[[noreturn]] void raiseBusy(ConnectionData& c);

// Turns a failed SQLite call into the provider error that a server would have given, and raises it.
// stmt, when given, is the statement that failed (still prepared, with its bindings).
[[noreturn]] void raiseSqlite(ConnectionData& c, int rc, const QString& sql, sqlite3_stmt* stmt = nullptr);

// Prepares and runs one statement to its end; rows are collected, as far as `bound` allows, when it
// returns columns.
ResultSet runStatement(ConnectionData& c, const QString& sql, const QVariantList& bindings = {},
                       long* changes = nullptr, const RowBound& bound = {});

// Runs a registered procedure when the statement calls one ("EXEC name args" or "name args"),
// returning true and its recordset.
bool runProcedureCall(const std::shared_ptr<ConnectionData>& c, const QString& statement, Recordset* result);

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
QVariant readValue(sqlite3_stmt* stmt, int column, DataType type);
// The same, when the value's storage class (SQLITE_INTEGER...) is already known.
QVariant readValue(sqlite3_stmt* stmt, int column, DataType type, int storage);
// A value of that storage class as SQLite gave it (the number, or the text's or bytes' UTF-8), read
// as readValue reads it.
QVariant storedValue(DataType type, int storage, qint64 whole, double real, const char* bytes, int size);
// An expression column (of no declared type) takes its type from the first value it shows.
void settleType(DataType& type, int storage);
DataType typeFromDeclared(const char* declared);

Recordset wrapRecordset(std::shared_ptr<RecordsetData> data);
Connection wrapConnection(std::shared_ptr<ConnectionData> data);

} // namespace adodb
