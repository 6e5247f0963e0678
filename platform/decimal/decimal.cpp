/*
 * Rounds decimal numerals exactly, half to even, by working on their digit strings. A double is
 * first written as its shortest fixed numeral and a text is parsed; both become a Numeral, which
 * rounded() cuts and carries. round and the double form of scaled first try amountScaled, a
 * whole-number shortcut for values of at most four decimals below 1e11, and otherwise take the
 * numeral path. toScaled reads a rounded numeral as a 64-bit count of its last place, divide
 * rounds an exact 128-bit quotient, and quotient uses both to divide two amounts read at four
 * decimals.
 */
#include "platform/decimal/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace decimal {

namespace {

// Places beyond these hold no digit of any double's shortest numeral.
constexpr int kMostPlaces = 350;

// "12.5" is digits "125" with point 2; ".5" is "5" with point 0.
struct Numeral {
    bool negative = false;
    std::string digits;  // the whole digits, then the decimals
    int point = 0;       // how many of the digits are whole
};

std::optional<Numeral> parse(std::string_view text)
{
    Numeral n;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        n.negative = text[i++] == '-';
    bool afterPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            n.digits += c;
            if (!afterPoint)
                ++n.point;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else {
            return std::nullopt;
        }
    }
    if (n.digits.empty())
        return std::nullopt;
    return n;
}

std::optional<Numeral> shortest(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buffer[400];
    // The fixed format with no precision gives the shortest digits that read back as the value;
    // 400 bytes hold the form of any finite double.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc())
        return std::nullopt;
    return parse(std::string_view(buffer, std::size_t(end - buffer)));
}

std::string rounded(Numeral n, int decimals)
{
    decimals = std::clamp(decimals, -kMostPlaces, kMostPlaces);
    if (n.point == 0) {
        n.digits.insert(0, 1, '0');
        n.point = 1;
    }
    // The digits kept: the whole ones and `decimals` decimals, or those above the place rounded to.
    const long cut = long(n.point) + decimals;
    // 1.235 to 2 places: digits 1235 give cut 3 and kept 123; the next digit is 5 with nothing
    // after it and 3 is odd, so it rounds up to 124 and is written 1.24. 1.245 stays 1.24.
    std::string kept;
    // With too few digits, zeros are added: 12 to 2 places gives 1200. A cut below zero leaves
    // kept empty, which rounds to 0.
    if (cut >= long(n.digits.size())) {
        kept = n.digits + std::string(std::size_t(cut) - n.digits.size(), '0');
    } else if (cut >= 0) {
        kept = n.digits.substr(0, std::size_t(cut));
        const char first = n.digits[std::size_t(cut)];
        bool up = first > '5';
        if (first == '5')
            up = n.digits.find_first_not_of('0', std::size_t(cut) + 1) != std::string::npos
                || (!kept.empty() && (kept.back() - '0') % 2 == 1);
        if (up) {
            long i = long(kept.size()) - 1;
            // The carry runs through nines: 9.995 to 2 places turns 999 into 1000, written 10.00.
            // 567 to -3 places carries out of an empty kept into 1, written 1000.
            for (; i >= 0 && kept[std::size_t(i)] == '9'; --i)
                kept[std::size_t(i)] = '0';
            if (i >= 0)
                ++kept[std::size_t(i)];
            else
                kept.insert(0, 1, '1');
        }
    }
    std::string whole, fraction;
    if (decimals >= 0) {
        whole = kept.substr(0, kept.size() - std::size_t(decimals));
        fraction = kept.substr(kept.size() - std::size_t(decimals));
    } else {
        whole = kept.empty() ? std::string("0") : kept + std::string(std::size_t(-decimals), '0');
    }
    // Leading zeros go, but the last character stays, so 000 becomes 0.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    // A sign is written only on a nonzero result: -0.004 to 2 places gives 0.00.
    const bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string text = n.negative && !zero ? "-" + whole : whole;
    if (decimals > 0)
        text += '.' + fraction;
    return text;
}

