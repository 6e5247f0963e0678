// Blocks of cells, backgrounds, row heights and frozen rows.
#include "platform/grid/grid.h"

#include "platform/grid/frozen_rows.h"
#include "platform/grid/grid_table.h"

#include <QHeaderView>

#include <cmath>

namespace grid {

namespace {

// Converts between the view's pixels and typographic points, which are 72 to the inch, using the
// widget's logical vertical DPI. At 96 DPI one point is 96 / 72 = 1.333 pixels.
double pixelsPerPoint(const QWidget* widget)
{
    return widget->logicalDpiY() / 72.0;
}

} // namespace

int Grid::rowSpan(int row, int column) const
{
    // Grid rows and columns count from 1 and the table's from 0, so cell (2, 3) is table cell (1,
    // 2). Until a span has been set, or outside the grid, every cell spans one row.
    return m_hadSpans && inRange(row, column) ? m_table->rowSpan(row - 1, column - 1) : 1;
}

bool Grid::isSpanCovered(int row, int column) const
{
    // Cells that span only themselves are never covered. The first cell of a span is not covered
    // either, because its visual rect starts at its own column and row position; any other cell
    // under the span finds the rect starting elsewhere.
    if (!m_hadSpans || !inRange(row, column) || (rowSpan(row, column) == 1 && columnSpan(row, column) == 1))
        return false;
    // A span answers its size for every cell under it; only its first cell starts where it does.
    const QRect rect = m_table->visualRect(m_table->model()->index(row - 1, column - 1));
    return rect.left() != m_table->columnViewportPosition(column - 1) || rect.top() != m_table->rowViewportPosition(row - 1);
}

void Grid::setCellBackground(int row, int column, const QColor& color)
{
    // The write happens only when the colour differs, so a repeated call emits no dataChanged. An
    // invalid colour is stored as a default QColor, which clears the background.
    if (inRange(row, column) && lookAt(row, column).background != color)
        changeLook(row, column, [&color](CellLook& look) { look.background = color.isValid() ? color : QColor(); });
}

QColor Grid::cellBackground(int row, int column) const
{
    return inRange(row, column) ? lookAt(row, column).background : QColor();
}

void Grid::setRangeBold(const CellRange& range, bool bold)
{
    // The bounds are clipped to 1..rowCount and 1..columnCount, so a range reaching past the grid
    // touches only existing cells, and an inverted range touches none.
    for (int r = qMax(1, range.firstRow); r <= qMin(range.lastRow, rowCount()); ++r)
        for (int c = qMax(1, range.firstColumn); c <= qMin(range.lastColumn, columnCount()); ++c)
            setCellBold(r, c, bold);
}

void Grid::setRangeBackground(const CellRange& range, const QColor& color)
{
    for (int r = qMax(1, range.firstRow); r <= qMin(range.lastRow, rowCount()); ++r)
        for (int c = qMax(1, range.firstColumn); c <= qMin(range.lastColumn, columnCount()); ++c)
            setCellBackground(r, c, color);
}

void Grid::setRangeBorder(const CellRange& range, Qt::Edges edges, const QColor& color, Qt::PenStyle style)
{
    // Only the block's outer sides get a border: with all edges in a 3x3 range, the middle cell
    // gets none, a side cell one and a corner cell two.
    for (int r = qMax(1, range.firstRow); r <= qMin(range.lastRow, rowCount()); ++r) {
        for (int c = qMax(1, range.firstColumn); c <= qMin(range.lastColumn, columnCount()); ++c) {
            Qt::Edges outer;
            if (r == range.firstRow)
                outer |= edges & Qt::TopEdge;
            if (r == range.lastRow)
                outer |= edges & Qt::BottomEdge;
            if (c == range.firstColumn)
                outer |= edges & Qt::LeftEdge;
            if (c == range.lastColumn)
                outer |= edges & Qt::RightEdge;
            // Inner cells are left as they are, and edges a cell already had are kept by OR-ing
            // them in.
            if (outer)
                setCellBorder(r, c, cellBorder(r, c).edges | outer, color, style);
        }
    }
}

double Grid::rowHeight(int row) const
{
    if (row < 1 || row > rowCount())
        return 0;
    // The height is returned in points: a 20-pixel row at 96 DPI reads 15 points. Rows outside the
    // grid read 0.
    return m_table->rowHeight(row - 1) / pixelsPerPoint(m_table);
}

void Grid::setRowHeight(int row, double points)
{
    if (row < 1 || row > rowCount())
        return;
    // Zero or negative points restore the header's default size. Positive points round to the
    // nearest pixel: 12.5 points at 96 DPI is 16.67, which becomes 17 pixels.
    const int pixels = points > 0 ? int(std::lround(points * pixelsPerPoint(m_table)))
                                  : m_table->verticalHeader()->defaultSectionSize();
    m_table->setRowHeight(row - 1, pixels);
}

void Grid::setFrozenRows(int rows)
{
    // Negative counts become 0.
    m_frozenRows = qMax(0, rows);
    // The frozen view is built on the first positive count and kept from then on. A later 0 is
    // passed to setRows rather than deleting the view.
    if (!m_frozen && m_frozenRows > 0)
        m_frozen = new FrozenRows(m_table, m_frozenRows);
    else if (m_frozen)
        m_frozen->setRows(m_frozenRows);
}

QTableView* Grid::frozenView() const
{
    // Returns null while no rows are frozen, even when the frozen view already exists.
    return m_frozenRows > 0 ? m_frozen : nullptr;
}

} // namespace grid
