/*
 * Opens and runs SQLite databases behind the adodb Connection. Connection strings are parsed into
 * a file path; openDatabase checks the file and its journal files, opens it, sets the journal
 * mode, foreign keys, functions and the lock wait, and numbers the opening. runStatement is the
 * one path that prepares, binds and steps a statement and converts its rows into a ResultSet of
 * typed values, and execute, executeBound and the transaction calls all go through it.
 * ConnectionData, shared by a Connection's copies and the recordsets read on it, holds the handle,
 * a small cache of kept statements and of table descriptions, the errors list and the time-out
 * settings.
 */
#include "platform/adodb/internal.h"
#include "platform/paths/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace adodb {

namespace {

// Keys come trimmed and lower-cased; a braced value is taken as is up to '}' and whatever follows
// it up to the next ';' is dropped, while a plain value is trimmed up to ';'. A later repeat of a
// key replaces the earlier one, and text with no further '=' ends the parse. Example: "Driver={X;
// Y};Dbq= a.mdb " gives driver "X; Y" and dbq "a.mdb".
QHash<QString, QString> parseConnectionString(const QString& text)
{
    QHash<QString, QString> out;
    int i = 0;
    while (i < text.size()) {
        const int eq = text.indexOf(QLatin1Char('='), i);
        if (eq < 0)
            break;
        const QString key = text.mid(i, eq - i).trimmed().toLower();
        int j = eq + 1;
        QString value;
        if (j < text.size() && text.at(j) == QLatin1Char('{')) {
            const int close = text.indexOf(QLatin1Char('}'), j);
            value = text.mid(j + 1, (close < 0 ? text.size() : close) - j - 1);
            j = close < 0 ? text.size() : close + 1;
            const int semi = text.indexOf(QLatin1Char(';'), j);
            j = semi < 0 ? text.size() : semi + 1;
        } else {
            const int semi = text.indexOf(QLatin1Char(';'), j);
            value = text.mid(j, (semi < 0 ? text.size() : semi) - j).trimmed();
            j = semi < 0 ? text.size() : semi + 1;
        }
        out.insert(key, value);
        i = j;
    }
    return out;
}

// A backslash, or a colon in second place as after a drive letter, marks a Windows path mapped by
// paths::toLocal; any other word is a folder taken relative to the current directory.
QString centralFolder(const QString& server)
{
    const QString s = server.trimmed();
    if (s.isEmpty() || s == QLatin1String(".") || s.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0
        || s.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return paths::dataRoot();
    if (s.contains(QLatin1Char('\\')) || (s.size() >= 2 && s.at(1) == QLatin1Char(':')))
        return paths::toLocal(s);
    return QDir(s).absolutePath();
}

// The length comes from sqlite3_column_bytes, read after the text, so a text holding NUL
// characters is read whole.
QString sqlText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
}

// A text of 19 or more characters is read by its first 19 as an ISO date-time, so fractional
// seconds are dropped; one of exactly 10 becomes a date at midnight; a text that does not parse is
// returned unchanged.
QVariant parseDate(const QString& text)
{
    if (text.size() >= 19) {
        const QDateTime dt = QDateTime::fromString(text.left(19), Qt::ISODate);
        if (dt.isValid())
            return dt;
    } else if (text.size() == 10) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    return text;
}

// The texts a column repeats down its rows (names, products, days) are read once and shared by every
// row that holds them, so that a long result costs one string per distinct text, not one per cell.
// A column of mostly different texts soon stops being remembered.
class RepeatedTexts {
public:
    // Texts over 64 bytes, and every text once the column is given up, are read fresh. A hit
    // returns the value stored for the first occurrence. Only a miss can end the remembering: at
    // 1024 distinct texts, or from the 64th read on when fewer than a quarter were repeats. At 64
    // reads with 15 repeats, 60 < 64 stops it; with 16 it goes on.
    QVariant value(sqlite3_stmt* stmt, int column, DataType type)
    {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        const std::string_view text(bytes, size_t(sqlite3_column_bytes(stmt, column)));
        if (m_full || text.size() > kLongest)
            return readValue(stmt, column, type, SQLITE_TEXT);
        ++m_reads;
        if (const auto seen = m_seen.find(text); seen != m_seen.end()) {
            ++m_repeats;
            return seen->second;
        }
        QVariant read = readValue(stmt, column, type, SQLITE_TEXT);
        m_seen.emplace(std::string(text), read);
        m_full = m_seen.size() >= kMostTexts || (m_reads >= kTrial && m_repeats * 4 < m_reads);
        return read;
    }

private:
    static constexpr size_t kLongest = 64;
    static constexpr size_t kMostTexts = 1024;
    // A column that repeats under a quarter of its first texts is not worth remembering.
    static constexpr size_t kTrial = 64;
    size_t m_reads = 0;
    size_t m_repeats = 0;
    // The transparent hash with std::equal_to<> lets find take the string_view straight from
    // SQLite, with no std::string built per lookup.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, QVariant, Hash, std::equal_to<>> m_seen;
    bool m_full = false;
};

// Negative seconds give 0; the product is taken in long long and capped at INT_MAX, so 30 gives
// 30000 and a huge value cannot overflow int.
int busyMilliseconds(int seconds)
{
    const long long ms = qMax(0LL, static_cast<long long>(seconds) * 1000);
    return int(qMin<long long>(ms, INT_MAX));
}

constexpr int kLockWaitPauseMs = 25;

// SQLite's busy handler: returning 0 ends the wait and the statement fails as busy, returning 1
// retries. The clock starts on the first call of each wait. Each call checks the command time-out
// first, then pauses 25 ms and lets the callback decide, so a 1-second time-out allows about 40
// pauses.
int waitForLock(void* data, int calls)
{
    auto* c = static_cast<ConnectionData*>(data);
    if (calls == 0)
        c->lockWaitClock.start();
    if (c->lockWaitClock.elapsed() >= busyMilliseconds(c->commandTimeout))
        return 0;
    sqlite3_sleep(kLockWaitPauseMs);
    return c->lockWait(int(c->lockWaitClock.elapsed())) ? 1 : 0;
}

// A closed connection has no handle to set, and openDatabase applies the setting again on each
// opening. Installing the handler or the plain time-out replaces whichever SQLite had before.
void applyLockWait(ConnectionData& c)
{
    if (!c.db)
        return;
    if (c.lockWait)
        sqlite3_busy_handler(c.db, waitForLock, &c);
    else
        sqlite3_busy_timeout(c.db, busyMilliseconds(c.commandTimeout));
}

} // namespace

