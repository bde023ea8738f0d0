/*
 * Checks the conversion between maps keyed by an enumeration and JSON objects keyed by the
 * enumerators' names. Writing follows the map's order, while reading drops what it cannot use
 * instead of failing. A compile-time style question tells which map types the converter takes on.
 */
#include <gtest/gtest.h>

#include "framework/hit/EffectType.h"
#include "framework/json/EnumKeyDictionaryConverter.h"

namespace {

using EffectMap = std::map<EffectType, int>;

TEST(EnumKeyDictionaryConverter, WritesNamesAndReadsThemBack) {
    const EffectMap map = {{EffectType::Freeze, 3}, {EffectType::Burn, 5}};
    const auto json = EnumKeyDictionaryConverter::WriteJson(map);
    // Freeze comes before Burn because the map sorts by enumerator value, not by name.
    EXPECT_EQ(json.dump(), R"({"Freeze":3,"Burn":5})");
    EXPECT_EQ(EnumKeyDictionaryConverter::ReadJson<EffectMap>(json), map);
}

TEST(EnumKeyDictionaryConverter, ReadingIsLenient) {
    struct Case {
        const char* text;
        EffectMap expected;
    };
    // Key names match in any letter case, so "burn" is read as Burn. "Lightning" gives no entry,
    // an array gives an empty map, and a value that is text is dropped while its neighbour is
    // kept.
    const Case cases[] = {
        {R"({"burn": 1, "Lightning": 2})", {{EffectType::Burn, 1}}},
        {R"([1, 2])", {}},
        {R"({"Burn": 1, "BURN": 4})", {{EffectType::Burn, 4}}},  // last wins
        {R"({"Freeze": "cold", "Fall": 2})", {{EffectType::Fall, 2}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnumKeyDictionaryConverter::ReadJson<EffectMap>(nlohmann::ordered_json::parse(c.text)),
                  c.expected)
            << c.text;
}

TEST(EnumKeyDictionaryConverter, ConvertsOnlyPlainEnumKeyedMaps) {
    EXPECT_TRUE(EnumKeyDictionaryConverter::CanConvert<EffectMap>());
    EXPECT_FALSE((EnumKeyDictionaryConverter::CanConvert<std::map<int, int>>()));
    // Only the map type itself qualifies, not a class derived from it.
    struct Derived : EffectMap {};
    EXPECT_FALSE(EnumKeyDictionaryConverter::CanConvert<Derived>());
}

}  // namespace
