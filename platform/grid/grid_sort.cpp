// Sorting rows on a column.
#include "platform/grid/grid.h"

#include "platform/grid/grid_table.h"

#include <QItemSelectionModel>
#include <QTime>

#include <algorithm>
#include <vector>

namespace grid {

namespace {

// What a cell is sorted by: numbers before texts, empty cells after everything.
struct SortKey {
    enum Kind { Number, Text, Empty } kind = Empty;
    double number = 0;
    QString text;
};

// shown gives what the cell shows, formed only for a cell sorted by its text.
template <typename Text>
SortKey keyOf(const CellFormat& format, const QVariant& value, const Text& shown)
{
    if (!value.isNull()) {
        if (format.isNumeric())
            return {SortKey::Number, value.toDouble(), {}};
        if (format.type == CellType::Date)
            return {SortKey::Number, double(value.toDate().toJulianDay()), {}};
        if (format.type == CellType::Time)
            return {SortKey::Number, double(value.toTime().msecsSinceStartOfDay()), {}};
    }
    QString text = shown();
    if (text.isEmpty())
        return {};
    return {SortKey::Text, 0, std::move(text)};
}

// <0, 0, >0 as a sorts before, with or after b in ascending order.
int compareKeys(const SortKey& a, const SortKey& b)
{
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    if (a.kind == SortKey::Number)
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    if (a.kind == SortKey::Text)
        return a.text.compare(b.text, Qt::CaseInsensitive);
    return 0;
}

} // namespace

QList<int> Grid::sortedRows(int column, Qt::SortOrder order) const
{
    const int rows = rowCount();
    QList<int> sorted(rows);
    for (int r = 0; r < rows; ++r)
        sorted[r] = r + 1;
    if (column < 1 || column > columnCount() || rows < 2)
        return sorted;
    std::vector<SortKey> keys(rows);
    for (int r = 0; r < rows; ++r)
        keys[r] = keyOf(formatAt(r + 1, column), valueAt(r + 1, column), [&] { return textAt(r + 1, column); });
    const auto antes = [&](int a, int b) {
        const SortKey& ka = keys[a - 1];
        const SortKey& kb = keys[b - 1];
        if (ka.kind == SortKey::Empty || kb.kind == SortKey::Empty || ka.kind != kb.kind)
            return compareKeys(ka, kb) < 0;
        return order == Qt::AscendingOrder ? compareKeys(ka, kb) < 0 : compareKeys(kb, ka) < 0;
    };
    // Rows already in order are left as they are, as a stable sort would leave them.
    if (!std::is_sorted(sorted.begin(), sorted.end(), antes))
        std::stable_sort(sorted.begin(), sorted.end(), antes);
    return sorted;
}

void Grid::sortRows(int column, Qt::SortOrder order)
{
    const int rows = rowCount();
    const int columns = columnCount();
    if (column < 1 || column > columns || rows < 2)
        return;

    std::vector<int> sorted;
    sorted.reserve(rows);
    for (int r : sortedRows(column, order))
        sorted.push_back(r - 1);

    // A row's cells, hidden state and selection travel together.
    std::vector<bool> hidden(rows), selected(rows);
    ++m_quiet;
    for (int r = 0; r < rows; ++r) {
        hidden[r] = m_table->isRowHidden(r);
        selected[r] = isRowSelected(r + 1);
    }
    m_cells.reorderRows(sorted);
    QItemSelection selection;
    for (int r = 0; r < rows; ++r) {
        const int from = sorted[r];
        m_table->setRowHidden(r, hidden[from]);
        if (selected[from])
            selection.select(m_table->model()->index(r, 0), m_table->model()->index(r, columns - 1));
    }
    QSignalBlocker noStamps(m_table->selectionModel());
    m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    --m_quiet;
    repaintCells();
}

} // namespace grid
