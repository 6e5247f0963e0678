/*
 * Checks how the grid reads, shows and accepts cell contents for each CellFormat, and how cell
 * locks follow protection. Two parameter tables drive most of it: one writes text into a one-cell
 * grid and compares the shown text and typed value, the other asks acceptsTypedText whether an
 * entry fits a format. Cells are addressed from one, and row or column zero is a header. Each test
 * builds its own Grid and sets its size before formats and writes. Number display is compared
 * against a reference built on decimal::roundedText over thousands of generated values.
 */
#include "platform/decimal/decimal.h"
#include "platform/grid/grid.h"

#include <QTableWidget>
#include <cmath>
#include <limits>
#include <vector>
#include <gtest/gtest.h>

using grid::CellFormat;
using grid::Grid;

namespace {

// One row of the read-back table: the format goes on column 1, the written text is passed to
// setText, and the shown text and value are what text() and value() must give back.
struct CellCase {
    const char* name;
    CellFormat format;
    QString written;
    QString shown;
    // An invalid QVariant means the cell holds no value, as for unreadable or empty text.
    QVariant value;
};

// Lets gtest print only a case's name when it fails, instead of the struct's raw bytes.
void PrintTo(const CellCase& c, std::ostream* os)
{
    *os << c.name;
}

// Holds no state: each case builds a fresh one-column, one-row grid in its body.
class CellTextTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellTextTest, WrittenTextIsReadByTheCellType)
{
    const CellCase& c = GetParam();
    Grid g;
    g.setColumnCount(1);
    g.setRowCount(1);
    // The format is set before the write, so the written text is read by that type; for example,
    // "5.6" in an integer column becomes the value 6 and is shown as "6".
    g.setColumnFormat(1, c.format);
    g.setText(1, 1, c.written);
    EXPECT_EQ(g.text(1, 1), c.shown);
    EXPECT_EQ(g.value(1, 1), c.value);
}

// A combo cell's value is the zero-based position of its entry, so "Bebida" gives 1, and text
// outside the list gives no value.
const QStringList kMenus = {QStringLiteral("Comida"), QStringLiteral("Bebida")};

