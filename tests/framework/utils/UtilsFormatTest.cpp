/*
 * Pins the exact texts made by the formatting helpers: durations, grouped numbers, prices, short
 * counts, id parts and one-argument composite formats. The tests call static functions and compare
 * strings, so no engine is started. Most run through tables of inputs chosen at the edges where
 * the format changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/utils/NumberFormatExtension.h"
#include "framework/utils/StringExtensions.h"
#include "framework/utils/Utils.h"

namespace {

// One duration with its worded text and its clock text.
struct TimeCase {
    std::int64_t seconds;
    const char* full;
    const char* compact;
};

TEST(UtilsFormat, DurationsGiveTheExactTexts) {
    // A negative duration gives no text in either form, while zero is empty only in the worded
    // one. From one hour on the worded form drops the seconds, and hours never roll over into
    // days: 90000 / 3600 gives 25h.
    const std::vector<TimeCase> cases = {
        {-1, "", ""},
        {0, "", "00:00"},
        {5, "5s", "00:05"},
        {59, "59s", "00:59"},
        {60, "01m 00s", "01:00"},
        {65, "01m 05s", "01:05"},
        {3599, "59m 59s", "59:59"},
        {3600, "1h 00m", "1:00:00"},
        {3661, "1h 01m", "1:01:01"},
        {86400, "24h 00m", "24:00:00"},
        {90000, "25h 00m", "25:00:00"},
        {86400 + 3661, "25h 01m", "25:01:01"},
        {360000, "100h 00m", "100:00:00"},
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(Utils::ToTimeFormat(c.seconds), c.full) << c.seconds;
        EXPECT_EQ(Utils::ToTimeFormatCompact(c.seconds), c.compact) << c.seconds;
        // The int overloads must give the same texts; the range test keeps the cast from changing
        // the value.
        if (c.seconds >= INT32_MIN && c.seconds <= INT32_MAX) {
            EXPECT_EQ(Utils::ToTimeFormat(static_cast<int>(c.seconds)), c.full) << c.seconds;
            EXPECT_EQ(Utils::ToTimeFormatCompact(static_cast<int>(c.seconds)), c.compact) << c.seconds;
        }
    }
}

TEST(UtilsFormat, CountsAndQuantitiesGroupThousands) {
    EXPECT_EQ(Utils::ToFormatString(1234), "1,234");
    EXPECT_EQ(Utils::ToFormatString(0), "0");
    EXPECT_EQ(Utils::ToFormatString(-1234567), "-1,234,567");
    EXPECT_EQ(Utils::ToFormatString(std::int64_t{9876543210}), "9,876,543,210");
    // Fractions are rounded to whole numbers, with this half going up: 1234.5 gives 1,235.
    EXPECT_EQ(Utils::ToFormatString(1234.5), "1,235");
    EXPECT_EQ(Utils::ToFormatString(999.4), "999");
    EXPECT_EQ(Utils::ToQuantityString(1500), "x1,500");
    EXPECT_EQ(Utils::ToQuantityString(std::int64_t{3}), "x3");
    EXPECT_EQ(Utils::ToQuantityString(2.6), "x3");
    EXPECT_EQ(Utils::ToFormatString(1.5f, "0.00"), "1.50");
    EXPECT_EQ(Utils::ToFormatString(1234.5f, "N1"), "1,234.5");
}

TEST(UtilsFormat, PaddedCountsAndRomanTiers) {
    EXPECT_EQ(Utils::ToCountFormat(7, 3), "007");
    // The width is a minimum, so longer numbers are not cut.
    EXPECT_EQ(Utils::ToCountFormat(1234, 3), "1234");
    EXPECT_EQ(Utils::ToCountFormat(0, 0), "0");
    // Tiers count from zero, so 0 is "I" and 3 is "IV". Values outside 0 to 3 give empty text.
    const std::vector<std::pair<int, std::string>> roman = {{0, "I"},  {1, "II"}, {2, "III"},
                                                            {3, "IV"}, {4, ""},   {-1, ""}};
    for (const auto& [value, text] : roman)
        EXPECT_EQ(Utils::GetRomanNumeralsForShipTier(value), text) << value;
}

TEST(UtilsFormat, PricesUseTheCurrencysOwnStyleAndFallBackToTheCurrentCulture) {
    EXPECT_EQ(Utils::ToPriceString(1.99, "USD"), "$1.99");
    EXPECT_EQ(Utils::ToPriceString(1.99, "EUR"), "€1.99");
    // The currency decides the side of the symbol and the number of decimals as well as the symbol
    // itself.
    EXPECT_EQ(Utils::ToPriceString(25000, "VND"), "25,000 ₫");
    EXPECT_EQ(Utils::ToPriceString(1.99, "XXX"), "$1.99");
}

TEST(UtilsFormat, ShortCounts) {
    // Shortening starts at 10000. The unit is chosen before rounding, so 999999 becomes 999.999
    // and then "1000k", not "1M".
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0"},          {9999, "9999"},  {10000, "10k"},    {12345, "12.3k"},
        {999999, "1000k"}, {1000000, "1M"}, {1250000, "1.3M"}, {-50, "-50"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(NumberFormatExtension::ToShortK(value), text) << value;
}

TEST(UtilsFormat, IdPartsAndCharacterReplacement) {
    EXPECT_EQ(StringExtensions::GetPrefix("skin_red"), "skin");
    // The split is at the first underscore, so later ones stay in the content. Without an
    // underscore both parts are empty.
    EXPECT_EQ(StringExtensions::GetContent("skin_red_big"), "red_big");
    EXPECT_EQ(StringExtensions::GetPrefix("plain"), "");
    EXPECT_EQ(StringExtensions::GetContent("plain"), "");
    EXPECT_EQ(StringExtensions::GetPrefix(""), "");
    EXPECT_EQ(Utils::StringReplaceAt("cat", 1, 'u'), "cut");
    // Index 3 is one past the last character; an index out of range returns the text unchanged.
    EXPECT_EQ(Utils::StringReplaceAt("cat", 3, 'u'), "cat");
    EXPECT_EQ(Utils::StringReplaceAt("cat", -1, 'u'), "cat");
    const std::vector<std::string> words = {"a", "b"};
    EXPECT_TRUE(Utils::CheckArrayHasString(words, "b"));
    EXPECT_FALSE(Utils::CheckArrayHasString(words, "c"));
}

TEST(UtilsFormat, CompositeFormatsTakeTheOneArgument) {
    EXPECT_EQ(Utils::FormatWith("{0:n0} coins", std::int64_t{12000}), "12,000 coins");
    EXPECT_EQ(Utils::FormatWith("+{0}", std::int64_t{5}), "+5");
    // Doubled braces stand for literal ones, so the outer pairs print as braces around the value.
    EXPECT_EQ(Utils::FormatWith("{{{0}}}", std::int64_t{5}), "{5}");
    // Only index 0 has an argument. Other placeholders, and the unclosed one below, stay in the
    // text as written.
    EXPECT_EQ(Utils::FormatWith("{1} {0}", std::int64_t{5}), "{1} 5");
    EXPECT_EQ(Utils::FormatWith("{0:0.0}%", 12.34), "12.3%");
    EXPECT_EQ(Utils::FormatWith("open {0", std::int64_t{5}), "open {0");
}

}  // namespace
