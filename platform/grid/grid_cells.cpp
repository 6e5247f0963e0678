// What a cell holds and shows, read from the grid's store and written into it.
#include "platform/grid/grid.h"

#include "platform/grid/grid_table.h"

namespace grid {

const CellFormat& Grid::formatAt(int row, int column) const
{
    // A cell's own format wins; without one, the column's default format applies.
    const FormatPtr& own = lookAt(row, column).format;
    return own ? *own : defaultFormat(column);
}

CellHeld Grid::heldAt(int row, int column) const
{
    // Value holds a typed value and Raw holds text kept as typed. Pending points at a row of
    // m_loaded and is converted on every read, with the column's default format, without being
    // stored. Any other kind reads as empty.
    switch (m_cells.content(row - 1, column - 1)) {
    case CellContent::Value:
        return {m_cells.value(row - 1, column - 1), QString()};
    case CellContent::Raw:
        return {QVariant(), m_cells.text(row - 1, column - 1)};
    case CellContent::Pending: {
        const QVariant loaded = m_loaded.value(m_cells.pendingRow(row - 1, column - 1), column);
        // A null loaded entry reads as an empty cell.
        if (loaded.isNull())
            return {};
        return contentOf(defaultFormat(column), loaded, m_loaded.textsAsWritten());
    }
    default:
        return {};
    }
}

QString Grid::formulaAt(int row, int column) const
{
    // Only formula cells answer their text here; every other kind gives an empty string.
    return m_cells.content(row - 1, column - 1) == CellContent::Formula ? m_cells.text(row - 1, column - 1) : QString();
}

double Grid::sum(const CellRange& range) const
{
    double total = 0;
    for (int r = qMax(1, range.firstRow); r <= qMin(range.lastRow, rowCount()); ++r)
        for (int c = qMax(1, range.firstColumn); c <= qMin(range.lastColumn, columnCount()); ++c)
            // A cell's own formula is not followed, so a block that holds its total adds nothing twice.
            if (m_cells.content(r - 1, c - 1) != CellContent::Formula)
                total += heldAt(r, c).value.toDouble();
    return total;
}

QVariant Grid::valueAt(int row, int column) const
{
    if (m_cells.content(row - 1, column - 1) != CellContent::Formula)
        return heldAt(row, column).value;
    const QString formula = formulaAt(row, column);
    if (formula.isEmpty())
        return heldAt(row, column).value;
    // Only a formula that parseSumFormula reads is worked out, with its total normalized to the
    // cell's format. Any other formula gives a null value.
    const std::optional<CellRange> range = parseSumFormula(formula);
    return range ? normalizeCellValue(formatAt(row, column), sum(*range)) : QVariant();
}

QString Grid::textAt(int row, int column) const
{
    const CellFormat& format = formatAt(row, column);
    const CellHeld held = heldAt(row, column);
    if (m_cells.content(row - 1, column - 1) != CellContent::Formula) {
        // A text shows as it is held.
        if (format.type == CellType::Text)
            return held.value.isNull() ? held.raw : held.value.toString();
        return textOf(format, held);
    }
    // A formula cell shows its computed value, formatted like a plain value of the cell's format.
    return textOf(format, {valueAt(row, column), held.raw});
}

QString Grid::displayAt(int row, int column) const
{
    const CellFormat& format = formatAt(row, column);
    // A check box shows its caption, and a button shows no text.
    if (format.type == CellType::CheckBox)
        return format.caption;
    if (format.type == CellType::Button)
        return QString();
    return textAt(row, column);
}

bool Grid::standsAlone(int row, int column) const
{
    // Decides whether the cell has anything to draw of its own. A look other than the plain one,
    // or a format that draws when empty, always counts. An empty cell never counts, and a pending
    // cell counts only if its loaded entry yields a value or text. Values, raw text and formulas
    // always count.
    if (m_cells.lookId(row - 1, column - 1) != CellStore::kPlainLook || drawsWhenEmpty(formatAt(row, column)))
        return true;
    switch (m_cells.content(row - 1, column - 1)) {
    case CellContent::Empty:
        return false;
    case CellContent::Pending: {
        const CellHeld held = heldAt(row, column);
        return !held.value.isNull() || !held.raw.isEmpty();
    }
    default:
        return true;
    }
}

QString Grid::editTextAt(int row, int column) const
{
    const QVariant value = valueAt(row, column);
    // The editor starts from the value in its edit form. With no value, as for raw text or a
    // formula that cannot be worked out, it starts from the raw text.
    return value.isNull() ? heldAt(row, column).raw : editCellValue(formatAt(row, column), value);
}

int Grid::alignmentAt(int row, int column) const
{
    const int own = lookAt(row, column).alignment;
    // An alignment of 0 means the cell has none of its own, so the format's default alignment is
    // used.
    return own ? own : defaultAlignment(formatAt(row, column));
}

void Grid::storeHeld(int row, int column, const CellHeld& held)
{
    // A value wins over raw text. When both are empty the cell is cleared. Storing this way also
    // turns a Pending cell into stored content.
    if (!held.value.isNull())
        m_cells.setValue(row - 1, column - 1, held.value);
    else if (!held.raw.isEmpty())
        m_cells.setRaw(row - 1, column - 1, held.raw);
    else
        m_cells.clear(row - 1, column - 1);
}

void Grid::writeHeld(int row, int column, const CellHeld& held)
{
    storeHeld(row, column, held);
    // storeHeld alone is silent; this call also tells the view.
    cellChanged(row, column);
}

void Grid::writeText(int row, int column, const QString& text)
{
    writeHeld(row, column, contentOf(formatAt(row, column), text, true));
}

void Grid::writeValue(int row, int column, const QVariant& value)
{
    writeHeld(row, column, {normalizeCellValue(formatAt(row, column), value), QString()});
}

void Grid::changeLook(int row, int column, const std::function<void(CellLook&)>& change)
{
    // The look is copied, changed, and written back whole, and the view is told afterwards.
    CellLook look = lookAt(row, column);
    change(look);
    m_cells.setLook(row - 1, column - 1, look);
    cellChanged(row, column);
}

void Grid::reformat(int row, int column, FormatPtr format)
{
    // The shown text and the formula are read before the format changes, because the new format
    // changes how the held content reads. The shown text is then parsed again under the new
    // format. A formula cell instead gets its formula set again.
    const QString shown = textAt(row, column);
    const QString formula = formulaAt(row, column);
    changeLook(row, column, [&](CellLook& look) { look.format = std::move(format); });
    if (formula.isEmpty())
        writeText(row, column, shown);
    else
        setFormula(row, column, formula);
}

FormatPtr Grid::sharedFormat(const CellFormat& format)
{
    // A report gives thousands of cells a few types one by one: each type is held once.
    for (const FormatPtr& known : m_cellFormats)
        if (*known == format)
            return known;
    // The list only grows, and each lookup walks it, comparing formats by value.
    m_cellFormats.push_back(std::make_shared<const CellFormat>(format));
    return m_cellFormats.back();
}

void Grid::readPending(int column)
{
    // With nothing loaded there is nothing pending to read.
    if (m_loaded.isEmpty())
        return;
    // Every still-pending cell of the column is converted once and stored, so later reads no
    // longer go to m_loaded.
    for (int r = 1; r <= rowCount(); ++r) {
        if (m_cells.content(r - 1, column - 1) == CellContent::Pending)
            storeHeld(r, column, heldAt(r, column));
    }
}

void Grid::cellChanged(int row, int column)
{
    // Quiet writes hold back the model's signals.
    QAbstractItemModel* model = m_table->model();
    if (model->signalsBlocked())
        return;
    // Only the one changed cell is reported, at its 0-based model index.
    const QModelIndex index = model->index(row - 1, column - 1);
    emit model->dataChanged(index, index);
}

} // namespace grid
