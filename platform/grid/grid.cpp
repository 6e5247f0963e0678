/*
 * Puts cells addressed from 1 in front of a GridTable whose model holds no items: each cell's
 * contents and look live in the CellStore m_cells, addressed from 0, while the row 0 and column 0
 * headers stay QTableWidgetItems of the table. Every change of shape goes through the grid, which
 * resizes the store and the table together inside a ShapeChange, so the model's row and column
 * signals reach the views even while quiet writes are in force. Grid-made changes raise m_quiet
 * for their length. View notices are sent as one dataChanged per block, and none while writes are
 * quiet. Rows loaded on demand leave their cells Pending in the store, and m_loaded keeps the
 * source those cells read until the next load clears it.
 */
#include "platform/grid/grid.h"

#include "platform/grid/column_fitter.h"
#include "platform/grid/frozen_rows.h"
#include "platform/grid/grid_delegate.h"
#include "platform/grid/grid_table.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <vector>

namespace grid {

namespace {

// The one default-constructed format that every column appended by setColumnCount starts from; the
// columns share this one pointer rather than a copy each.
const FormatPtr& plainText()
{
    static const FormatPtr format = std::make_shared<const CellFormat>();
    return format;
}

// Rows and columns come and go with the model's signals on, also while writes are quiet: the views
// must follow the table's shape.
class ShapeChange {
public:
    // blockSignals returns the blocked state it replaces; the destructor puts that state back, so
    // signals are on only for this scope and whatever blocking held before returns after it.
    explicit ShapeChange(QAbstractItemModel* model) : m_model(model), m_wasBlocked(model->blockSignals(false)) {}
    ~ShapeChange() { m_model->blockSignals(m_wasBlocked); }
    ShapeChange(const ShapeChange&) = delete;
    ShapeChange& operator=(const ShapeChange&) = delete;

private:
    QAbstractItemModel* m_model;
    bool m_wasBlocked;
};

} // namespace

Grid::Grid(QWidget* parent)
    : QWidget(parent), m_table(new GridTable(this)), m_delegate(new GridDelegate(this)), m_fitter(new ColumnFitter(m_table))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    setFocusProxy(m_table);

    m_table->setItemDelegate(m_delegate);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    // Tab leaves the grid for the window's next control, as in every other control of a window.
    m_table->setTabKeyNavigation(false);
    setSelectionMode(SelectionMode::Cell);

    // The table counts from 0 and the grid from 1: table cell (0, 0) is reported as (1, 1). A
    // header click reports 0 for the coordinate it lacks.
    connect(m_table, &QTableWidget::cellClicked, this, [this](int r, int c) { emit clicked(r + 1, c + 1); });
    connect(m_table, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { emit doubleClicked(r + 1, c + 1); });
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { emit clicked(0, c + 1); });
    connect(m_table->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int r) { emit clicked(r + 1, 0); });
    connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = m_table->indexAt(pos);
        // A right-click off every cell gives an invalid index and reports (0, 0) with the global
        // position.
        emit rightClicked(index.isValid() ? index.row() + 1 : 0, index.isValid() ? index.column() + 1 : 0,
                          m_table->viewport()->mapToGlobal(pos));
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) { stampSelection(selected); });
}

Grid::~Grid()
{
    // The table frees its model and its open editor as it goes: nothing may follow it there. The
    // frozen rows' view follows the model's resets, and an editor losing its focus commits its
    // text through the delegate, into cells being freed.
    delete m_frozen;
    m_frozen = nullptr;
    disconnect(m_delegate, nullptr, m_table, nullptr);
    disconnect(m_table, nullptr, this, nullptr);
    disconnect(m_table->selectionModel(), nullptr, this, nullptr);
    delete m_table;
}

QTableWidget* Grid::table() const
{
    return m_table;
}