// The name generator uses each case's name field, so every name must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Types, CellTextTest,
    ::testing::Values(
        CellCase{"IntegerKeepsWholeNumber", CellFormat::integer(0, 99999999), "42", "42", qlonglong(42)},
        CellCase{"IntegerWithSignBlank", CellFormat::integer(), " 7", "7", qlonglong(7)},
        CellCase{"IntegerRoundsDecimals", CellFormat::integer(), "5.6", "6", qlonglong(6)},
        CellCase{"IntegerKeepsUnreadableTextWithoutValue", CellFormat::integer(), "abc", "abc", QVariant()},
        CellCase{"EmptyIntegerHasNoValue", CellFormat::integer(), "", "", QVariant()},
        CellCase{"NumberShowsItsDecimals", CellFormat::number(2), "1234.5", "1234.50", 1234.5},
        CellCase{"NumberNeverShowsMinusZero", CellFormat::number(2), "-0.001", "0.00", -0.001},
        CellCase{"CurrencyShowsSymbolAndSeparators", CellFormat::currency(2), "1234567.5", "$1,234,567.50",
                 1234567.5},
        CellCase{"NegativeCurrency", CellFormat::currency(2), "-3", "-$3.00", -3.0},
        CellCase{"CurrencyReadsItsOwnText", CellFormat::currency(2), "$1,234.50", "$1,234.50", 1234.5},
        CellCase{"PercentShowsTheNumberAndSign", CellFormat::percent(2), "12.5", "12.50%", 12.5},
        CellCase{"PercentReadsItsOwnText", CellFormat::percent(2), "12.5%", "12.50%", 12.5},
        // A comma separates whole groups of three figures only; a decimal comma is no number.
        CellCase{"DecimalCommaIsNoNumber", CellFormat::currency(2), "12,5", "12,5", QVariant()},
        CellCase{"ThousandsCommas", CellFormat::number(2), "1,234,567.5", "1234567.50", 1234567.5},
        CellCase{"DateDayFirst", CellFormat::date(), "5/7/2021", "05/07/2021", QDate(2021, 7, 5)},
        CellCase{"DateTypedWithoutSlashes", CellFormat::date(), "31122026", "31/12/2026", QDate(2026, 12, 31)},
        CellCase{"DateFromStoredText", CellFormat::date(), "2021-07-05 14:03:22", "05/07/2021", QDate(2021, 7, 5)},
        CellCase{"TimeFromSixDigits", CellFormat::time(), "140322", "14:03:22", QTime(14, 3, 22)},
        CellCase{"TimeWithoutSeconds", CellFormat::time(), "9:05", "09:05:00", QTime(9, 5)},
        CellCase{"CheckBoxTicked", CellFormat::checkBox(), "1", "1", 1},
        CellCase{"CheckBoxFromTrue", CellFormat::checkBox(), "True", "1", 1},
        CellCase{"CheckBoxCleared", CellFormat::checkBox(), "0", "0", 0},
        CellCase{"ComboEntryGivesItsPosition", CellFormat::combo(kMenus), "Bebida", "Bebida", 1},
        CellCase{"ComboFirstEntryIsPositionZero", CellFormat::combo(kMenus), "Comida", "Comida", 0},
        CellCase{"ComboTextOutsideTheList", CellFormat::combo(kMenus), "Otro", "Otro", QVariant()},
        CellCase{"TextKeepsABlank", CellFormat::text(), " ", " ", QStringLiteral(" ")}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

// One entry checked against a format without any grid; accepted is what acceptsTypedText must
// answer.
struct TypedCase {
    const char* name;
    CellFormat format;
    QString typed;
    bool accepted;
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.name;
}

class TypedTextTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedTextTest, TypedEntryMustFitTheType)
{
    // Ranges and decimals both count here: integer(0, 99999999) takes "99999999" but refuses
    // "100000000", which is one above the top, and refuses "5.5".
    EXPECT_EQ(grid::acceptsTypedText(GetParam().format, GetParam().typed), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, TypedTextTest,
    ::testing::Values(
        TypedCase{"KeyInRange", CellFormat::integer(0, 99999999), "99999999", true},
        TypedCase{"KeyAboveRange", CellFormat::integer(0, 99999999), "100000000", false},
        TypedCase{"KeyWithDecimals", CellFormat::integer(0, 99999999), "5.5", false},
        TypedCase{"NegativeKey", CellFormat::integer(0, 99999999), "-1", false},
        TypedCase{"PriceWithTwoDecimals", CellFormat::currency(2, 0, 99999999.99), "10.25", true},
        TypedCase{"PriceWithThreeDecimals", CellFormat::currency(2, 0, 99999999.99), "10.255", false},
        TypedCase{"PercentageAbove100", CellFormat::number(2, 0, 100), "100.01", false},
        TypedCase{"CostMayBeNegative", CellFormat::number(2, -9999999.99, 9999999.99), "-9999999.99", true},
        // Commas between whole groups of three figures only: "12,5" and "1,5" are decimal commas.
        TypedCase{"GroupedPrice", CellFormat::currency(2, 0, 99999999.99), "1,500.50", true},
        TypedCase{"GroupedPriceWithSymbol", CellFormat::currency(2, 0, 99999999.99), "$1,234,567.5", true},
        TypedCase{"GroupedKey", CellFormat::integer(0, 99999999), "1,500", true},
        TypedCase{"DecimalCommaInAPrice", CellFormat::currency(2, 0, 99999999.99), "12,5", false},
        TypedCase{"DecimalCommaInARate", CellFormat::number(2, 0, 100), "1,5", false},
        TypedCase{"TwoFiguresAfterAComma", CellFormat::number(2), "1,50", false},
        TypedCase{"CommaAfterZero", CellFormat::number(2), "0,500", false},
        TypedCase{"FourFiguresBeforeAComma", CellFormat::number(2), "1234,567", false},
        TypedCase{"CommaAmongDecimals", CellFormat::number(2), "1.5,0", false},
        // Figures only: an exponent is no entry, least of all a whole number's.
        TypedCase{"ExponentInAWholeNumber", CellFormat::integer(0, 999), "1E-2", false},
        TypedCase{"WholeExponent", CellFormat::integer(0, 999), "1e2", false},
        TypedCase{"ExponentInANumber", CellFormat::number(2), "5e-1", false},
        TypedCase{"Infinity", CellFormat::number(2), "inf", false},
        // Blanks stand at either end only: "12 5", or two cells "12<TAB>5" pasted, is no 125.
        TypedCase{"BlankAmongFigures", CellFormat::currency(2, 0, 99999999.99), "12 5", false},
        TypedCase{"TabAmongFigures", CellFormat::currency(2, 0, 99999999.99), "12\t5", false},
        TypedCase{"BlankAmongDecimals", CellFormat::number(2), "1.2 5", false},
        TypedCase{"BlankAfterTheSign", CellFormat::number(2), "- 5", false},
        TypedCase{"BlanksAtEitherEnd", CellFormat::currency(2, 0, 99999999.99), " 12.5 ", true},
        TypedCase{"BlankAfterTheSymbol", CellFormat::currency(2, 0, 99999999.99), "$ 1,234.50", true},
        TypedCase{"SymbolAmongFigures", CellFormat::currency(2, 0, 99999999.99), "12$5", false},
        TypedCase{"PercentAmongFigures", CellFormat::percent(2, 0, 100), "1%2", false},
        TypedCase{"NegativeAmountWithItsSymbol", CellFormat::currency(2, -999.99, 999.99), "-$5.00", true},
        // A minus where the column takes none, even before a zero.
        TypedCase{"MinusZeroWhereNoSign", CellFormat::integer(0, 999), "-0", false},
        TypedCase{"MinusPriceWhereNoSign", CellFormat::currency(2, 0, 99999999.99), "-5", false},
        TypedCase{"MinusZeroWhereSigned", CellFormat::number(2, -10, 10), "-0", true},
        TypedCase{"DateInRange", CellFormat::date(QDate(1990, 1, 1), QDate(2100, 12, 31)), "31/12/2100", true},
        TypedCase{"DateBeforeRange", CellFormat::date(QDate(1990, 1, 1), QDate(2100, 12, 31)), "31/12/1989", false},
        TypedCase{"ImpossibleDate", CellFormat::date(), "31/02/2021", false},
        TypedCase{"ImpossibleDateWithoutSlashes", CellFormat::date(), "31022021", false},
        TypedCase{"ThirtyFirstOfApril", CellFormat::date(), "31042027", false},
        TypedCase{"ThirtyFirstOfNovember", CellFormat::date(), "31/11/2026", false},
        TypedCase{"TwentyNinthOfFebruaryNotLeap", CellFormat::date(), "29022027", false},
        TypedCase{"TwentyNinthOfFebruaryLeap", CellFormat::date(), "29/02/2028", true},
        TypedCase{"DayAlone", CellFormat::date(), "11", false},
        TypedCase{"DayAndMonthAlone", CellFormat::date(), "11/01", false},
        TypedCase{"TextAtItsLimit", CellFormat::text(90), QString(90, 'x'), true},
        TypedCase{"TextBeyondItsLimit", CellFormat::text(90), QString(91, 'x'), false},
        TypedCase{"EmptyEmptiesAnyCell", CellFormat::integer(1, 5), "", true}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// Column 2's header sits at index 1 of the table's horizontal headers, which shows the one-based
// mapping; row 3's header is written through column zero.
TEST(GridCells, HeadersLiveInRowAndColumnZero)
{
    Grid g;
    g.setColumnCount(2);
    g.setRowCount(3);
    g.setText(0, 2, QStringLiteral("Nombre"));
    g.setText(3, 0, QStringLiteral("Total"));
    EXPECT_EQ(g.text(0, 2), "Nombre");
    EXPECT_EQ(g.table()->horizontalHeaderItem(1)->text(), "Nombre");
    EXPECT_EQ(g.text(3, 0), "Total");
    // A cell that was never written reads as empty text.
    EXPECT_EQ(g.text(1, 1), "");
}

// Row 3 and column 3 lie past a 2 by 2 grid, and row -1 lies before it. Writes there must store
// nothing and must not grow the grid, which the two counts confirm.
TEST(GridCells, CellsOutsideTheGridReadEmptyAndIgnoreWrites)
{
    Grid g;
    g.setColumnCount(2);
    g.setRowCount(2);
    g.setText(3, 1, QStringLiteral("x"));
    g.setText(1, 3, QStringLiteral("x"));
    g.setValue(-1, 1, 5);
    EXPECT_EQ(g.text(3, 1), "");
    EXPECT_FALSE(g.value(1, 3).isValid());
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.columnCount(), 2);
}

// setValue is read through each column's type: 19.9 in a currency column shows "$19.90", true in a
// check box reads back as 1, and 1 in a combo picks "B".
TEST(GridCells, ValuesAreReadBackInTheTypeOfTheCell)
{
    Grid g;
    g.setColumnCount(3);
    g.setRowCount(1);
    g.setColumnFormat(1, CellFormat::currency(2));
    g.setColumnFormat(2, CellFormat::checkBox(QStringLiteral("Activar Función")));
    g.setColumnFormat(3, CellFormat::combo({QStringLiteral("A"), QStringLiteral("B")}));
    g.setValue(1, 1, 19.9);
    g.setValue(1, 2, true);
    g.setValue(1, 3, 1);
    EXPECT_EQ(g.text(1, 1), "$19.90");
    EXPECT_EQ(g.value(1, 2), QVariant(1));
    EXPECT_EQ(g.comboIndex(1, 3), 1);
    EXPECT_EQ(g.text(1, 3), "B");
    // Position 7 lies beyond the combo's two entries, so comboIndex gives -1.
    g.setValue(1, 3, 7);  // no such entry
    EXPECT_EQ(g.comboIndex(1, 3), -1);
}

// Text written under the default format is kept as written and read again whenever the type
// changes.
TEST(GridCells, ChangingTheTypeReadsTheSameTextAgain)
{
    Grid g;
    g.setColumnCount(1);
    g.setRowCount(2);
    g.setText(1, 1, QStringLiteral("12.5"));
    g.setText(2, 1, QStringLiteral("abc"));
    // The number format reads "12.5" into 12.5, while "abc" stays as plain text.
    g.setColumnFormat(1, CellFormat::number(1));
    EXPECT_EQ(g.value(1, 1), QVariant(12.5));
    EXPECT_EQ(g.text(2, 1), "abc");
    // A cell format overrides its column for that cell only, so row 2 keeps the column's Number
    // type.
    g.setCellFormat(1, 1, CellFormat::currency(2));
    EXPECT_EQ(g.text(1, 1), "$12.50");
    EXPECT_EQ(g.cellFormat(2, 1).type, grid::CellType::Number);
}

// A number is shown rounded to its decimals as every amount is (its decimal numeral, ties to even),
// at any size.
TEST(GridCells, NumbersShowTheirValueRoundedToTheirDecimalsAsAmountsAre)
{
    // The amounts' rounding, no sign on a zero, a comma every three figures of the whole part.
    const auto esperado = [](double v, int decimales, bool miles) {
        // When roundedText gives an empty string, the reference falls back to Qt's fixed-point
        // text with the same decimals.
        const std::string redondeado = decimal::roundedText(v, decimales);
        QString digitos = redondeado.empty() ? QString::number(v, 'f', decimales) : QString::fromStdString(redondeado);
        // The sign is taken off before grouping so that the comma loop counts only figures.
        const bool negativo = digitos.startsWith(QLatin1Char('-'));
        if (negativo)
            digitos.remove(0, 1);
        // True when the text holds only zeros and a point; for example, -0.001 at two decimals
        // gives "-0.00", and the sign is then dropped to give "0.00".
        const bool cero = digitos.count(QLatin1Char('0')) + digitos.count(QLatin1Char('.')) == digitos.size();
        // The grouping works leftward from the point, or from the end when there are no decimals.
        // For "1234567.50" the point is at 7, so commas go in at 4 and then 1, giving
        // "1,234,567.50". Going right to left keeps each earlier insert from shifting the next
        // position.
        const int punto = digitos.contains(QLatin1Char('.')) ? int(digitos.indexOf(QLatin1Char('.'))) : int(digitos.size());
        for (int i = punto - 3; miles && i > 0; i -= 3)
            digitos.insert(i, QLatin1Char(','));
        return (negativo && !cero ? QStringLiteral("-") : QString()) + digitos;
    };
    // Fixed edge values: signed zeros, values at or near a rounding step or a carry, very small
    // and very large magnitudes, NaN and infinity.
    std::vector<double> valores{0.0,     -0.0,   0.005,  -1234567.5, 999999.995, 100000,  0.015,  0.125, 2.675,     1.005,    89.5,   103.82,  0.16125,
                                12.345,  -12.345, 1e-7,   5e-324, 1e15,  1e15 + 0.125, 4503599627370495.5, 1099511627775.995,
                                1099511627776.125, 9.995, 1e22, -0.004, std::nan(""), std::numeric_limits<double>::infinity()};
    // A xorshift generator with a fixed seed makes the 20000 values the same on every run: whole
    // cents between -100000000 and 100000000, divided by 10 to a power from 0 to 4.
    quint64 semilla = 88172645463325252ull;
    for (int i = 0; i < 20000; ++i) {
        semilla ^= semilla << 13;
        semilla ^= semilla >> 7;
        semilla ^= semilla << 17;
        const double centavos = double(semilla % 200000001) - 100000000.0;
        valores.push_back(centavos / std::pow(10.0, double(semilla % 5)));
    }
    // Each value is checked at 0, 1, 2 and 4 decimals, with and without commas. ASSERT stops at
    // the first mismatch and reports the value and the decimals.
    for (const double v : valores)
        for (const int decimales : {0, 1, 2, 4})
            for (const bool miles : {false, true})
                ASSERT_EQ(grid::formatNumber(v, decimales, miles).toStdString(), esperado(v, decimales, miles).toStdString())
                    << v << " " << decimales;
    // Rounding the binary double would give 2.67, but amounts round the decimal numeral 2.675 up,
    // which gives 2.68.
    EXPECT_EQ(grid::formatNumber(2.675, 2, false), QStringLiteral("2.68"));
    EXPECT_EQ(grid::formatNumber(5000000.005, 2, true), QStringLiteral("5,000,000.00"));
    // The round-up carries into a tenth whole figure and so into a new group of commas.
    EXPECT_EQ(grid::formatNumber(999999999.995, 2, true), QStringLiteral("1,000,000,000.00"));
}

// A number's shape is what its shown text has of sign and whole figures, for every numeric format;
// a value whose rounding is in doubt gets none.
TEST(GridCells, ANumbersShapeIsThatOfItsText)
{
    // number(3) with thousandsSeparator set by hand covers a grouped format with three decimals.
    CellFormat agrupado = CellFormat::number(3);
    agrupado.thousandsSeparator = true;
    const QList<CellFormat> formatos{CellFormat::integer(), CellFormat::number(0), CellFormat::number(2), agrupado,
                                     CellFormat::currency(), CellFormat::percent(1)};
    std::vector<double> valores{0.0,   -0.0,  0.005,   -0.004, -0.005, 9.995,  99.999, 999999.995, 0.125, 2.5, -2.5,
                                -0.5,  0.4999, 1e-7,   1099511627775.9, 1099511627776.0, 1e15, 89.5, 103.82, 12.345, -1234567.5};
    // Same xorshift scheme with another seed, here dividing by 10 to a power from 0 to 6.
    quint64 semilla = 2463534242ull;
    for (int i = 0; i < 20000; ++i) {
        semilla ^= semilla << 13;
        semilla ^= semilla >> 7;
        semilla ^= semilla << 17;
        valores.push_back((double(semilla % 2000000001) - 1000000000.0) / std::pow(10.0, double(semilla % 7)));
    }
    int conForma = 0;
    for (const CellFormat& formato : formatos) {
        for (const double v : valores) {
            // A value with no shape is skipped, so only values that do have one are counted in
            // conForma.
            const std::optional<grid::NumberShape> forma = grid::numberShape(formato, v);
            if (!forma)
                continue;
            ++conForma;
            const QString texto = grid::formatCellValue(formato, v);
            // The whole part is everything before the point, symbol and commas included; only
            // digits are counted, so "$1,234.50" gives 4.
            const QString entero = texto.section(QLatin1Char('.'), 0, 0);
            const auto cifras = std::count_if(entero.cbegin(), entero.cend(), [](QChar c) { return c.isDigit(); });
            // The shape's sign must match a leading minus in the shown text, as in "-$3.00".
            ASSERT_EQ(forma->negative, texto.startsWith(QLatin1Char('-'))) << texto.toStdString();
            ASSERT_EQ(forma->wholeFigures, cifras) << texto.toStdString() << " " << v;
        }
        // Text values and values beyond exact rounding are measured by their text.
        EXPECT_FALSE(grid::numberShape(formato, QStringLiteral("12.5")));
        // 1e15 gets no shape in any of the six formats, and neither does a text value.
        EXPECT_FALSE(grid::numberShape(formato, 1e15));
    }
    // Halves and values just short of a carry are in doubt; whole values are not.
    EXPECT_FALSE(grid::numberShape(CellFormat::number(2), 0.125));
    EXPECT_FALSE(grid::numberShape(CellFormat::number(2), 9.995));
    EXPECT_TRUE(grid::numberShape(CellFormat::number(2), 99.999));
    // Most values have one.
    EXPECT_GT(conForma, 60000);
}

// Columns are named by letter in formulas, so C1:C3 is column 3, rows 1 to 3: 10 + 20 + 30 gives
// 60.
TEST(GridCells, SumFormulaFollowsItsBlock)
{
    Grid g;
    g.setColumnCount(3);
    g.setRowCount(4);
    g.setColumnFormat(3, CellFormat::integer());
    for (int r = 1; r <= 3; ++r)
        g.setValue(r, 3, r * 10);
    g.setFormula(4, 3, QStringLiteral("SUM(C1:C3)"));
    EXPECT_EQ(g.text(4, 3), "60");
    g.setValue(2, 3, 5);
    // Changing row 2 to 5 recomputes the sum to 10 + 5 + 30 = 45 without another setFormula, and
    // the value comes back as qlonglong because the column is an integer one.
    EXPECT_EQ(g.value(4, 3), QVariant(qlonglong(45)));
    // A block whose end row is before its start gives 0.
    g.setFormula(4, 3, QStringLiteral("SUM(C1:C0)"));  // a week without products
    EXPECT_EQ(g.text(4, 3), "0");
    g.setText(4, 3, QStringLiteral("7"));
    // A plain write replaces the formula, leaving the cell without one.
    EXPECT_TRUE(g.formula(4, 3).isEmpty());
}

// The grid starts protected. Column and cell locks stop edits only while it is protected, but
// static text is never editable.
TEST(GridLocks, ProtectionDecidesWhetherLocksCount)
{
    Grid g;
    g.setColumnCount(3);
    g.setRowCount(2);
    g.setColumnLocked(1, true);
    g.setCellLocked(2, 2, true);
    g.setCellFormat(1, 3, CellFormat::staticText());
    EXPECT_TRUE(g.isProtected());
    EXPECT_FALSE(g.isCellEditable(1, 1));
    EXPECT_FALSE(g.isCellEditable(2, 2));
    EXPECT_TRUE(g.isCellEditable(1, 2));
    EXPECT_FALSE(g.isCellEditable(1, 3));  // static text, whatever the protection
    g.setProtected(false);
    EXPECT_TRUE(g.isCellEditable(1, 1));
    EXPECT_TRUE(g.isCellEditable(2, 2));
    EXPECT_FALSE(g.isCellEditable(1, 3));
}

// A column lock set before any rows exist still reaches rows added later.
TEST(GridLocks, ColumnAndGridLocksReachRowsAddedLater)
{
    Grid g;
    g.setColumnCount(2);
    g.setColumnLocked(2, true);
    g.setRowCount(1);
    EXPECT_TRUE(g.isCellLocked(1, 2));
    EXPECT_FALSE(g.isCellLocked(1, 1));
    // The grid-wide lock also reaches the column and the row added after it.
    g.setAllLocked(true);
    g.setColumnCount(3);
    g.insertRows(1);
    EXPECT_TRUE(g.isCellLocked(1, 1));
    EXPECT_TRUE(g.isCellLocked(2, 3));
    // Unlocking row 1 frees its cell in the new column 3, while row 2 stays locked.
    g.setRowLocked(1, false);
    EXPECT_FALSE(g.isCellLocked(1, 3));
    EXPECT_TRUE(g.isCellLocked(2, 1));
}

} // namespace

// What a box of plain figures puts in for a typed or pasted number, read by the grids' reader.
TEST(GridCells, TypedFiguresAreTheNumberWithoutItsDress)
{
    // The minimum of 0 lets no minus through, so "-7" gives nothing.
    const CellFormat sinSigno = CellFormat::number(4, 0);
    // figures is what the box would hold; nullopt means nothing can be put in, as for an exponent,
    // a decimal comma, an inner blank, two points or empty text.
    const struct {
        const char* typed;
        std::optional<QString> figures;
    } cases[] = {
        {"$1,234.50", QStringLiteral("1234.50")},
        {" 12 ", QStringLiteral("12")},
        {"+5", QStringLiteral("5")},
        {".5", QStringLiteral(".5")},
        {"2E3", std::nullopt},
        {"1.5e2", std::nullopt},
        {"-7", std::nullopt},
        {"1,5", std::nullopt},
        {"12 5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"", std::nullopt},
    };
    // The typed cases are plain ASCII, so fromLatin1 turns them into the same QString an editor
    // would hold.
    for (const auto& c : cases)
        EXPECT_EQ(grid::typedFigures(sinSigno, QString::fromLatin1(c.typed)), c.figures) << c.typed;
}