// Kept statements are finalized before the handle is closed.
ConnectionData::~ConnectionData()
{
    finalizeKept();
    if (db)
        sqlite3_close_v2(db);
}

// Each kept statement is prepared once with SQLITE_PREPARE_PERSISTENT and found again by its SQL
// text. A hit is rotated to the back, so the front is always the least recently used and the first
// to go.
sqlite3_stmt* ConnectionData::keptStatement(const QString& sql)
{
    requireOpen();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->first == sql) {
            std::rotate(it, it + 1, kept.end());
            return kept.back().second;
        }
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK)
        raiseSqlite(*this, rc, sql);
    // Text with no statement prepares to null and is not kept.
    if (!stmt)
        return nullptr;
    // A few are enough for the windows open at once; the oldest goes.
    constexpr size_t kMostKept = 16;
    if (kept.size() >= kMostKept) {
        sqlite3_finalize(kept.front().second);
        kept.erase(kept.begin());
    }
    kept.emplace_back(sql, stmt);
    return stmt;
}

void ConnectionData::finalizeKept()
{
    for (const auto& [texto, stmt] : kept)
        sqlite3_finalize(stmt);
    kept.clear();
}

void ConnectionData::requireOpen() const
{
    if (!db)
        throw ComError(err::ObjectNotOpen, QStringLiteral("La conexión no está abierta."));
}