void Grid::commitEdit(bool closeEditor)
{
    QWidget* editor = QApplication::focusWidget();
    // Climbs from the focused widget to the viewport's direct child, which is the open editor;
    // focus outside any editor ends the climb at null and nothing is committed.
    while (editor && editor->parentWidget() != m_table->viewport())
        editor = editor->parentWidget();
    if (!editor)
        return;
    QAbstractItemDelegate* delegado = m_table->itemDelegateForIndex(m_table->currentIndex());
    // Sends the same signals the view acts on when an edit ends; NoHint leaves the cursor where it
    // is.
    emit delegado->commitData(editor);
    if (closeEditor)
        emit delegado->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool Grid::widenColumn(int column, int pixels) const
{
    return m_fitter->widen(column, pixels);
}

bool Grid::inRange(int row, int column) const
{
    // The store follows every change of the table's shape the grid makes; the table's own, made
    // past the grid, would find no cell.
    return row >= 1 && column >= 1 && row <= rowCount() && column <= columnCount() && row <= m_cells.rows()
        && column <= m_cells.columns();
}

const CellFormat& Grid::defaultFormat(int column) const
{
    return *m_columns.at(column - 1).format;
}

bool Grid::defaultLocked(int column) const
{
    return m_columns.at(column - 1).locked;
}

void Grid::rowsAdded(int firstRow, int lastRow)
{
    // One notice for the whole block; none while writes are quiet, whose end repaints everything.
    if (firstRow > lastRow || columnCount() == 0 || writesAreQuiet())
        return;
    QAbstractItemModel* model = m_table->model();
    // Rows from 1 become model rows from 0: rows 3 to 5 send one notice for model rows 2 to 4
    // across every column.
    emit model->dataChanged(model->index(firstRow - 1, 0), model->index(lastRow - 1, columnCount() - 1));
}

void Grid::loadRows(int rows, const std::function<QVariant(int row, int column)>& cell, bool textsAsWritten)
{
    replaceRows(rows, [&] {
        // Each value is read by its column's type once, straight into its cell.
        for (int c = 1; c <= columnCount(); ++c) {
            const CellFormat& format = defaultFormat(c);
            for (int r = 1; r <= rowCount(); ++r)
                storeHeld(r, c, contentOf(format, cell(r, c), textsAsWritten));
        }
    });
}

void Grid::loadRowsOnDemand(int rows, std::function<QVariant(int row, int column)> source, bool textsAsWritten)
{
    replaceRows(rows, [&] {
        // A null source leaves every row empty after the reset replaceRows made.
        if (!source)
            return;
        m_loaded.share(std::move(source), textsAsWritten);
        // Marks store row r to read the source's row r + 1, the grid's own numbering.
        m_cells.setPendingRows(0, rowCount());
    });
}

void Grid::loadRowsOnDemandBelow(int keptRows, int rows, std::function<QVariant(int row, int column)> source)
{
    // Clamps keptRows to 0..rowCount(), so asking to keep more rows than exist keeps them all.
    keptRows = qBound(0, keptRows, rowCount());
    ++m_quiet;
    // The rows kept may still read an earlier source, which is about to go: they take its values.
    for (int r = 1; r <= keptRows; ++r)
        for (int c = 1; c <= columnCount(); ++c)
            if (m_cells.content(r - 1, c - 1) == CellContent::Pending)
                storeHeld(r, c, heldAt(r, c));
    // Drops every row below the kept ones before m_loaded lets the old source go, so the rows
    // added next start empty rather than as old pending cells.
    setRowCount(keptRows);
    m_loaded.clear();
    setRowCount(keptRows + qMax(0, rows));
    if (source) {
        m_loaded.share(std::move(source), false);
        // With keptRows 2 and rows 100 the grid has 102 rows; store rows 2 to 101 become pending
        // on source rows 3 to 102, matching the grid's row numbers.
        m_cells.setPendingRows(keptRows, rowCount());
    }
    if (!writesAreQuiet() && rowCount() > keptRows && columnCount() > 0) {
        QAbstractItemModel* model = m_table->model();
        // Only the new rows are announced, starting at model row keptRows, the first row below the
        // kept ones.
        emit model->dataChanged(model->index(keptRows, 0), model->index(rowCount() - 1, columnCount() - 1));
    }
    --m_quiet;
}

void Grid::sourceChanged()
{
    // Quiet writes repaint everything at their end.
    if (!m_loaded.isEmpty() && !writesAreQuiet())
        repaintCells();
}

void Grid::replaceRows(int rows, const std::function<void()>& load)
{
    ++m_quiet;
    // Cleared before the reset so no cell can read the old source once its rows are gone.
    m_loaded.clear();
    {
        const ShapeChange shape(m_table->model());
        // The table drops every old row before the store is reset, then grows again, so the views
        // never see a row the store lacks.
        m_table->setRowCount(0);
        m_cells.reset(qMax(0, rows), columnCount());
        m_table->setRowCount(qMax(0, rows));
    }
    load();
    // One notice for the whole grid after load has filled it, instead of one per cell.
    if (!writesAreQuiet() && rowCount() > 0 && columnCount() > 0) {
        QAbstractItemModel* model = m_table->model();
        emit model->dataChanged(model->index(0, 0), model->index(rowCount() - 1, columnCount() - 1));
    }
    --m_quiet;
}

void Grid::repaintCells()
{
    m_table->viewport()->update();
    if (m_frozen)
        m_frozen->viewport()->update();
}

// --- Size ------------------------------------------------------------------------------------

int Grid::rowCount() const
{
    return m_table->rowCount();
}

void Grid::setRowCount(int rows)
{
    rows = qMax(0, rows);
    const int old = rowCount();
    ++m_quiet;
    {
        // The store holds every row the views hear of: it grows first and shrinks last.
        const ShapeChange shape(m_table->model());
        // Growing from 10 to 15 resizes the store before the table, and the second resize does
        // nothing; shrinking from 15 to 10 shrinks the table first and the store after.
        if (rows > old)
            m_cells.resize(rows, columnCount());
        m_table->setRowCount(rows);
        m_cells.resize(rows, columnCount());
    }
    // When shrinking, old + 1 is above rows, so rowsAdded sends nothing.
    rowsAdded(old + 1, rows);
    --m_quiet;
}

int Grid::columnCount() const
{
    return m_table->columnCount();
}

void Grid::setColumnCount(int columns)
{
    columns = qMax(0, columns);
    const int old = columnCount();
    ++m_quiet;
    while (m_columns.size() < columns) {
        ColumnDefaults added;
        added.format = plainText();
        // New columns take the lock setAllLocked last set, so columns added later follow it.
        added.locked = m_allLocked;
        m_columns.append(added);
    }
    m_columns.resize(columns);
    {
        const ShapeChange shape(m_table->model());
        if (columns > old)
            m_cells.resize(rowCount(), columns);
        m_table->setColumnCount(columns);
        m_cells.resize(rowCount(), columns);
    }
    if (columns > old && rowCount() > 0 && !writesAreQuiet()) {
        QAbstractItemModel* model = m_table->model();
        // Only the added columns are announced, from model column old, the first new one.
        emit model->dataChanged(model->index(0, old), model->index(rowCount() - 1, columns - 1));
    }
    --m_quiet;
}

void Grid::insertRows(int row, int count)
{
    // row may be rowCount() + 1, which appends after the last row.
    if (row < 1 || row > rowCount() + 1 || count <= 0)
        return;
    ++m_quiet;
    {
        const ShapeChange shape(m_table->model());
        // The store takes the rows before the model announces them, so views asked about the new
        // rows find cells.
        m_cells.insertRows(row - 1, count);
        m_table->model()->insertRows(row - 1, count);
    }
    rowsAdded(row, row + count - 1);
    --m_quiet;
}

void Grid::deleteRows(int row, int count)
{
    if (row < 1 || row > rowCount() || count <= 0)
        return;
    // Clamps to the rows that exist: 10 rows, row 8, count 5 removes 3.
    count = qMin(count, rowCount() - row + 1);
    ++m_quiet;
    const ShapeChange shape(m_table->model());
    m_cells.removeRows(row - 1, count);
    // No dataChanged is sent; the model's own removal tells the views.
    m_table->model()->removeRows(row - 1, count);
    --m_quiet;
}

int Grid::lastDataRow() const
{
    // Scans from the bottom and stops at the first row holding anything. heldAt reads pending
    // cells from their source, so rows loaded on demand count, and an all-empty grid reads every
    // cell.
    for (int r = rowCount(); r >= 1; --r)
        for (int c = 1; c <= columnCount(); ++c)
            if (const CellHeld held = heldAt(r, c); !held.value.isNull() || !held.raw.isEmpty() || !formulaAt(r, c).isEmpty())
                return r;
    return 0;
}

// --- Cells -----------------------------------------------------------------------------------

QTableWidgetItem* Grid::headerItem(int row, int column, bool create)
{
    // Row 0 names a column header and column 0 a row header; (0, 0) and out-of-range indexes name
    // neither and give null.
    const bool columnHeader = row == 0 && column >= 1 && column <= columnCount();
    const bool rowHeader = column == 0 && row >= 1 && row <= rowCount();
    if (!columnHeader && !rowHeader)
        return nullptr;
    QTableWidgetItem* header = columnHeader ? m_table->horizontalHeaderItem(column - 1)
                                            : m_table->verticalHeaderItem(row - 1);
    // Header items are made only when a write needs one; reads pass create false.
    if (!header && create) {
        header = new QTableWidgetItem;
        if (columnHeader)
            m_table->setHorizontalHeaderItem(column - 1, header);
        else
            m_table->setVerticalHeaderItem(row - 1, header);
    }
    return header;
}

QString Grid::text(int row, int column) const
{
    if (row == 0 || column == 0) {
        // The const_cast only reaches the non-const lookup; with create false nothing is made.
        QTableWidgetItem* header = const_cast<Grid*>(this)->headerItem(row, column, false);
        return header ? header->text() : QString();
    }
    return inRange(row, column) ? textAt(row, column) : QString();
}

void Grid::setText(int row, int column, const QString& text)
{
    if (row == 0 || column == 0) {
        if (QTableWidgetItem* header = headerItem(row, column, true)) {
            header->setText(text);
            // Only column captions are widened to fit; row headers keep their width.
            if (row == 0)
                fitHeader(column);
        }
        return;
    }
    if (inRange(row, column))
        writeText(row, column, text);
}

QVariant Grid::value(int row, int column) const
{
    if (row == 0 || column == 0) {
        const QString header = text(row, column);
        // A header's value is its caption, null when the caption is empty.
        return header.isEmpty() ? QVariant() : QVariant(header);
    }
    return inRange(row, column) ? valueAt(row, column) : QVariant();
}

void Grid::setValue(int row, int column, const QVariant& value)
{
    if (row == 0 || column == 0) {
        // A header keeps only text, so the value goes in by its toString.
        setText(row, column, value.toString());
        return;
    }
    if (inRange(row, column))
        writeValue(row, column, value);
}

void Grid::clearCell(int row, int column)
{
    // An empty CellHeld empties text, value and formula; the look, lock and type stay.
    if (inRange(row, column))
        writeHeld(row, column, {});
}

void Grid::setFormula(int row, int column, const QString& formula)
{
    if (!inRange(row, column))
        return;
    // The store empties the cell when the formula is empty; cellChanged then repaints it unless
    // writes are quiet.
    m_cells.setFormula(row - 1, column - 1, formula);
    cellChanged(row, column);
}

QString Grid::formula(int row, int column) const
{
    return inRange(row, column) ? formulaAt(row, column) : QString();
}

// --- Types -----------------------------------------------------------------------------------

CellFormat Grid::cellFormat(int row, int column) const
{
    return inRange(row, column) ? formatAt(row, column) : CellFormat();
}

CellType Grid::cellType(int row, int column) const
{
    // Out of range reads as plain text without copying a format.
    return inRange(row, column) ? formatAt(row, column).type : CellType::Text;
}

void Grid::setCellFormat(int row, int column, const CellFormat& format)
{
    if (inRange(row, column))
        reformat(row, column, sharedFormat(format));
}

void Grid::setColumnFormat(int column, const CellFormat& format)
{
    if (column < 1 || column > columnCount())
        return;
    // A pending value is read by the column's old type, as a written one was.
    readPending(column);
    const FormatPtr shared = std::make_shared<const CellFormat>(format);
    // Texts are captured while the old format is still in place, since textAt shows each cell by
    // its current type; cells empty with no format of their own are left as they are.
    std::vector<std::pair<int, QString>> shown;
    for (int r = 1; r <= rowCount(); ++r)
        if (m_cells.content(r - 1, column - 1) != CellContent::Empty || lookAt(r, column).format)
            shown.emplace_back(r, textAt(r, column));
    m_columns[column - 1].format = shared;
    // Every cell of the column takes the column's type and reads what it showed again.
    for (const auto& [r, text] : shown) {
        // The formula is read before any rewrite, because storing a text drops the cell's formula.
        const QString formula = formulaAt(r, column);
        if (lookAt(r, column).format)
            changeLook(r, column, [](CellLook& look) { look.format = nullptr; });
        if (formula.isEmpty())
            writeText(r, column, text);
        else
            setFormula(r, column, formula);
    }
}

CellFormat Grid::columnFormat(int column) const
{
    if (column < 1 || column > columnCount())
        return CellFormat();
    return *m_columns.at(column - 1).format;
}

int Grid::comboIndex(int row, int column) const
{
    if (!inRange(row, column) || formatAt(row, column).type != CellType::Combo)
        return -1;
    const QVariant value = heldAt(row, column).value;
    // The stored value is the picked position; a null value means nothing is picked.
    return value.isNull() ? -1 : value.toInt();
}

// --- Print-out -------------------------------------------------------------------------------

const PrintSettings& Grid::printSettings() const
{
    return m_printSettings;
}

void Grid::setPrintSettings(const PrintSettings& settings)
{
    m_printSettings = settings;
}

} // namespace grid
