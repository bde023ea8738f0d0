/*
 * Checks conversion of numbers to text and back, using the same separators everywhere: standard
 * and custom formats, shortest text, currency and parsing. Tables of input and expected output
 * drive most tests, and a failing row prints its format or input. Parsing returns whether it
 * succeeded, and outputs are preset to an odd value so that a failed call can be seen to leave
 * them alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/NumberFormat.h"

using engine::NumberFormat;

namespace {

TEST(NumberFormat, StandardFormatsOnDoubles) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    };
    // The format letter may be in either case. N groups thousands and F does not, and without a
    // digit count N gives two decimals. A tie is judged on the exact value of the stored double,
    // not on the decimal as written.
    const Case cases[] = {
        {1234.0, "n0", "1,234"},
        {1234567.891, "n0", "1,234,568"},
        {0.5, "n0", "1"},  // half away from zero
        {1.5, "n0", "2"},
        {2.5, "n0", "3"},
        {-2.5, "n0", "-3"},
        {-0.4, "n0", "0"},  // no "-0"
        {999.5, "n0", "1,000"},
        {1234.567, "n2", "1,234.57"},
        {1234.5, "N2", "1,234.50"},
        {0.125, "n2", "0.13"},  // exact binary tie, away from zero
        {2.675, "n2", "2.67"},  // the double lies below the tie
        {1234.5, "N", "1,234.50"},
        {-1234.5, "F1", "-1234.5"},
        {3.14159, "f3", "3.142"},
        {12.0, "F0", "12"},
        {1.0e21, "n0", "1,000,000,000,000,000,000,000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.expected) << c.format;
}

TEST(NumberFormat, IntegerFormats) {
    struct Case {
        std::int64_t value;
        const char* format;
        const char* expected;
    };
    // D pads with zeros to a minimum number of digits, and the sign is not counted: -5 with D3 is
    // -005. INT64_MIN has no positive counterpart in 64 bits, so simply negating it to print the
    // digits would overflow.
    const Case cases[] = {
        {5, "D2", "05"},         {123, "D2", "123"},  {-5, "D3", "-005"},
        {7, "D1", "7"},          {0, "D2", "00"},     {1234567, "n0", "1,234,567"},
        {-1234, "N0", "-1,234"}, {42, "N2", "42.00"}, {INT64_MIN, "n0", "-9,223,372,036,854,775,808"},
        {1234, "", "1234"},      {5, "00", "05"},     {1234, "#,##0", "1,234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.expected) << c.format;
    // A plain int is neither of the tabled types, so this also shows that such a call resolves to
    // an overload.
    EXPECT_EQ(NumberFormat::Format(1234, "n0"), "1,234");
}

TEST(NumberFormat, CustomPatterns) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    };
    // In a pattern 0 forces a digit and # shows one when it is needed, so 0.5 under #.## loses its
    // leading zero. Other characters are copied as they stand, and the minus sign goes in front of
    // them, as in -$5.
    const Case cases[] = {
        {3.14159, "0.0", "3.1"},     {3.15, "0.0", "3.1"},  // 3.15 is stored as 3.1499999...
        {0.25, "0.0", "0.3"},                               // exact tie, away from zero
        {2.0, "0.00", "2.00"},       {-0.04, "0.0", "0.0"},  {7.0, "00", "07"},
        {123.0, "00", "123"},        {7.6, "00", "08"},      {1.5, "0.#", "1.5"},
        {1.0, "0.#", "1"},           {0.5, "#.##", ".5"},    {1234567.0, "#,##0.00", "1,234,567.00"},
        {1234567.0, "0,,.0", "1.2"},  // each comma before the point divides by a thousand
        {12.345, "0.0#", "12.35"},   {12.3, "0.0#", "12.3"}, {-12.3, "0.00", "-12.30"},
        {4.5, "x0.0", "x4.5"},       {4.5, "0.0k", "4.5k"},  {-4.5, "$0", "-$5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.expected) << c.format;
}

TEST(NumberFormat, ShortestRoundTripText) {
    EXPECT_EQ(NumberFormat::ToShortestString(0.1f), "0.1");
    // A float needs no more than these eight digits to be read back exactly; printing the nearest
    // double would give many more.
    EXPECT_EQ(NumberFormat::ToShortestString(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(NumberFormat::ToShortestString(100.0f), "100");
    EXPECT_EQ(NumberFormat::ToShortestString(0.1), "0.1");
    EXPECT_EQ(NumberFormat::ToShortestString(-2.5), "-2.5");
    // Covers the largest finite float, a subnormal and 16777217, which a float cannot hold and
    // stores as 16777216. The comparison is with the stored value.
    for (float f : {1.1f, 3.4028235e38f, 1e-40f, -7.25e-5f, 16777217.0f}) {
        float back = 0.0f;
        ASSERT_TRUE(NumberFormat::TryParse(NumberFormat::ToShortestString(f), back));
        EXPECT_EQ(back, f);
    }
}

TEST(NumberFormat, CurrencyByIsoCode) {
    struct Case {
        double value;
        const char* code;
        const char* expected;
    };
    // The code decides the symbol, its side and the decimals: JPY and VND have none, and VND puts
    // its sign after the amount. Codes without a known symbol are written after a two-decimal
    // amount. A minus sign goes before the symbol.
    const Case cases[] = {
        {1.99, "USD", "$1.99"},       {1.99, "EUR", "€1.99"},
        {1.99, "GBP", "£1.99"},       {199.0, "JPY", "¥199"},
        {199.0, "VND", "199 ₫"},      {23000.0, "VND", "23,000 ₫"},
        {1234.5, "usd", "$1,234.50"}, {-1.99, "USD", "-$1.99"},
        {0.995, "USD", "$0.99"},  // the double sits just below the tie
        {1.99, "XXX", "1.99 XXX"},    {1.99, "ABC", "1.99 ABC"},
        {-1.5, "ABC", "-1.50 ABC"},   {1.99, "", "1.99"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::FormatCurrency(c.value, c.code), c.expected) << c.code;
}

TEST(NumberFormat, ParsesInvariantNumbers) {
    struct Case {
        const char* text;
        double expected;
    };
    // Surrounding white space, a leading plus, leading zeros and a missing digit group on one side
    // of the point are all accepted.
    const Case good[] = {
        {"1.5", 1.5},      {"  -2.25 ", -2.25}, {"+3", 3.0}, {"1e3", 1000.0}, {"1.5E-2", 0.015},
        {"-4e+2", -400.0}, {".5", 0.5},         {"5.", 5.0}, {"\t0\n", 0.0},  {"00012.50", 12.5},
    };
    for (const Case& c : good) {
        double d = 99.0;
        ASSERT_TRUE(NumberFormat::TryParse(c.text, d)) << c.text;
        EXPECT_EQ(d, c.expected) << c.text;
        float f = 99.0f;
        ASSERT_TRUE(NumberFormat::TryParse(c.text, f)) << c.text;
        EXPECT_EQ(f, static_cast<float>(c.expected)) << c.text;
    }
    // Grouping commas are refused, so text made with N formats does not read back. Also refused
    // are inf, nan and hexadecimal, which the C library's strtod would take.
    const char* bad[] = {"",    "   ", "abc", "1.5x", "1,5", "1,000", "--1",  "+-1",   "1e",
                         "1e+", ".",   "-",   "1 2",  "inf", "nan",   "0x10", "1.2.3", "e5"};
    for (const char* text : bad) {
        double d = 99.0;
        EXPECT_FALSE(NumberFormat::TryParse(text, d)) << text;
        EXPECT_EQ(d, 99.0);
        float f = 99.0f;
        EXPECT_FALSE(NumberFormat::TryParse(text, f)) << text;
    }
    // Numbers out of range still count as parsed: too large becomes infinity and too small becomes
    // zero.
    float huge = 0.0f;
    ASSERT_TRUE(NumberFormat::TryParse("1e50", huge));
    EXPECT_EQ(huge, std::numeric_limits<float>::infinity());
    ASSERT_TRUE(NumberFormat::TryParse("-1e-60", huge));
    EXPECT_EQ(huge, 0.0f);
    // Negative zero equals zero, so the kept sign needs its own check.
    EXPECT_TRUE(std::signbit(huge));
    double big = 0.0;
    ASSERT_TRUE(NumberFormat::TryParse("-1e400", big));
    EXPECT_EQ(big, -std::numeric_limits<double>::infinity());
}

TEST(NumberFormat, ParsesIntegers) {
    int i = 0;
    ASSERT_TRUE(NumberFormat::TryParse(" -42 ", i));
    EXPECT_EQ(i, -42);
    ASSERT_TRUE(NumberFormat::TryParse("+2147483647", i));
    EXPECT_EQ(i, 2147483647);
    ASSERT_TRUE(NumberFormat::TryParse("-2147483648", i));
    EXPECT_EQ(i, INT32_MIN);
    std::int64_t l = 0;
    ASSERT_TRUE(NumberFormat::TryParse("9223372036854775807", l));
    EXPECT_EQ(l, INT64_MAX);
    // The first text is one above the int maximum. Fractions and exponents are refused even when
    // the value is whole, as in 1.0 and 1e3.
    for (const char* text : {"2147483648", "1.0", "1e3", "12a", "", "+", "+-3", "- 3", "1,000", "0x1F"}) {
        i = 7;
        EXPECT_FALSE(NumberFormat::TryParse(text, i)) << text;
        EXPECT_EQ(i, 7);
    }
    // One more than INT64_MAX fails outright, unlike floating-point overflow, as integers have no
    // infinity to return.
    EXPECT_FALSE(NumberFormat::TryParse("9223372036854775808", l));
}

}  // namespace
