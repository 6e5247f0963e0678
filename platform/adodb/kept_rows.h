#pragma once

#include "platform/adodb/adodb.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace adodb {

// The rows of one query, kept as SQLite gave them in a few blocks: each value is formed, as a
// recordset's cell gives it, only when it is asked for. For a grid that shows a long result and
// reads a cell only when it is needed. A copy refers to the same rows.
class KeptRows {
public:
    KeptRows();
    // Runs one query (no script, no procedure call) with its values bound to the "?" marks, to its
    // end; a failure raises as Connection::execute's does. The query stays prepared on the
    // connection for its next run.
    static KeptRows read(const Connection& connection, const QString& sql, const QVariantList& values = {});

    int rowCount() const;
    int columnCount() const;
    // Row and column from 0, as Recordset::cell gives them.
    QVariant value(int row, int column) const;

private:
    struct Data;
    explicit KeptRows(std::shared_ptr<const Data> data) : d(std::move(data)) {}
    std::shared_ptr<const Data> d;
};

} // namespace adodb
