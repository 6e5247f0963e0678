/*
 * Reads a whole query result into compact cells and forms each value only when asked for. read
 * takes the connection's kept statement for the text, binds the values, steps to the end and
 * stores each value's storage class with either the number in place or an offset and length into
 * one shared byte array, settling each column's type as values arrive. value turns a cell back
 * into a QVariant through storedValue, using the column's type. The data is reached only through a
 * pointer to const, so copies share the same rows and none can change them.
 */
#include "platform/adodb/kept_rows.h"
#include "platform/adodb/internal.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace adodb {

// Column count, each column's type, the cells of all rows in fixed blocks, and the bytes of every
// text and blob in one array.
struct KeptRows::Data {
    // A value as SQLite gave it: a number in place, a text or bytes by where they lie in `bytes`.
    struct Cell {
        // Only the member that matches storage is meaningful: whole for integers and nulls, real
        // for floats, span for texts and blobs.
        union {
            qint64 whole;
            double real;
            struct {
                // Offset of the value's first byte in bytes, and its length in bytes.
                quint32 at;
                quint32 size;
            } span;
        };
        int storage;
    };
    // The cells row after row, in blocks that never move as more are read.
    static constexpr size_t kBlock = 1024;
    Cell& add()
    {
        // A new block opens whenever count reaches a multiple of kBlock; the cell with count 1024
        // starts the second block. Blocks are never reallocated, so a reference returned earlier
        // stays valid.
        if (count % kBlock == 0)
            blocks.emplace_back(new Cell[kBlock]);
        return blocks.back()[count++ % kBlock];
    }
    // Cell i lies in block i / kBlock at slot i % kBlock; cell 2050 is block 2, slot 2.
    const Cell& at(size_t i) const { return blocks[i / kBlock][i % kBlock]; }

    int columns = 0;
    std::vector<DataType> types;
    std::vector<std::unique_ptr<Cell[]>> blocks;
    // Cells added over all rows, so the row count is count divided by columns.
    size_t count = 0;
    QByteArray bytes;
};

KeptRows::KeptRows() : d(std::make_shared<Data>()) {}

KeptRows KeptRows::read(const Connection& connection, const QString& sql, const QVariantList& values)
{
    if (!connection.d)
        throw ComError(err::ObjectNotOpen, QStringLiteral("La conexión no está abierta."));
    ConnectionData& c = *connection.d;
    sqlite3_stmt* stmt = c.keptStatement(sql);
    auto data = std::make_shared<Data>();
    // A text of only blanks or comments gives no statement and an empty result with zero columns.
    if (!stmt)
        return KeptRows(std::move(data));
    // Left reset, with no value bound, whatever happens: it holds no read open between runs.
    struct Reset {
        sqlite3_stmt* s;
        // Runs both on return and when raiseSqlite throws, so the kept statement is always reset
        // and its marks cleared; a mark not given a value in the next run is then null.
        ~Reset()
        {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    } reset{stmt};
    for (int i = 0; i < values.size(); ++i)
        bindValue(stmt, i + 1, values.at(i));

    const int columns = sqlite3_column_count(stmt);
    data->columns = columns;
    data->types.resize(size_t(columns));
    for (int i = 0; i < columns; ++i)
        data->types[size_t(i)] = typeFromDeclared(sqlite3_column_decltype(stmt, i));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            Data::Cell& cell = data->add();
            // The connection is used by one thread only: its column's value is read directly.
            sqlite3_value* valor = sqlite3_column_value(stmt, i);
            cell.storage = sqlite3_value_type(valor);
            settleType(data->types[size_t(i)], cell.storage);
            switch (cell.storage) {
            case SQLITE_INTEGER:
                cell.whole = sqlite3_value_int64(valor);
                break;
            case SQLITE_FLOAT:
                cell.real = sqlite3_value_double(valor);
                break;
            case SQLITE_NULL:
                cell.whole = 0;
                break;
            default: {
                // The text first, then its length, as SQLite asks.
                const char* text = cell.storage == SQLITE_BLOB ? static_cast<const char*>(sqlite3_value_blob(valor))
                                                               : reinterpret_cast<const char*>(sqlite3_value_text(valor));
                const int size = sqlite3_value_bytes(valor);
                // The offset is taken before appending: with 10 bytes held and a 4-byte text, span
                // is {10, 4} and bytes grows to 14.
                cell.span = {quint32(data->bytes.size()), quint32(size)};
                data->bytes.append(text, size);
                break;
            }
            }
        }
    }
    // Raised while the statement is still bound, before Reset runs, so the error can report it.
    if (rc != SQLITE_DONE)
        raiseSqlite(c, rc, sql, stmt);
    return KeptRows(std::move(data));
}

int KeptRows::rowCount() const
{
    // 30 cells with 3 columns make 10 rows; zero columns give 0 without dividing.
    return d->columns > 0 ? int(d->count / size_t(d->columns)) : 0;
}

int KeptRows::columnCount() const
{
    return d->columns;
}

QVariant KeptRows::value(int row, int column) const
{
    // Row and column must be in range; the cell index is row × columns + column, so row 2, column
    // 1 of 3 columns is cell 7.
    const Data::Cell& cell = d->at(size_t(row) * size_t(d->columns) + size_t(column));
    const DataType type = d->types[size_t(column)];
    switch (cell.storage) {
    case SQLITE_INTEGER:
        return storedValue(type, cell.storage, cell.whole, 0, nullptr, 0);
    case SQLITE_FLOAT:
        return storedValue(type, cell.storage, 0, cell.real, nullptr, 0);
    case SQLITE_NULL:
        return QVariant();
    default:
        // Text and blob bytes are read in place from the shared array, with their stored length.
        return storedValue(type, cell.storage, 0, 0, d->bytes.constData() + cell.span.at, int(cell.span.size));
    }
}

} // namespace adodb