const TableInfo& ConnectionData::tableInfo(const QString& table)
{
    // A recordset outlives the connection it was read on: closed, it knows no table.
    static const TableInfo unknown;
    if (!db)
        return unknown;
    TableInfo& info = tables[table.toUpper()];
    if (info.loaded)
        return info;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray q = "PRAGMA table_info(\"" + table.toUtf8() + "\")";
    QList<QPair<int, QString>> keys;
    if (sqlite3_prepare_v2(db, q.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const QString name = sqlText(stmt, 1);
            info.columns << name;
            if (const int pk = sqlite3_column_int(stmt, 5); pk > 0)
                keys.append({pk, name});
        }
    }
    sqlite3_finalize(stmt);
    std::sort(keys.begin(), keys.end());
    for (const auto& k : keys)
        info.primaryKey << k.second;
    info.loaded = true;
    return info;
}

// The upper-cased declaration is tested in this order and the first match wins: "SMALLMONEY" is
// Currency, "DATETIME" is DBTimeStamp before INT is tried, "CHAR(10)" is Char but "VARCHAR" is
// VarChar, and "DECIMAL" is Double. A column with no declaration, such as an expression, is Empty
// for settleType to fix from its first value; an unknown declaration is VarChar.
DataType typeFromDeclared(const char* declared)
{
    if (!declared)
        return DataType::Empty;
    const QByteArray t = QByteArray(declared).toUpper();
    if (t.contains("MONEY") || t.contains("CURRENCY"))
        return DataType::Currency;
    if (t.contains("BIT") || t.contains("BOOL"))
        return DataType::Boolean;
    if (t.contains("DATE") || t.contains("TIME"))
        return DataType::DBTimeStamp;
    if (t.contains("INT"))
        return DataType::Integer;
    if (t.startsWith("CHAR") || t.startsWith("NCHAR"))
        return DataType::Char;
    if (t.contains("CHAR") || t.contains("TEXT") || t.contains("CLOB"))
        return DataType::VarChar;
    if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB") || t.contains("NUM") || t.contains("DEC"))
        return DataType::Double;
    return DataType::VarChar;
}

QVariant readValue(sqlite3_stmt* stmt, int column, DataType type)
{
    return readValue(stmt, column, type, sqlite3_column_type(stmt, column));
}

// storage is SQLite's storage class of the value, passed in so callers that have already read it
// do not ask again.
QVariant readValue(sqlite3_stmt* stmt, int column, DataType type, int storage)
{
    switch (storage) {
    case SQLITE_INTEGER:
        return storedValue(type, storage, sqlite3_column_int64(stmt, column), 0, nullptr, 0);
    case SQLITE_FLOAT:
        return storedValue(type, storage, 0, sqlite3_column_double(stmt, column), nullptr, 0);
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return storedValue(type, storage, 0, 0, bytes, sqlite3_column_bytes(stmt, column));
    }
    case SQLITE_NULL:
        return QVariant();
    default: {
        // The text first, then its length, as SQLite asks.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return storedValue(type, storage, 0, 0, text, sqlite3_column_bytes(stmt, column));
    }
    }
}

// The declared type shapes a stored number: an integer in a Boolean column becomes a bool, in a
// Currency or Double column a double, and otherwise an int when it fits and a qlonglong when it
// does not (3000000000 is a qlonglong). A text in a DBTimeStamp column goes through parseDate.
QVariant storedValue(DataType type, int storage, qint64 whole, double real, const char* bytes, int size)
{
    switch (storage) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER: {
        if (type == DataType::Boolean)
            return QVariant(whole != 0);
        if (type == DataType::Currency || type == DataType::Double)
            return QVariant(double(whole));
        if (whole >= INT_MIN && whole <= INT_MAX)
            return QVariant(int(whole));
        return QVariant(qlonglong(whole));
    }
    case SQLITE_FLOAT: {
        if (type == DataType::Boolean)
            return QVariant(real != 0.0);
        return QVariant(real);
    }
    case SQLITE_BLOB:
        return QByteArray(bytes, size);
    default: {
        const QString text = QString::fromUtf8(bytes, size);
        return type == DataType::DBTimeStamp ? parseDate(text) : QVariant(text);
    }
    }
}

