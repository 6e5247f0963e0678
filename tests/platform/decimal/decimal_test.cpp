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
