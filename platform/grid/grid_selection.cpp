// The active cell and the row selection.
#include "platform/grid/grid.h"

#include "platform/grid/grid_table.h"

#include <QItemSelectionModel>
#include <QSet>

#include <algorithm>

namespace grid {

// Rows count from 1. While a cursor move is held back, this returns the held cell. Otherwise it
// returns the table's current row plus one, which gives 0 when there is no current cell.
int Grid::activeRow() const
{
    return m_pendingActive ? m_pendingRow : m_table->currentRow() + 1;
}

int Grid::activeColumn() const
{
    return m_pendingActive ? m_pendingColumn : m_table->currentColumn() + 1;
}

void Grid::setActiveCell(int row, int column)
{
    // A cell outside the grid is ignored.
    if (!inRange(row, column))
        return;
    // Moving the cursor scrolls the view to it: while writes are quiet, only the last move is made, at
    // their end.
    if (writesAreQuiet()) {
        m_pendingActive = true;
        m_pendingRow = row;
        m_pendingColumn = column;
        return;
    }
    // In MultiRow the cursor moves without changing which rows are selected.
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::NoUpdate;
    if (m_selectionMode == SelectionMode::Cell)
        flags = QItemSelectionModel::ClearAndSelect;
    else if (m_selectionMode == SelectionMode::SingleRow)
        flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    const QModelIndex index = m_table->model()->index(row - 1, column - 1);
    // GridTable::currentChanged skips leaveCell while m_quiet is above 0, so moving the cursor
    // from code raises no leave event.
    ++m_quiet;
    m_table->selectionModel()->setCurrentIndex(index, flags);
    m_table->scrollTo(index);
    --m_quiet;
}

SelectionMode Grid::selectionMode() const
{
    return m_selectionMode;
}

void Grid::setSelectionMode(SelectionMode mode)
{
    m_selectionMode = mode;
    switch (mode) {
    case SelectionMode::Cell:
        m_table->setSelectionMode(QAbstractItemView::SingleSelection);
        m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
        break;
    case SelectionMode::SingleRow:
        m_table->setSelectionMode(QAbstractItemView::SingleSelection);
        m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
        break;
    case SelectionMode::MultiRow:
        m_table->setSelectionMode(QAbstractItemView::MultiSelection);
        m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
        break;
    }
    // Cleared so that cells picked under the old behaviour do not stay selected in the new mode.
    m_table->clearSelection();
}

QList<int> Grid::selectedRows() const
{
    // Overlapping ranges give each row once. isRowSelected then keeps only rows with every column
    // selected, so a single cell picked in Cell mode does not count.
    QSet<int> candidates;
    for (const QItemSelectionRange& range : m_table->selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            candidates.insert(r + 1);
    QList<int> rows;
    for (int r : candidates)
        if (isRowSelected(r))
            rows.append(r);
    // Rows come in the order they were selected, by their stamps. Rows with equal stamps fall back
    // to row order.
    std::sort(rows.begin(), rows.end(), [this](int a, int b) {
        const quint64 sa = m_cells.selectionStamp(a - 1);
        const quint64 sb = m_cells.selectionStamp(b - 1);
        return sa != sb ? sa < sb : a < b;
    });
    return rows;
}

bool Grid::isRowSelected(int row) const
{
    return inRange(row, 1) && m_table->selectionModel()->isRowSelected(row - 1, QModelIndex());
}

void Grid::setRowSelected(int row, bool selected)
{
    if (!inRange(row, 1))
        return;
    QItemSelectionModel::SelectionFlags flags =
        selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
    // Outside MultiRow, selecting a row replaces the whole selection. Deselecting only removes
    // that row.
    if (selected && m_selectionMode != SelectionMode::MultiRow)
        flags = QItemSelectionModel::ClearAndSelect;
    m_table->selectionModel()->select(m_table->model()->index(row - 1, 0), flags | QItemSelectionModel::Rows);
}

void Grid::selectAllRows()
{
    QItemSelection all;
    const QAbstractItemModel* model = m_table->model();
    // The columnCount() check ends the loop at once on a grid with no columns, where no index
    // range could be formed.
    for (int r = 1; r <= rowCount() && columnCount() > 0; ++r)
        if (!isRowHidden(r))
            all.select(model->index(r - 1, 0), model->index(r - 1, columnCount() - 1));
    // Adds to the current selection. Hidden rows are left as they were.
    m_table->selectionModel()->select(all, QItemSelectionModel::Select);
}

void Grid::clearSelection()
{
    m_table->clearSelection();
}

void Grid::stampSelection(const QItemSelection& selected)
{
    // Each row gets one stamp per call, in range order. Ranges over rows 2–3 and 3–4 stamp rows 2,
    // 3 and 4 with the next three counter values. Rows past the store's row count get no stamp.
    QSet<int> stamped;
    for (const QItemSelectionRange& range : selected) {
        for (int r = range.top(); r <= range.bottom(); ++r) {
            if (stamped.contains(r))
                continue;
            stamped.insert(r);
            if (r < m_cells.rows())
                m_cells.setSelectionStamp(r, ++m_selectionCounter);
        }
    }
}

} // namespace grid
