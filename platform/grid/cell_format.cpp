/*
 * Reads, checks and writes grid cell contents according to their CellType. The factory functions
 * fill a CellFormat. parseCellText and normalizeCellValue turn text or any value into what a cell
 * stores: a long long, a double, a QDate or QTime, 0 or 1 for a check box, an item index for a
 * combo, or text. formatCellValue and editCellValue write stored values back; non-integer numbers
 * go through formatNumber, which writes short exact numerals directly and rounds the rest with
 * decimal::roundedText. acceptsTypedText, typedNumber and typedRefusal read typed entries through
 * the same bareNumber and plainNumeral, so what is refused and the reason given agree.
 */
#include "platform/grid/cell_format.h"

#include "platform/decimal/decimal.h"
#include "platform/ui/pasted_text.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace grid {

namespace {

// This format is used only for display; parseDate reads more shapes.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

// Plain digits with a sign, whole groups of three figures split by commas, and decimals after a
// point. The first group of a grouped number starts with a figure other than 0: "0,500" is a
// decimal comma, not five hundred.
const QRegularExpression& plainNumeral()
{
    // "1,234.5", "-12", ".5" and "7." match; "12,5", "1,23" and "1e3" do not.
    static const QRegularExpression numeral(
        QStringLiteral("^[+-]?(([0-9]+|[1-9][0-9]{0,2}(,[0-9]{3})+)([.][0-9]*)?|[.][0-9]+)$"));
    return numeral;
}

// Drops what a number's text may carry besides the number: blanks at either end (a positive number
// written by the system keeps a blank in place of its sign), the currency symbol before the
// figures, "%" after them, and the commas that separate thousands. None when anything else stands
// among the figures: a blank ("12 5" is no hundred and twenty-five) or a comma out of its place
// ("12,5" is a decimal comma).
std::optional<QString> bareNumber(const CellFormat& format, const QString& typed)
{
    QString text = typed.trimmed();
    // A trailing percent sign is dropped whatever the format's type.
    if (text.endsWith(QLatin1Char('%')))
        text = text.chopped(1).trimmed();
    QString sign;
    // One sign is taken, before or after the currency symbol, so with $ as the symbol both "-$5"
    // and "$-5" give "-5". A second sign stays in the text and the number does not read.
    const auto takeSign = [&] {
        if (sign.isEmpty() && (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')))) {
            sign = text.left(1);
            text.remove(0, 1);
        }
    };
    takeSign();
    if (!format.currencySymbol.isEmpty() && text.startsWith(format.currencySymbol)) {
        text = text.mid(format.currencySymbol.size()).trimmed();
        takeSign();
    }
    // The sign goes back in front before the grouping check, which allows one.
    text.prepend(sign);
    // Only a text with commas is matched here; without commas any text passes, and the number
    // reader decides.
    if (text.contains(QLatin1Char(','))) {
        if (!plainNumeral().match(text).hasMatch())
            return std::nullopt;
        text.remove(QLatin1Char(','));
    }
    return text;
}

QVariant parseNumber(const CellFormat& format, const QString& text)
{
    bool ok = false;
    const std::optional<QString> bare = bareNumber(format, text);
    if (!bare)
        return QVariant();
    if (format.type == CellType::Integer) {
        // The text is read as a whole number first, so integers beyond a double's 2^53 stay exact;
        // "12.6" fails here and becomes 13 through llround.
        const qlonglong whole = bare->toLongLong(&ok);
        if (ok)
            return whole;
    }
    const double number = bare->toDouble(&ok);
    // Infinities and NaN never become cell values.
    if (!ok || !std::isfinite(number))
        return QVariant();
    if (format.type == CellType::Integer)
        return qlonglong(std::llround(number));
    return number;
}

QVariant parseDate(const QString& text)
{
    const QString t = text.trimmed();
    // Day first, with or without its slashes ("31122026"), as every date box takes it.
    for (const char* pattern : {"d/M/yyyy", "ddMMyyyy", "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                                "yyyy-MM-dd HH:mm:ss.zzz"}) {
        // The first pattern that reads gives the date, and any time part is dropped.
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(pattern));
        if (dt.isValid())
            return dt.date();
    }
    return QVariant();
}

QVariant parseTime(const QString& text)
{
    const QString t = text.trimmed();
    // A time-only text or a date-time text gives just the time, as "9:05" or "090500" do.
    for (const char* pattern : {"H:mm", "H:mm:ss", "HHmmss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(pattern));
        if (dt.isValid())
            return dt.time();
        const QTime time = QTime::fromString(t, QString::fromLatin1(pattern));
        if (time.isValid())
            return time;
    }
    return QVariant();
}

QVariant parseCheck(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return 1;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return 0;
    bool ok = false;
    const double number = t.toDouble(&ok);
    // Any other number counts by whether it is zero: "2.5" gives 1, "0" gives 0, and "yes" gives
    // nothing.
    return ok ? QVariant(number != 0 ? 1 : 0) : QVariant();
}

// Inserts a comma before each group of three, counted from the right: "1234567" becomes
// "1,234,567". The text must be digits only.
QString groupThousands(const QString& digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

} // namespace

CellFormat CellFormat::text(int maxLength)
{
    CellFormat f;
    f.maxLength = maxLength;
    return f;
}

CellFormat CellFormat::staticText()
{
    CellFormat f;
    f.type = CellType::StaticText;
    return f;
}

CellFormat CellFormat::integer(double minimum, double maximum)
{
    CellFormat f;
    f.type = CellType::Integer;
    f.minimum = minimum;
    f.maximum = maximum;
    return f;
}

CellFormat CellFormat::number(int decimals, double minimum, double maximum)
{
    // Number, currency and percent build on integer, so their limits are set in one place.
    CellFormat f = integer(minimum, maximum);
    f.type = CellType::Number;
    f.decimals = decimals;
    return f;
}

CellFormat CellFormat::currency(int decimals, double minimum, double maximum)
{
    CellFormat f = number(decimals, minimum, maximum);
    f.type = CellType::Currency;
    // Currency always groups thousands; formatCellValue groups it even when this flag is off.
    f.thousandsSeparator = true;
    return f;
}

CellFormat CellFormat::percent(int decimals, double minimum, double maximum)
{
    CellFormat f = number(decimals, minimum, maximum);
    f.type = CellType::Percent;
    return f;
}

CellFormat CellFormat::date(const QDate& minimum, const QDate& maximum)
{
    CellFormat f;
    f.type = CellType::Date;
    f.minimumDate = minimum;
    f.maximumDate = maximum;
    return f;
}

CellFormat CellFormat::time()
{
    CellFormat f;
    f.type = CellType::Time;
    return f;
}

CellFormat CellFormat::checkBox(const QString& caption)
{
    CellFormat f;
    f.type = CellType::CheckBox;
    f.caption = caption;
    return f;
}

CellFormat CellFormat::combo(const QStringList& items)
{
    CellFormat f;
    f.type = CellType::Combo;
    f.items = items;
    return f;
}

CellFormat CellFormat::button(const QString& caption, const QIcon& icon)
{
    CellFormat f;
    f.type = CellType::Button;
    f.caption = caption;
    f.icon = icon;
    return f;
}

bool CellFormat::operator==(const CellFormat& other) const
{
    // Icons compare by cacheKey, so copies of one icon are equal, but the same image loaded twice
    // is not.
    return type == other.type && decimals == other.decimals && minimum == other.minimum && maximum == other.maximum
        && minimumDate == other.minimumDate && maximumDate == other.maximumDate && maxLength == other.maxLength
        && thousandsSeparator == other.thousandsSeparator && currencySymbol == other.currencySymbol && items == other.items
        && caption == other.caption && icon.cacheKey() == other.icon.cacheKey();
}

bool CellFormat::isNumeric() const
{
    switch (type) {
    case CellType::Integer: case CellType::Number: case CellType::Currency: case CellType::Percent:
    // A check box counts as numeric because it holds 0 or 1; defaultAlignment still aligns it
    // left.
    case CellType::CheckBox:
        return true;
    default:
        return false;
    }
}

bool CellFormat::opensEditor() const
{
    return type != CellType::StaticText && type != CellType::Button && type != CellType::CheckBox;
}

// Blank text empties any cell except a text, static text or button cell, which keep it as typed.
QVariant parseCellText(const CellFormat& format, const QString& text)
{
    // The type first: a text cell takes its text as it is, with no trimmed copy made to ask.
    if (format.type != CellType::Text && format.type != CellType::StaticText && format.type != CellType::Button
        && text.trimmed().isEmpty())
        return QVariant();
    switch (format.type) {
    case CellType::Integer: case CellType::Number: case CellType::Currency: case CellType::Percent:
        return parseNumber(format, text);
    case CellType::Date:
        return parseDate(text);
    case CellType::Time:
        return parseTime(text);
    case CellType::CheckBox:
        return parseCheck(text);
    case CellType::Combo: {
        // This is an exact, case-sensitive match to an item; the cell stores the item's index.
        const int index = format.items.indexOf(text);
        return index >= 0 ? QVariant(index) : QVariant();
    }
    case CellType::Text: case CellType::StaticText: case CellType::Button:
        // Blanks are kept; only an empty text becomes null.
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    return QVariant();
}

QVariant normalizeCellValue(const CellFormat& format, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    const int id = value.typeId();
    // Text and byte arrays are read as if typed, so "12.5" given to a number cell stores 12.5.
    if (id == QMetaType::QString || id == QMetaType::QByteArray)
        return parseCellText(format, value.toString());
    bool ok = false;
    switch (format.type) {
    case CellType::Integer: {
        const double number = value.toDouble(&ok);
        // A double given to an integer cell rounds half away from zero: 2.5 stores 3.
        return ok ? QVariant(qlonglong(std::llround(number))) : QVariant();
    }
    case CellType::Number: case CellType::Currency: case CellType::Percent: {
        const double number = value.toDouble(&ok);
        return ok && std::isfinite(number) ? QVariant(number) : QVariant();
    }
    case CellType::Date:
        if (id == QMetaType::QDateTime)
            return value.toDateTime().date();
        // A date-time gives its date; any other type, a number included, gives null.
        return id == QMetaType::QDate ? value : QVariant();
    case CellType::Time:
        if (id == QMetaType::QDateTime)
            return value.toDateTime().time();
        return id == QMetaType::QTime ? value : QVariant();
    case CellType::CheckBox: {
        const double number = value.toDouble(&ok);
        return ok ? QVariant(number != 0 ? 1 : 0) : QVariant();
    }
    case CellType::Combo: {
        const int index = value.toInt(&ok);
        return ok && index >= 0 && index < format.items.size() ? QVariant(index) : QVariant();
    }
    case CellType::Text: case CellType::StaticText: case CellType::Button: {
        const QString text = value.toString();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    }
    return QVariant();
}

namespace {

// 2^40: below it a value and its rounding to the decimals shown are exact in a double.
constexpr double kExactBelow = 1099511627776.0;

// The value written with `decimals` decimals when it has no more than those: its shortest digits
// that read back as it, with zeros added, which is what rounding it would give. Below 2^40 two such
// numbers are further apart than the value's own precision, so none can be taken for the other.
// Signed and grouped as formatNumber() writes it.
std::optional<QString> plainNumber(double value, int decimals, bool thousandsSeparator)
{
    // Beyond 12 decimals or 2^40, the numeral path rounds instead.
    if (decimals > 12 || !(std::fabs(value) < kExactBelow))
        return std::nullopt;
    char digits[64];
    // Only 40 characters are allowed, so a tiny value whose fixed form runs longer fails here and
    // is rounded instead.
    const auto [end, error] = std::to_chars(digits, digits + 40, value, std::chars_format::fixed);
    if (error != std::errc())
        return std::nullopt;
    // to_chars writes -0.0 as "-0"; first skips the minus, and the minus is written back only if a
    // nonzero figure follows.
    const char* first = digits[0] == '-' ? digits + 1 : digits;
    const char* point = std::find(first, static_cast<const char*>(end), '.');
    const int shown = point == end ? 0 : int(end - point - 1);
    // More digits than can be shown means a real rounding is needed. 0.125 at 2 places goes to
    // roundedText and gives 0.12. 12.5 has only 1 decimal and is written 12.50.
    if (shown > decimals)
        return std::nullopt;
    // A value that shows as zero shows no sign.
    const bool negative = first != digits && std::any_of(first, static_cast<const char*>(end), [](char c) {
                              return c >= '1' && c <= '9';
                          });
    char text[96];
    char* out = text;
    if (negative)
        *out++ = '-';
    const int whole = int(point - first);
    for (int i = 0; i < whole; ++i) {
        // Commas are placed as groupThousands places them: 1234567.5 at 1 place gives 1,234,567.5.
        if (thousandsSeparator && i > 0 && (whole - i) % 3 == 0)
            *out++ = ',';
        *out++ = first[i];
    }
    if (decimals > 0) {
        *out++ = '.';
        for (int i = 0; i < decimals; ++i)
            *out++ = i < shown ? point[1 + i] : '0';
    }
    return QString::fromLatin1(text, out - text);
}

} // namespace

QString formatNumber(double value, int decimals, bool thousandsSeparator)
{
    // Negative decimals are treated as none.
    decimals = qMax(0, decimals);
    if (std::optional<QString> plain = plainNumber(value, decimals, thousandsSeparator))
        return *std::move(plain);
    // The numeral rounded as every amount is (decimal ties to even); infinities and NaN as Qt writes them.
    const std::string rounded = decimal::roundedText(value, decimals);
    // roundedText is empty only for infinities and NaN.
    QString text = rounded.empty() ? QString::number(value, 'f', decimals) : QString::fromLatin1(rounded);
    const bool negative = text.startsWith(QLatin1Char('-'));
    // The minus comes off so groupThousands sees only figures, and it goes back at the end.
    if (negative)
        text.remove(0, 1);
    if (thousandsSeparator) {
        const int dot = text.indexOf(QLatin1Char('.'));
        const QString whole = dot < 0 ? text : text.left(dot);
        text = groupThousands(whole) + (dot < 0 ? QString() : text.mid(dot));
    }
    return negative ? QLatin1Char('-') + text : text;
}

namespace {

// Counts the decimal figures of a non-negative number; 0 has one and 1000 has four.
int figuresOf(long long whole)
{
    int figures = 1;
    while (whole >= 10) {
        whole /= 10;
        ++figures;
    }
    return figures;
}

} // namespace

// Gives the sign and the count of whole figures a numeric cell would show, without writing the
// text. It returns nullopt for non-numeric values, non-numeric formats, and values it cannot
// settle exactly.
std::optional<NumberShape> numberShape(const CellFormat& format, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong:
        break;
    default:
        return std::nullopt;
    }
    const double number = value.toDouble();
    switch (format.type) {
    case CellType::Integer: {
        // The negated test also refuses NaN.
        if (!(std::fabs(number) < kExactBelow))
            return std::nullopt;
        const long long whole = std::llround(number);
        return NumberShape{whole < 0, figuresOf(whole < 0 ? -whole : whole)};
    }
    case CellType::Number: case CellType::Currency: case CellType::Percent: {
        static constexpr double kScales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
        const int decimals = qMax(0, format.decimals);
        if (decimals > 9)
            return std::nullopt;
        const double scale = kScales[decimals];
        const double scaled = std::fabs(number) * scale;
        if (!(scaled < kExactBelow))
            return std::nullopt;
        // Rounded to the decimals shown; a value too near the middle of two is left to its text.
        const double shown = std::floor(scaled * (1 - 1e-9) + 0.5);
        // 2.675 at 2 places scales to just under 267.5; shrunk, it rounds to 267, and grown, it
        // rounds to 268, so the answer is left to the text.
        if (shown != std::floor(scaled * (1 + 1e-9) + 0.5))
            return std::nullopt;
        // These are the whole figures of the shown value: 999.996 at 2 places is 100000 units,
        // which is 1000 whole, so four figures, as 1000.00 shows.
        const auto units = static_cast<long long>(shown);
        // A value that shows as zero shows no sign.
        return NumberShape{number < 0 && units != 0, figuresOf(units / static_cast<long long>(scale))};
    }
    default:
        return std::nullopt;
    }
}

QString formatCellValue(const CellFormat& format, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (format.type) {
    case CellType::Integer:
        // Integers show without grouping, whatever the format says.
        return QString::number(value.toLongLong());
    case CellType::Number:
        return formatNumber(value.toDouble(), format.decimals, format.thousandsSeparator);
    case CellType::Currency: {
        const double amount = value.toDouble();
        const QString digits = formatNumber(std::fabs(amount), format.decimals, true);
        // The magnitude is always grouped. The minus goes before the symbol, and only if the
        // signed numeral keeps one, so -0.001 at 2 places shows no sign.
        const bool negative = amount < 0 && formatNumber(amount, format.decimals, false).startsWith('-');
        return (negative ? QStringLiteral("-") : QString()) + format.currencySymbol + digits;
    }
    case CellType::Percent:
        // The stored number is shown as it is with % appended; it is not multiplied by 100 and
        // never grouped.
        return formatNumber(value.toDouble(), format.decimals, false) + QLatin1Char('%');
    case CellType::Date:
        return value.toDate().toString(kDateFormat);
    case CellType::Time:
        return value.toTime().toString(kTimeFormat);
    case CellType::CheckBox:
        return value.toInt() ? QStringLiteral("1") : QStringLiteral("0");
    case CellType::Combo:
        // An index out of range shows as empty text.
        return format.items.value(value.toInt());
    case CellType::Text: case CellType::StaticText: case CellType::Button:
        return value.toString();
    }
    return QString();
}

QString editCellValue(const CellFormat& format, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (format.type) {
    case CellType::Number: case CellType::Currency: case CellType::Percent:
        // Numbers are edited without grouping, currency symbol or percent sign; other types are
        // edited as they show.
        return formatNumber(value.toDouble(), format.decimals, false);
    default:
        return formatCellValue(format, value);
    }
}

std::optional<QString> typedFigures(const CellFormat& format, const QString& text)
{
    // Blank or refused text gives nothing; "+1,234.5" gives "1234.5".
    if (!acceptsTypedText(format, text) || text.trimmed().isEmpty())
        return std::nullopt;
    std::optional<QString> bare = bareNumber(format, text);
    if (bare && bare->startsWith(QLatin1Char('+')))
        bare->remove(0, 1);
    return bare;
}

std::optional<double> typedNumber(const CellFormat& format, const QString& text)
{
    // Written out in figures: an exponent ("1E-2") or "inf" is no entry a user means.
    const std::optional<QString> bare = bareNumber(format, text);
    // The pattern is checked here even without commas, which bareNumber does not do, so exponents
    // and "inf" are refused.
    if (!bare || !plainNumeral().match(*bare).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double number = bare->toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

bool hasDecimalComma(const QString& text)
{
    QString numeral;
    // Only figures, signs, commas and points are kept, so a symbol or % does not hide the comma:
    // "0,5%" and "12,5" have decimal commas, while "1,234" does not.
    for (const QChar c : text)
        if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char('-')
            || c == QLatin1Char('+'))
            numeral.append(c);
    return numeral.contains(QLatin1Char(',')) && !plainNumeral().match(numeral).hasMatch();
}

bool acceptsTypedText(const CellFormat& format, const QString& text)
{
    if (text.trimmed().isEmpty())
        return true;
    switch (format.type) {
    case CellType::Text:
        // A maxLength of zero or less means no limit.
        return format.maxLength <= 0 || ui::characterCount(text) <= format.maxLength;
    case CellType::Integer: case CellType::Number: case CellType::Currency: case CellType::Percent: {
        const std::optional<double> number = typedNumber(format, text);
        if (!number)
            return false;
        const std::optional<QString> bare = bareNumber(format, text);
        // bareNumber already succeeded inside typedNumber with the same input, so it holds a value
        // here too.
        const int dot = bare->indexOf(QLatin1Char('.'));
        // Decimals count as typed, trailing zeros included: "1.50" has two, and "12.0" is refused
        // by an integer cell.
        const int typedDecimals = dot < 0 ? 0 : int(bare->size() - dot - 1);
        // -0 equals 0 and would pass a minimum of 0, so its sign bit is checked first.
        const int allowed = format.type == CellType::Integer ? 0 : format.decimals;
        // "-0" is a sign typed where the column takes none.
        if (format.minimum >= 0 && std::signbit(*number))
            return false;
        return typedDecimals <= allowed && *number >= format.minimum && *number <= format.maximum;
    }
    case CellType::Date: {
        const QVariant date = parseDate(text);
        if (date.isNull())
            return false;
        const QDate d = date.toDate();
        // A null bound leaves that side open.
        return (format.minimumDate.isNull() || d >= format.minimumDate)
            && (format.maximumDate.isNull() || d <= format.maximumDate);
    }
    case CellType::Time:
        return !parseTime(text).isNull();
    case CellType::Combo:
        return format.items.contains(text);
    case CellType::CheckBox:
        return !parseCheck(text).isNull();
    case CellType::StaticText: case CellType::Button:
        // These types take no typed entry; blank text is still accepted above.
        return false;
    }
    return false;
}

namespace {

QString numeral(double value, int decimals)
{
    // Whole limits show without decimals: 0 shows as 0, and 99.5 at 2 places shows as 99.50.
    return formatNumber(value, value == std::trunc(value) ? 0 : decimals, false);
}

} // namespace

// Gives the reason a typed entry was refused, as a phrase starting with a blank. The checks go in
// order: a decimal comma, no readable number, a limit, and last too many decimals.
QString typedRefusal(const CellFormat& format, const QString& typed)
{
    switch (format.type) {
    case CellType::Integer: case CellType::Number: case CellType::Currency: case CellType::Percent: {
        const int decimales = format.type == CellType::Integer ? 0 : format.decimals;
        if (hasDecimalComma(typed))
            return QStringLiteral(" debe ser un número: el punto separa los decimales y la coma solo los miles");
        const std::optional<double> valor = typedNumber(format, typed);
        // Text the plain reader refuses but parseCellText still reads, such as "1e3" in an integer
        // cell, gets the whole-number message.
        if (!valor)
            return decimales == 0 && !parseCellText(format, typed).isNull()
                       ? QStringLiteral(" debe ser un número entero")
                       : QStringLiteral(" debe ser un número");
        const double numero = *valor;
        // A limit at the double's extreme counts as unset, so the message names only the limits
        // that are set.
        const bool desde = format.minimum > std::numeric_limits<double>::lowest();
        const bool hasta = format.maximum < std::numeric_limits<double>::max();
        // A minus typed where the column takes none, even before a zero.
        const bool menor = numero < format.minimum || (format.minimum >= 0 && std::signbit(numero));
        if ((menor || numero > format.maximum) && desde && hasta)
            return QStringLiteral(" debe estar entre ") + numeral(format.minimum, decimales) + QStringLiteral(" y ")
                   + numeral(format.maximum, decimales);
        if (menor)
            return QStringLiteral(" no puede ser menor que ") + numeral(format.minimum, decimales);
        if (numero > format.maximum)
            return QStringLiteral(" no puede ser mayor que ") + numeral(format.maximum, decimales);
        // An entry that is in range yet refused has too many decimals.
        return decimales == 0 ? QStringLiteral(" debe ser un número entero")
                              : QStringLiteral(" admite hasta %1 decimales").arg(decimales);
    }
    case CellType::Date: {
        // Day, month and year all typed, of a date that never was ("31/04/2027").
        static const QRegularExpression entera(QStringLiteral("^\\s*(\\d{2}\\d{2}|\\d{1,2}/\\d{1,2}/)\\d{4}\\s*$"));
        // Here the date is fully typed, as eight figures or as day/month/ followed by a
        // four-figure year, so a failed read means the date does not exist.
        if (entera.match(typed).hasMatch() && parseCellText(format, typed).isNull())
            return QStringLiteral(" no es una fecha que exista");
        const QString formato = QStringLiteral("dd/MM/yyyy");
        // The range is named only when both limits are valid; otherwise the expected format is
        // shown.
        if (format.minimumDate.isValid() && format.maximumDate.isValid())
            return QStringLiteral(" debe ser una fecha entre ") + format.minimumDate.toString(formato)
                   + QStringLiteral(" y ") + format.maximumDate.toString(formato);
        return QStringLiteral(" debe ser una fecha (dd/mm/aaaa)");
    }
    case CellType::Time:
        return QStringLiteral(" debe ser una hora (hh:mm)");
    default:
        return QStringLiteral(" no es válido");
    }
}

} // namespace grid
