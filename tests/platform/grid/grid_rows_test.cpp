/*
 * Tests grid::Grid's row handling: setting row counts, bulk loading, deleting and inserting rows,
 * finding the last row with data, column and row-header widths, sorting, and row selection. Cells
 * are addressed from 1. Row 0 holds the column captions and column 0 the row header's labels, as
 * fill, column and the width tests use them. Most tests call Grid directly. The selection and load
 * tests show the widget, then click its QTableWidget or render its viewport.
 */
#include "platform/grid/grid.h"
#include "tests/support/text_recorder.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using grid::CellFormat;
using grid::Grid;

namespace {

// A grid of one text column holding the given rows.
void fill(Grid& g, const QStringList& rows)
{
    // Keeps any existing column count, but at least one. The row count is replaced, and only
    // column 1 of rows 1..n is written.
    g.setColumnCount(qMax(1, g.columnCount()));
    g.setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        g.setText(r + 1, 1, rows.at(r));
}

// Collects the texts of rows 1..rowCount in column c, so an empty grid gives an empty list.
QStringList column(const Grid& g, int c)
{
    QStringList out;
    for (int r = 1; r <= g.rowCount(); ++r)
        out << g.text(r, c);
    return out;
}

// Growing keeps the old rows and formats the new ones by their column. Shrinking drops rows for
// good, and a negative count is clamped to 0.
TEST(GridRows, CountsRaiseAndLowerTheGrid)
{
    Grid g;
    g.setColumnCount(2);
    g.setColumnFormat(2, CellFormat::integer());
    fill(g, {"a", "b", "c"});
    g.setRowCount(5);
    EXPECT_EQ(column(g, 1), QStringList({"a", "b", "c", "", ""}));
    EXPECT_EQ(g.cellFormat(5, 2).type, grid::CellType::Integer);  // new rows take the column's type
    g.setRowCount(2);
    EXPECT_EQ(column(g, 1), QStringList({"a", "b"}));
    g.setRowCount(4);
    EXPECT_EQ(g.text(3, 1), "");  // dropped rows do not come back
    g.setRowCount(0);
    EXPECT_EQ(g.rowCount(), 0);
    g.setRowCount(-3);
    EXPECT_EQ(g.rowCount(), 0);
    g.setColumnCount(1);
    EXPECT_EQ(g.columnCount(), 1);
}

// loadRows takes a row count and a callback given 1-based row and column, hence the -1 on both.
// QVariantList::value returns an invalid QVariant for row 2's missing third entry. The third
// argument switches between loading values and loading text.
TEST(GridRows, LoadedRowsReplaceEveryRowWithTheirTypesAndLocksAndAreShown)
{
    Grid g;
    g.setColumnCount(3);
    g.setColumnFormat(1, CellFormat::integer());
    g.setColumnFormat(2, CellFormat::combo({QStringLiteral("COMIDA"), QStringLiteral("CENA")}));
    g.setColumnLocked(3, true);
    fill(g, {"viejo", "otro", "tercero", "cuarto"});
    g.resize(400, 300);
    g.show();
    QSignalSpy cambios(g.table()->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy editadas(&g, &Grid::edited);
    QSignalSpy dejadas(&g, &Grid::leaveCell);
    // The cursor is placed on row 4, which the load removes, yet leaveCell must still not fire.
    g.setActiveCell(4, 1);

    const QList<QVariantList> filas{{7, QStringLiteral("CENA"), QStringLiteral("x")},
                                    {8, QStringLiteral("BRUNCH"), QVariant()}};
    for (const bool comoTexto : {false, true}) {
        g.loadRows(int(filas.size()), [&](int row, int column) { return filas.at(row - 1).value(column - 1); },
                   comoTexto);
        ASSERT_EQ(g.rowCount(), 2);
        EXPECT_EQ(g.value(2, 1), QVariant(qlonglong(8)));
        EXPECT_EQ(g.text(1, 3), QStringLiteral("x"));
        EXPECT_EQ(g.text(2, 3), QString());
        EXPECT_EQ(g.cellFormat(2, 2).type, grid::CellType::Combo);
        EXPECT_TRUE(g.isCellLocked(1, 3));
        EXPECT_FALSE(g.isCellLocked(1, 1));
        // As written, an entry the list lacks still shows; as a value, a combo takes its entries only.
        EXPECT_EQ(g.text(2, 2), comoTexto ? QStringLiteral("BRUNCH") : QString());
        EXPECT_EQ(g.text(1, 2), QStringLiteral("CENA"));
        // The view hears of the new cells once, and the user's signals not at all; it shows them.
        TextRecorder pantalla(g.table()->viewport()->size(), g.logicalDpiX());
        g.table()->viewport()->render(&pantalla);
        EXPECT_EQ(pantalla.find(QStringLiteral("x")).size(), 1);
        EXPECT_EQ(pantalla.find(QStringLiteral("8")).size(), 1);
    }
    // Two loads, so dataChanged is expected exactly twice: once per load.
    EXPECT_EQ(cambios.count(), 2);
    EXPECT_EQ(editadas.count(), 0);
    EXPECT_EQ(dejadas.count(), 0);
}

TEST(GridRows, DeletedRowsAreFilledByTheRowsBelow)
{
    Grid g;
    fill(g, {"a", "b", "c", "d", "e"});
    g.setRowHidden(4, true);
    // With a single argument, one row is removed: "b" goes and the rows below move up one.
    g.deleteRows(2);
    EXPECT_EQ(column(g, 1), QStringList({"a", "c", "d", "e"}));
    EXPECT_TRUE(g.isRowHidden(3));  // "d" keeps its hidden state as it moves up
    EXPECT_FALSE(g.isRowHidden(4));
    g.deleteRows(3, 10);  // more than there are: down to the last row
    EXPECT_EQ(column(g, 1), QStringList({"a", "c"}));
    // Rows 5 and 0 do not exist in a two-row grid, so both calls leave it unchanged.
    g.deleteRows(5);
    g.deleteRows(0);
    EXPECT_EQ(g.rowCount(), 2);
}

TEST(GridRows, InsertedRowsPushTheRowsBelowDown)
{
    Grid g;
    g.setColumnCount(2);
    g.setColumnFormat(2, CellFormat::checkBox());
    fill(g, {"a", "b"});
    // Two blank rows go in before row 2, so "b" moves from row 2 to row 4.
    g.insertRows(2, 2);
    EXPECT_EQ(column(g, 1), QStringList({"a", "", "", "b"}));
    EXPECT_EQ(g.cellFormat(3, 2).type, grid::CellType::CheckBox);
    g.insertRows(5);  // one past the end appends
    EXPECT_EQ(g.rowCount(), 5);
    // Row 7 is more than one past the end of five rows, so nothing is inserted.
    g.insertRows(7);
    EXPECT_EQ(g.rowCount(), 5);
}

// Traced: "x" in row 2 and "N" in hidden column 3 of row 4 give 4. The value 0 in row 5 gives 5.
// Clearing rows 5 and 4 leaves row 2.
TEST(GridRows, LastDataRowLooksAtEveryColumn)
{
    Grid g;
    g.setColumnCount(3);
    g.setRowCount(6);
    EXPECT_EQ(g.lastDataRow(), 0);
    g.setColumnHidden(3, true);
    g.setText(4, 3, QStringLiteral("N"));  // a hidden row-state mark counts
    g.setText(2, 1, QStringLiteral("x"));
    EXPECT_EQ(g.lastDataRow(), 4);
    g.setColumnFormat(2, CellFormat::checkBox());
    g.setValue(5, 2, 0);  // a cleared check box holds a value
    EXPECT_EQ(g.lastDataRow(), 5);
    g.clearCell(5, 2);
    g.clearCell(4, 3);
    EXPECT_EQ(g.lastDataRow(), 2);
}

// The header marks the current column in bold: every caption fits whole in bold, whatever width the
// window gave its column or the contents asked for.
TEST(GridRows, ColumnsAreWideEnoughForTheirCaptionInBold)
{
    // Widths of 2 and 1 are far too narrow, and each column must still end up wider than its
    // caption drawn in the bold header font.
    Grid g;
    g.setColumnCount(2);
    g.setRowCount(2);
    g.setColumnWidth(1, 2);
    g.setText(0, 1, QStringLiteral("Grupo ID"));
    g.setText(0, 2, QStringLiteral("Departamento"));
    g.setColumnWidth(2, 1);
    QFont bold = g.table()->horizontalHeader()->font();
    bold.setBold(true);
    for (int c = 1; c <= 2; ++c)
        EXPECT_GT(g.table()->columnWidth(c - 1), QFontMetrics(bold).horizontalAdvance(g.text(0, c))) << c;
    g.setColumnWidth(1, 30);  // wider than the caption: kept as given
    // The check shows that setColumnWidth counts in widths of the digit '0': 30 of them must
    // exceed 29 digits.
    EXPECT_GT(g.table()->columnWidth(0), 29 * QFontMetrics(g.table()->font()).horizontalAdvance(QLatin1Char('0')));
}

// The row numbers' header is measured again only for rows added, yet stays as wide as every label
// it shows, whichever way they changed.
TEST(GridRows, TheRowHeaderIsWideEnoughForEveryLabelAsRowsComeAndGo)
{
    // cabe tells whether the header's hinted width exceeds a label's width in the header font.
    Grid g;
    g.setColumnCount(1);
    QHeaderView* header = g.table()->verticalHeader();
    const auto cabe = [&](const QString& label) {
        return header->sizeHint().width() > QFontMetrics(header->font()).horizontalAdvance(label);
    };
    g.setRowCount(9);
    const int nueve = header->sizeHint().width();
    // Rows are added one at a time up to 1000, so the width must follow each added row, not just a
    // final count.
    for (int r = 10; r <= 1000; ++r)
        g.setRowCount(r);
    EXPECT_TRUE(cabe(QStringLiteral("1000")));
    EXPECT_GT(header->sizeHint().width(), nueve);

    // A text label in column 0 widens the header. Once it is cleared and the grid cut back to 9
    // rows, the width returns to the nine-row value.
    g.setText(5, 0, QStringLiteral("TOTAL GENERAL DEL DIA"));
    EXPECT_TRUE(cabe(QStringLiteral("TOTAL GENERAL DEL DIA")));
    g.setText(5, 0, QString());
    g.setRowCount(9);
    EXPECT_EQ(header->sizeHint().width(), nueve);
}

TEST(GridSort, NumbersSortByValueAndEmptyCellsGoLast)
{
    Grid g;
    g.setColumnCount(2);
    g.setColumnFormat(1, CellFormat::integer());
    g.setRowCount(5);
    const QStringList keys = {"10", "2", "", "33", "2"};
    const QStringList names = {"diez", "dos", "nada", "treinta", "otro dos"};
    for (int r = 1; r <= 5; ++r) {
        g.setText(r, 1, keys.at(r - 1));
        g.setText(r, 2, names.at(r - 1));
    }
    // Integer order puts 2, 2, 10, 33 first and the empty cell last. The two "2" rows keep their
    // order, "dos" before "otro dos", in both directions, and the empty cell stays last even when
    // descending.
    g.sortRows(1);
    EXPECT_EQ(column(g, 2), QStringList({"dos", "otro dos", "diez", "treinta", "nada"}));
    g.sortRows(1, Qt::DescendingOrder);
    EXPECT_EQ(column(g, 2), QStringList({"treinta", "diez", "dos", "otro dos", "nada"}));
}

TEST(GridSort, TextSortsWithoutRegardToCaseAndDatesInTimeOrder)
{
    Grid g;
    g.setColumnCount(2);
    g.setColumnFormat(2, CellFormat::date());
    fill(g, {"beta", "Alfa", "gamma"});
    g.setText(1, 2, QStringLiteral("01/02/2021"));
    g.setText(2, 2, QStringLiteral("15/01/2022"));
    g.setText(3, 2, QStringLiteral("31/12/2020"));
    // The dates are read day first, so they order as 31/12/2020 (gamma), 01/02/2021 (beta),
    // 15/01/2022 (Alfa).
    g.sortRows(1);
    EXPECT_EQ(column(g, 1), QStringList({"Alfa", "beta", "gamma"}));
    g.sortRows(2);
    EXPECT_EQ(column(g, 1), QStringList({"gamma", "beta", "Alfa"}));
}

TEST(GridSort, HiddenAndSelectedRowsKeepTheirStateAsTheyMove)
{
    Grid g;
    g.setSelectionMode(grid::SelectionMode::MultiRow);
    fill(g, {"c", "a", "b"});
    g.setRowHidden(1, true);
    g.setRowSelected(3, true);
    // Hidden "c" moves from row 1 to row 3, and selected "b" moves from row 3 to row 2.
    g.sortRows(1);
    EXPECT_EQ(column(g, 1), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(g.isRowHidden(3));
    EXPECT_FALSE(g.isRowHidden(1));
    EXPECT_EQ(g.selectedRows(), QList<int>({2}));
}

TEST(GridSelection, RowsComeBackInTheOrderTheyWereSelected)
{
    Grid g;
    g.setSelectionMode(grid::SelectionMode::MultiRow);
    fill(g, {"3", "5", "7", "9"});
    g.resize(400, 300);
    g.show();
    QTableWidget* t = g.table();
    // Each click lands on the centre of the row's first cell; row is 1-based, model indexes are
    // 0-based.
    auto clickRow = [t](int row) {
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row - 1, 0)).center());
    };
    clickRow(4);
    clickRow(2);
    clickRow(3);
    EXPECT_EQ(g.selectedRows(), QList<int>({4, 2, 3}));
    clickRow(2);  // a second click deselects
    EXPECT_EQ(g.selectedRows(), QList<int>({4, 3}));
    g.setActiveCell(1, 1);  // moving the cursor leaves the selection alone
    EXPECT_EQ(g.selectedRows(), QList<int>({4, 3}));
    // selectAllRows keeps the rows already selected in their order and appends the rest in row
    // order, giving 4, 3, 1, 2.
    g.selectAllRows();
    EXPECT_EQ(g.selectedRows(), QList<int>({4, 3, 1, 2}));
    g.clearSelection();
    EXPECT_TRUE(g.selectedRows().isEmpty());
}