std::optional<std::int64_t> toScaled(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    const bool negative = text.front() == '-';
    std::uint64_t magnitude = 0;
    constexpr std::uint64_t kLimit = std::uint64_t(1) << 63;
    // The sign and the point are skipped; the numeral already carries exactly its decimals, so
    // 12.35 reads as 1235.
    for (const char c : text) {
        if (c < '0' || c > '9')
            continue;
        if (magnitude > (kLimit - std::uint64_t(c - '0')) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + std::uint64_t(c - '0');
    }
    // 2^63 fits only as INT64_MIN, so it is accepted only with a minus.
    if (magnitude == kLimit)
        return negative ? std::optional<std::int64_t>(INT64_MIN) : std::nullopt;
    return negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
}

// An amount of at most four decimals (as money is kept), well within a double's exact integers: it
// is the double nearest to n / 10^4, whose shortest numeral is that decimal, and it rounds to
// `decimals` places (0 to 4) in whole numbers without writing the numeral out: the rounded amount
// times 10^decimals. nullopt for any other value. SQL rounds and scales every row this way.
std::optional<long long> amountScaled(double value, int decimals)
{
    // Below 1e11 the count of ten-thousandths stays under 2^53, where it is exact; the negated
    // test also refuses NaN.
    if (decimals < 0 || decimals > 4 || !(std::fabs(value) < 1e11))
        return std::nullopt;
    const long long n = std::llround(value * 10000.0);
    // The value must be exactly the double of its four-decimal amount. 0.1 + 0.2 gives n = 3000,
    // but the double for 0.3 differs from it, so that value takes the numeral path.
    if (double(n) / 10000.0 != value)
        return std::nullopt;
    long long unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    long long whole = n / unit, rest = n % unit;
    // Integer division truncates toward zero, and this step turns it into floor division. -1.235
    // at 2 places: n = -12350, unit 100, so whole -123 with rest -50 becomes -124 with rest 50.
    // That is a tie, and -124 is even, so the result is -1.24.
    if (rest < 0) {
        rest += unit;
        --whole;
    }
    if (2 * rest > unit || (2 * rest == unit && whole % 2 != 0))
        ++whole;
    return whole;
}

} // namespace

std::string roundedText(double value, int decimals)
{
    const std::optional<Numeral> n = shortest(value);
    return n ? rounded(*n, decimals) : std::string();
}

std::optional<std::string> roundedNumeral(std::string_view numeral, int decimals)
{
    const std::optional<Numeral> n = parse(numeral);
    if (!n)
        return std::nullopt;
    return rounded(*n, decimals);
}

double round(double value, int decimals)
{
    if (const std::optional<long long> whole = amountScaled(value, decimals)) {
        long long scale = 1;
        for (int i = 0; i < decimals; ++i)
            scale *= 10;
        // Both operands are exact integers, so one IEEE division gives the double nearest the
        // rounded amount.
        return double(*whole) / double(scale);
    }
    const std::string text = roundedText(value, decimals);
    if (text.empty())
        return value;
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

std::optional<std::int64_t> scaled(double value, int decimals)
{
    // Up to 18 places are allowed, since 10^18 still fits in 64 bits; amountScaled answers only
    // for 0 to 4.
    if (decimals < 0 || decimals > 18)
        return std::nullopt;
    if (const std::optional<long long> whole = amountScaled(value, decimals))
        return std::int64_t(*whole);
    return toScaled(roundedText(value, decimals));
}

std::optional<std::int64_t> scaled(std::string_view numeral, int decimals)
{
    if (decimals < 0 || decimals > 18)
        return std::nullopt;
    const std::optional<std::string> text = roundedNumeral(numeral, decimals);
    return text ? toScaled(*text) : std::nullopt;
}

std::optional<std::int64_t> divide(__int128 numerator, __int128 denominator)
{
    if (denominator == 0)
        return std::nullopt;
    // The sign moves to the numerator so the floor step below sees a positive denominator. -7 / 2
    // gives whole -4 with rest 1, a tie kept at the even -4.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    __int128 whole = numerator / denominator;
    __int128 rest = numerator % denominator;
    if (rest < 0) {
        rest += denominator;
        --whole;
    }
    if (2 * rest > denominator || (2 * rest == denominator && whole % 2 != 0))
        ++whole;
    if (whole > std::numeric_limits<std::int64_t>::max() || whole < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return std::int64_t(whole);
}

std::optional<double> quotient(double dividend, double divisor, int decimals, std::int64_t factor)
{
    if (decimals < 0 || decimals > 8)
        return std::nullopt;
    // Each operand becomes a count of ten-thousandths, so 1.23456 is read as 1.2346 before
    // dividing; the divisor's unit cancels the dividend's.
    const std::optional<std::int64_t> a = scaled(dividend, 4), b = scaled(divisor, 4);
    if (!a || !b)
        return std::nullopt;
    __int128 unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    const std::optional<std::int64_t> q = divide(__int128(*a) * factor * unit, *b);
    if (!q)
        return std::nullopt;
    // Written as its numeral and read back: the double nearest to the rounded quotient.
    const bool negative = *q < 0;
    std::string digits = std::to_string(negative ? std::uint64_t(0) - std::uint64_t(*q) : std::uint64_t(*q));
    if (decimals > 0) {
        // Zeros are padded so a whole digit stays: q = 5 at 2 places becomes 005, then 0.05.
        if (digits.size() <= std::size_t(decimals))
            digits.insert(0, std::size_t(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - std::size_t(decimals), 1, '.');
    }
    double result = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), result);
    return negative ? -result : result;
}

} // namespace decimal
