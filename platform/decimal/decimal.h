#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Rounding amounts as people read them. A double stands for the shortest decimal numeral that reads
// back as it (2.675 is 2.675, not the binary fraction just below it), and that numeral is rounded
// exactly, ties to the even neighbour: a value is a tie only where its decimal numeral is one, at
// any size (5000000.01 stays 5000000.01, 2.675 gives 2.68, 2.665 gives 2.66).
namespace decimal {

// The numeral of `value` rounded to `decimals` places (negative: tens, hundreds...), written with
// exactly max(decimals, 0) decimals, a point as the decimal sign, no grouping and no sign on a zero;
// empty for an infinity or NaN.
std::string roundedText(double value, int decimals);

// The same for a numeral given as text: an optional sign, digits and an optional point with more
// digits ("-12.345", ".5", "7."); nullopt for anything else.
std::optional<std::string> roundedNumeral(std::string_view numeral, int decimals);

// `value` rounded as above, as the double nearest to the rounded numeral; an infinity or NaN as it is.
double round(double value, int decimals);

// `value` rounded to `decimals` places (0 to 18) times 10^decimals, exactly: 12.345 at 2 places is
// 1234. nullopt for an infinity, NaN or a result beyond 64 bits.
std::optional<std::int64_t> scaled(double value, int decimals);
std::optional<std::int64_t> scaled(std::string_view numeral, int decimals);

// numerator / denominator rounded to the nearest whole number, ties to the even neighbour, formed
// exactly. Every quotient of amounts (an average, a share, the part of a rate) is this division of
// whole numbers scaled to the last place it keeps, so that it is rounded once and never in binary.
// nullopt for a zero denominator or a result beyond 64 bits.
std::optional<std::int64_t> divide(__int128 numerator, __int128 denominator);

// factor x dividend / divisor, both read as the four-decimal numerals they stand for (amounts,
// counts, rates), rounded once to `decimals` places (0 to 8) as above; the double of that numeral.
// nullopt for a divisor of 0, an infinity or NaN, or a result beyond 64 bits.
std::optional<double> quotient(double dividend, double divisor, int decimals, std::int64_t factor = 1);

} // namespace decimal