TEST(GridSelection, SelectAllSkipsHiddenRowsAndDeletedRowsLeaveTheSelection)
{
    Grid g;
    g.setSelectionMode(grid::SelectionMode::MultiRow);
    fill(g, {"a", "b", "c", "d"});
    g.setRowHidden(2, true);
    // Hidden row 2 is skipped. Deleting row 1 drops it from the selection and moves rows 3 and 4
    // up to 2 and 3.
    g.selectAllRows();
    EXPECT_EQ(g.selectedRows(), QList<int>({1, 3, 4}));
    g.deleteRows(1);
    EXPECT_EQ(g.selectedRows(), QList<int>({2, 3}));
}

TEST(GridSelection, SingleRowModeKeepsOneRow)
{
    Grid g;
    g.setSelectionMode(grid::SelectionMode::SingleRow);
    fill(g, {"a", "b", "c"});
    g.setRowSelected(1, true);
    // In single-row mode the latest selection replaces the earlier one.
    g.setRowSelected(3, true);
    EXPECT_EQ(g.selectedRows(), QList<int>({3}));
    // Unlike multi-row mode, moving the cursor here moves the selection to the new row as well.
    g.setActiveCell(2, 1);
    EXPECT_EQ(g.activeRow(), 2);
    EXPECT_EQ(g.activeColumn(), 1);
    EXPECT_EQ(g.selectedRows(), QList<int>({2}));
}

} // namespace
