#include "platform/decimal/decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

double numero(const char* texto)
{
    double d = 0;
    std::from_chars(texto, texto + std::strlen(texto), d);
    return d;
}

} // namespace

// The text of a rounded amount: exactly its places, no sign on a zero, whole at any size; a double
// that stands for a tie is one, one that stands for less or more is not.
TEST(Decimal, RoundsTheShortestNumeralOfADouble)
{
    struct Case {
        double value;
        int places;
        const char* text;
    };
    const Case cases[] = {
        {2.675, 2, "2.68"},       {2.665, 2, "2.66"},         {0.125, 2, "0.12"},      {0.135, 2, "0.14"},
        {-0.005, 2, "0.00"},      {-0.0051, 2, "-0.01"},      {-0.0, 0, "0"},          {7, 3, "7.000"},
        {0.1 + 0.2, 2, "0.30"},   {0.30000000000000004, 17, "0.30000000000000004"},
        {1.015, 2, "1.02"},       {1.0149999999, 2, "1.01"},  {5000000.01, 2, "5000000.01"},
        {999999999.99, 2, "999999999.99"},                   {999999999.995, 2, "1000000000.00"},
        {1e22, 2, "10000000000000000000000.00"},             {4503599627370495.5, 0, "4503599627370496"},
        {5e-324, 2, "0.00"},      {125, -1, "120"},           {135, -1, "140"},        {49, -2, "0"},
        {50, -2, "0"},            {51, -2, "100"},            {950, -2, "1000"},       {9.995, 2, "10.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decimal::roundedText(c.value, c.places), c.text) << c.value << " at " << c.places;
        EXPECT_EQ(decimal::round(c.value, c.places), numero(c.text)) << c.value << " at " << c.places;
    }
    EXPECT_EQ(decimal::roundedText(std::numeric_limits<double>::infinity(), 2), "");
    EXPECT_TRUE(std::isnan(decimal::round(std::nan(""), 2)));
}

// Amounts of four decimals round and scale in whole numbers; the result is always that of the numeral.
TEST(Decimal, RoundsAmountsAsTheirNumerals)
{
    std::uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 200000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const long long n = (long long)(x % 20000000000001ull) - 10000000000000ll;  // to +-10^9, four decimals
        const int places = int(x >> 60) % 6;
        // The amount itself, or the double next to it, which stands for a longer numeral.
        double amount = double(n) / 10000.0;
        if (i % 3 == 0)
            amount = std::nextafter(amount, 1e300);
        const std::string numeral = decimal::roundedText(amount, places);
        ASSERT_EQ(decimal::round(amount, places), numero(numeral.c_str())) << amount << " at " << places;
        ASSERT_EQ(decimal::scaled(amount, places), decimal::scaled(numeral, places)) << amount << " at " << places;
    }
}

TEST(Decimal, ScalesExactlyAndReadsNumeralsAsWritten)
{
    EXPECT_EQ(decimal::scaled(12.345, 2), 1234);
    EXPECT_EQ(decimal::scaled(-0.00005, 4), 0);
    EXPECT_EQ(decimal::scaled(-0.00015, 4), -2);
    EXPECT_EQ(decimal::scaled(999999999999.99, 4), 9999999999999900);
    EXPECT_EQ(decimal::scaled(1e15, 4), std::nullopt);  // beyond 64 bits
    EXPECT_EQ(decimal::scaled(std::nan(""), 2), std::nullopt);
    // Digits beyond what a double holds are kept when the amount comes as text.
    EXPECT_EQ(decimal::scaled("1000000000000.00005", 4), 10000000000000000);
    EXPECT_EQ(decimal::scaled("1000000000000.00015", 4), 10000000000000002);
    EXPECT_EQ(decimal::scaled("+.5", 0), 0);
    EXPECT_EQ(decimal::roundedNumeral("7.", 1), "7.0");
    for (const char* bad : {"", "-", ".", "1.2.3", "1e5", " 1", "12a"})
        EXPECT_EQ(decimal::roundedNumeral(bad, 2), std::nullopt) << bad;
}

// Quotients are formed exactly and rounded once, ties to the even neighbour, whatever their sign;
// the cases are checked against integer arithmetic in the test itself.
TEST(Decimal, DividesExactlyAndRoundsOnce)
{
    struct Case {
        double dividend, divisor;
        int places;
        std::int64_t factor;
        const char* text;
    };
    const Case cases[] = {
        {50.01, 6, 2, 1, "8.34"},     // 8.335: a tie, to the even 8.34
        {50.03, 6, 2, 1, "8.34"},     // 8.33833...
        {2.30, 80.00, 2, 100, "2.88"},  // 2.875 %
        {77.70, 80.00, 2, 100, "97.12"},  // 97.125 %
        {0.125, 1, 2, 1, "0.12"},     {0.135, 1, 2, 1, "0.14"},
        {-50.01, 6, 2, 1, "-8.34"},   {50.01, -6, 2, 1, "-8.34"}, {-0.005, 1, 2, 1, "0.00"},
        {13.455, 1.755, 4, 1, "7.6667"}, {1, 3, 0, 1, "0"}, {2, 3, 0, 1, "1"}, {5, 2, 0, 1, "2"},
        {999999999.99, 0.0001, 0, 1, "9999999999900"},
    };
    for (const Case& c : cases) {
        const std::optional<double> q = decimal::quotient(c.dividend, c.divisor, c.places, c.factor);
        ASSERT_TRUE(q) << c.dividend << " / " << c.divisor;
        EXPECT_EQ(*q, numero(c.text)) << c.dividend << " / " << c.divisor;
        EXPECT_EQ(decimal::roundedText(*q, c.places), c.text) << c.dividend << " / " << c.divisor;
    }
    EXPECT_EQ(decimal::quotient(1, 0, 2), std::nullopt);
    EXPECT_EQ(decimal::quotient(std::nan(""), 1, 2), std::nullopt);

    // Every half cent over a few divisors: the rounded quotient against whole-number arithmetic.
    int ties = 0;
    for (std::int64_t cents = 1; cents <= 20000; ++cents)
        for (const std::int64_t n : {2, 4, 6, 8, 16, 40}) {
            // The amount in cents over n, in whole cents: the nearest, ties to the even one.
            const std::int64_t whole = cents / n, rest = cents % n;
            const bool up = 2 * rest > n || (2 * rest == n && whole % 2 != 0);
            ties += 2 * rest == n;
            EXPECT_EQ(decimal::scaled(*decimal::quotient(double(cents) / 100, double(n), 2), 2), whole + (up ? 1 : 0))
                << cents << " / " << n;
        }
    EXPECT_GT(ties, 1000);
}
