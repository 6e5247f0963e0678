/*
 * Splits SQL scripts into statements, and runs one statement while keeping only the rows a
 * RowBound allows. splitStatements cuts the script at every semicolon, then rejoins the pieces
 * until sqlite3_complete accepts them. executeKeeping handles a procedure call by trimming its
 * finished rows with a RowKeeper fed by rowBytes. Any other statement gets the bound passed to
 * runStatement, and the resulting ResultSet is loaded into a RecordsetData tied to the connection.
 */
#include "platform/adodb/internal.h"

#include <sqlite3.h>

namespace adodb {

QStringList splitStatements(const QString& script)
{
    // A statement ends at a semicolon that SQLite's own tokenizer calls complete, so that quotes,
    // comments and trigger bodies keep theirs.
    QStringList out;
    QString current;
    const QStringList pieces = script.split(QLatin1Char(';'));
    for (int i = 0; i < pieces.size(); ++i) {
        current += pieces.at(i);
        const bool last = i == pieces.size() - 1;
        // Split drops the semicolons, so each one is put back for sqlite3_complete to see. For
        // "values('a;b'); select 1", the first piece ends inside the quote and is not complete, so
        // it is kept only after "b');" is added.
        if (!last)
            current += QLatin1Char(';');
        if (last || sqlite3_complete(current.toUtf8().constData())) {
            // A trailing semicolon leaves an empty last piece, and ";;" leaves a bare ";"; neither
            // becomes a statement.
            if (!current.trimmed().isEmpty() && current.trimmed() != QLatin1String(";"))
                out << current.trimmed();
            current.clear();
        }
    }
    return out;
}

namespace {

qint64 rowBytes(const Row& row)
{
    qint64 bytes = 0;
    for (const QVariant& v : row.values) {
        if (v.metaType().id() == QMetaType::QString)
            bytes += 2 * qint64(v.toString().size());
        else if (v.metaType().id() == QMetaType::QByteArray)
            bytes += v.toByteArray().size();
        // Every value costs kHolding on top of its text, so a NULL or a number counts only that,
        // and "abc" counts 6 more.
        bytes += RowKeeper::kHolding;
    }
    return bytes;
}

} // namespace

Recordset Connection::executeKeeping(const QString& statement, const RowBound& bound, qint64* rowsReturned)
{
    d->requireOpen();
    if (rowsReturned)
        *rowsReturned = 0;
    Recordset rs;
    if (runProcedureCall(d, statement, &rs)) {
        // A procedure builds its rows whole; those past the bound are let go here.
        if (rs.isNull() || !rs.isOpen())
            return Recordset();
        std::vector<Row>& rows = rs.d->rows;
        if (rowsReturned)
            *rowsReturned = qint64(rows.size());
        RowKeeper keeper(bound);
        size_t kept = 0;
        // Rows are kept in order until the first one the keeper refuses; every row after that one
        // is dropped too.
        while (kept < rows.size() && keeper.keeps(rowBytes(rows[kept])))
            ++kept;
        rows.resize(kept);
        return rs;
    }
    ResultSet result = runStatement(*d, statement, {}, nullptr, bound);
    if (!result.hasColumns)
        return Recordset();
    if (rowsReturned)
        *rowsReturned = result.rowsRead;
    auto data = std::make_shared<RecordsetData>();
    data->connection = d;
    data->source = statement;
    data->load(std::move(result));
    return wrapRecordset(data);
}

} // namespace adodb