// Only a column that is still Empty takes a type, from the first non-null value read in it; a null
// or blob leaves it Empty, and runStatement makes a column still Empty after the last row VarChar.
void settleType(DataType& type, int storage)
{
    if (type != DataType::Empty)
        return;
    switch (storage) {
    case SQLITE_INTEGER: type = DataType::Integer; break;
    case SQLITE_FLOAT: type = DataType::Double; break;
    case SQLITE_TEXT: type = DataType::VarChar; break;
    default: break;
    }
}

// A null or invalid QVariant binds SQL NULL. Dates and date-times are bound as "yyyy-MM-dd
// HH:mm:ss" text, a date at 00:00:00, which is the form parseDate reads back. Any type not listed
// is bound as its text.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (value.isNull() || !value.isValid()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
        break;
    // The keys and numbers a save binds most, taken as held.
    case QMetaType::Int:
        sqlite3_bind_int64(stmt, index, *static_cast<const int*>(value.constData()));
        break;
    case QMetaType::LongLong:
        sqlite3_bind_int64(stmt, index, *static_cast<const qlonglong*>(value.constData()));
        break;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        sqlite3_bind_int64(stmt, index, sqlite3_int64(value.toULongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case QMetaType::QDateTime: {
        const QByteArray t = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDate: {
        const QByteArray t = value.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
        sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray t = value.toString().toUtf8();
        sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

namespace {

// What a row read by a statement would take to keep: each value's bytes (a text twice its UTF-8, as
// it is held) and its holding.
qint64 rowBytes(sqlite3_stmt* stmt, int columnCount)
{
    // A 10-byte text counts 20 plus RowKeeper::kHolding and an integer only kHolding; this is the
    // figure runStatement passes to keeper.keeps.
    qint64 bytes = 0;
    for (int i = 0; i < columnCount; ++i) {
        const int storage = sqlite3_column_type(stmt, i);
        const qint64 size = storage == SQLITE_TEXT || storage == SQLITE_BLOB ? sqlite3_column_bytes(stmt, i) : 0;
        bytes += (storage == SQLITE_TEXT ? 2 * size : size) + RowKeeper::kHolding;
    }
    return bytes;
}

} // namespace

// Only the first statement in sql is prepared, so callers pass one at a time; bindings fill the
// "?" marks from 1. Names, source table, origin column and declared type are read before stepping.
// Every row is stepped to the end and counted in rowsRead, but with a bound only the rows the
// keeper accepts are kept, each numbered with the next bookmark from 1.
ResultSet runStatement(ConnectionData& c, const QString& sql, const QVariantList& bindings, long* changes,
                       const RowBound& bound)
{
    c.requireOpen();
    ResultSet result;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(c.db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK)
        raiseSqlite(c, rc, sql);
    if (!stmt) {  // only blanks or comments
        return result;
    }
    // Finalizes the statement on every exit, the raises below included.
    struct Finalizer {
        sqlite3_stmt* s;
        ~Finalizer() { sqlite3_finalize(s); }
    } finalizer{stmt};

    for (int i = 0; i < bindings.size(); ++i)
        bindValue(stmt, i + 1, bindings.at(i));

    const int columnCount = sqlite3_column_count(stmt);
    result.hasColumns = columnCount > 0;
    result.columns.resize(columnCount);
    for (int i = 0; i < columnCount; ++i) {
        ColumnInfo& col = result.columns[i];
        col.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        if (const char* t = sqlite3_column_table_name(stmt, i))
            col.table = QString::fromUtf8(t);
        if (const char* o = sqlite3_column_origin_name(stmt, i))
            col.origin = QString::fromUtf8(o);
        col.type = typeFromDeclared(sqlite3_column_decltype(stmt, i));
    }

    // Example: after an UPDATE of 3 rows, a following CREATE TABLE leaves the total unchanged and
    // reports 0, not 3.
    const sqlite3_int64 changedBefore = sqlite3_total_changes64(c.db);
    std::vector<RepeatedTexts> texts(columnCount);
    int bookmark = 1;
    const bool bounded = !bound.unbounded();
    RowKeeper keeper(bound);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ++result.rowsRead;
        // Once the keeper is full, no row's size is computed; the row is only counted.
        if (bounded && (keeper.full() || !keeper.keeps(rowBytes(stmt, columnCount))))
            continue;
        Row& row = result.rows.emplace_back();
        row.bookmark = bookmark++;
        row.values.reserve(columnCount);
        for (int i = 0; i < columnCount; ++i) {
            ColumnInfo& col = result.columns[i];
            const int storage = sqlite3_column_type(stmt, i);
            settleType(col.type, storage);
            row.values.push_back(storage == SQLITE_TEXT ? texts[i].value(stmt, i, col.type)
                                                        : readValue(stmt, i, col.type, storage));
        }
    }
    if (rc != SQLITE_DONE)
        raiseSqlite(c, rc, sql, stmt);
    for (ColumnInfo& col : result.columns)
        if (col.type == DataType::Empty)
            col.type = DataType::VarChar;
    // sqlite3_changes keeps the last DML's count across DDL; count only what this statement did.
    if (changes)
        *changes = sqlite3_total_changes64(c.db) != changedBefore ? sqlite3_changes(c.db) : 0;
    return result;
}

// A new ConnectionData with its default time-out; unlike null(), this one can be opened.
Connection::Connection()
    : d(std::make_shared<ConnectionData>())
{
}

Connection wrapConnection(std::shared_ptr<ConnectionData> data)
{
    return Connection(std::move(data));
}

void Connection::openFile(const QString& filePath, bool createIfMissing, bool wal)
{
    openDatabase(filePath, createIfMissing, wal ? Journal::Wal : Journal::Rollback);
}

// Whatever was open is closed first, and the path and database name are set before any check, so a
// failed open still names its file. A missing file fails unless createIfMissing is set.
void Connection::openDatabase(const QString& filePath, bool createIfMissing, Journal journal)
{
    if (!d)
        d = std::make_shared<ConnectionData>();
    close();
    d->path = filePath;
    d->databaseName = QFileInfo(filePath).completeBaseName();
    if (!createIfMissing && !QFileInfo(filePath).isFile()) {
        raiseProvider(*d, err::ProviderGeneric, native::SqliteBase + SQLITE_CANTOPEN, QStringLiteral("08001"),
                      QStringLiteral("No existe la base de datos '%1'.").arg(filePath));
    }
    // Under the data root the database and the journal files SQLite keeps beside it are the
    // program's own: one that leads elsewhere or is another user's would take (or give) every
    // sale and password written through it.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString file = filePath + QLatin1String(suffix);
        if (const int error = paths::ownFileError(file); error != 0)
            raiseProvider(*d, err::ProviderGeneric, native::SqliteBase + SQLITE_CANTOPEN, QStringLiteral("08001"),
                          QStringLiteral("No se puede abrir la base de datos '%1': %2.").arg(filePath, paths::ownFileFailure(file, error)));
    }
    // A connection is used only by the thread that opened it: no lock around every call.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (createIfMissing)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(filePath).constData(), &db, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, busyMilliseconds(d->commandTimeout));
        // A file that is no database fails here, at the first read. A database opened as it is
        // stored is left unread for whoever opened it to check.
        if (journal != Journal::AsStored)
            rc = sqlite3_exec(db, journal == Journal::Wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE",
                              nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("sin memoria");
        sqlite3_close_v2(db);
        // rc may be an extended code whose low byte is the primary one, so every BUSY or LOCKED
        // variant raises as Busy.
        if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED)
            raiseBusy(*d);
        raiseProvider(*d, err::ProviderGeneric, native::SqliteBase + rc, QStringLiteral("08001"),
                      QStringLiteral("No se puede abrir la base de datos '%1': %2").arg(filePath, message));
    }
    // SQLite keeps this setting per connection, so it is set on every opening, as-stored ones
    // included.
    sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    registerFunctions(db);
    d->db = db;
    // Counted across all connections in the process, so each opening has its own number and a
    // stamp taken before a reopen never equals one taken after.
    static qint64 openings = 0;
    d->opening = ++openings;
    // Installed last, over the plain time-out, once the handle is in d.
    applyLockWait(*d);
}

// The time-out and lock wait are copied before opening, so the new handle has them from the start;
// the journal is left as stored.
Connection Connection::openAnother() const
{
    if (!d)
        throw ComError(err::ObjectNotOpen, QStringLiteral("La conexión no está abierta."));
    d->requireOpen();
    Connection other;
    other.d->commandTimeout = d->commandTimeout;
    other.d->lockWait = d->lockWait;
    other.openDatabase(d->path, false, Journal::AsStored);
    return other;
}

void Connection::open(const QString& connectionString, const QString& user, const QString& password)
{
    // SQLite files have no login, so user and password are not used.
    Q_UNUSED(user);
    Q_UNUSED(password);
    const QHash<QString, QString> parts = parseConnectionString(connectionString);
    if (parts.contains(QStringLiteral("dbq"))) {
        // A terminal's database: one file that must stay copyable while closed. A bare file name
        // lies in DefaultDir when the string gives one.
        const QString dbq = parts.value(QStringLiteral("dbq"));
        const QString folder = parts.value(QStringLiteral("defaultdir"));
        // A name with no separator or colon is bare: with DefaultDir it is joined to that folder,
        // otherwise it goes through paths::toLocal as given.
        const bool bare = !dbq.contains(QLatin1Char('\\')) && !dbq.contains(QLatin1Char('/')) && !dbq.contains(QLatin1Char(':'));
        openFile(bare && !folder.isEmpty() ? QDir(paths::toLocal(folder)).filePath(dbq) : paths::toLocal(dbq), false, false);
        return;
    }
    const QString database = parts.value(QStringLiteral("database"));
    if (!d)
        d = std::make_shared<ConnectionData>();
    if (database.isEmpty()) {
        raiseProvider(*d, err::ProviderGeneric, native::SqliteBase + SQLITE_CANTOPEN, QStringLiteral("08001"),
                      QStringLiteral("La cadena de conexión no indica la base de datos."));
    }
    // Nothing is written on opening: the file may be empty or another program's, which whoever
    // opened it checks first.
    openDatabase(centralDatabasePath(parts.value(QStringLiteral("server")), database), false, Journal::AsStored);
}

QString centralDatabasePath(const QString& server, const QString& database)
{
    return QDir(centralFolder(server)).filePath(database.trimmed() + QStringLiteral(".db"));
}

// Kept statements are finalized and table descriptions dropped with the handle, since the next
// open may be another file; the time-out, lock wait and errors stay with d.
void Connection::close()
{
    if (d && d->db) {
        d->finalizeKept();
        sqlite3_close_v2(d->db);
        d->db = nullptr;
        d->tables.clear();
    }
}

bool Connection::isOpen() const
{
    return d && d->db;
}

QString Connection::filePath() const
{
    return d ? d->path : QString();
}

// Statements run in order, and the recordset comes from the first one that returns columns; later
// row-returning statements still run, but their rows are dropped. recordsAffected sums only the
// statements without columns, and procedure calls add nothing. A raise stops the script at that
// statement.
Recordset Connection::execute(const QString& sql, long* recordsAffected)
{
    d->requireOpen();
    long total = 0;
    Recordset first;
    const QStringList statements = splitStatements(sql);
    for (const QString& statement : statements) {
        Recordset rs;
        if (runProcedureCall(d, statement, &rs)) {
            if (first.isNull() && !rs.isNull() && rs.isOpen())
                first = rs;
            continue;
        }
        long changes = 0;
        ResultSet result = runStatement(*d, statement, {}, &changes);
        if (result.hasColumns) {
            if (first.isNull()) {
                auto data = std::make_shared<RecordsetData>();
                data->connection = d;
                data->source = statement;
                data->load(std::move(result));
                first = wrapRecordset(data);
            }
        } else {
            total += changes;
        }
    }
    if (recordsAffected)
        *recordsAffected = total;
    return first;
}

// Runs as one statement, with no split and no procedure call; the values bind from the first "?".
long Connection::executeBound(const QString& sql, const QVariantList& values)
{
    d->requireOpen();
    long changes = 0;
    runStatement(*d, sql, values, &changes);
    return changes;
}

// SQLite's autocommit flag decides, so a nested begin, or a commit or rollback with none open,
// raises ADO's numbers instead of SQLite's message.
void Connection::beginTrans()
{
    d->requireOpen();
    if (!sqlite3_get_autocommit(d->db))
        throw ComError(err::OperationNotAllowed, QStringLiteral("Ya hay una transacción abierta en esta conexión."));
    runStatement(*d, QStringLiteral("BEGIN"));
}

void Connection::commitTrans()
{
    d->requireOpen();
    if (sqlite3_get_autocommit(d->db))
        throw ComError(err::NotInTransaction, QStringLiteral("No hay ninguna transacción abierta."));
    runStatement(*d, QStringLiteral("COMMIT"));
}

void Connection::rollbackTrans()
{
    d->requireOpen();
    if (sqlite3_get_autocommit(d->db))
        throw ComError(err::NotInTransaction, QStringLiteral("No hay ninguna transacción abierta."));
    runStatement(*d, QStringLiteral("ROLLBACK"));
}

bool Connection::inTransaction() const
{
    return d && d->db && !sqlite3_get_autocommit(d->db);
}

ContentStamp Connection::contentStamp() const
{
    ContentStamp stamp;
    if (!d || !d->db)
        return stamp;
    sqlite3_stmt* stmt = nullptr;
    // A stamp that cannot be read is no stamp; the errors stay as they were.
    const QList<Error> errores = d->errors;
    try {
        stmt = d->keptStatement(QStringLiteral("PRAGMA data_version"));
    } catch (const ComError&) {
        d->errors = errores;
        return stamp;
    }
    if (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        stamp.opening = d->opening;
        stamp.others = sqlite3_column_int64(stmt, 0);
        stamp.own = sqlite3_total_changes64(d->db);
    }
    // Reset so the kept statement can run again for the next stamp.
    if (stmt)
        sqlite3_reset(stmt);
    return stamp;
}

// Applied at once when open; a closed connection gets it at its next opening.
void Connection::setCommandTimeout(int seconds)
{
    d->commandTimeout = seconds;
    applyLockWait(*d);
}

// Data is created for a null handle so the wait is kept for a later opening.
void Connection::setLockWait(LockWait wait)
{
    if (!d)
        d = std::make_shared<ConnectionData>();
    d->lockWait = std::move(wait);
    applyLockWait(*d);
}

int Connection::commandTimeout() const
{
    return d->commandTimeout;
}

QList<Error>& Connection::errors()
{
    return d->errors;
}

const QList<Error>& Connection::errors() const
{
    return d->errors;
}

sqlite3* Connection::handle() const
{
    return d ? d->db : nullptr;
}

} // namespace adodb
