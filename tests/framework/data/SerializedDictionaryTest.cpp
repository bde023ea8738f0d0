/*
 * Checks a dictionary that keeps its entries in the order they were added, in memory and in JSON.
 * The first tests work on the table directly: order, stable addresses, copies, and keys without a
 * hash. The later ones go through FieldCodec, which writes two parallel lists named keys and
 * values and also accepts an object whose member names are the keys. ReadTable and Pairs join the
 * two halves, and the last test loads tables through the asset system.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/ScriptableObject.h"
#include "engine/core/SerializationContext.h"
#include "engine/core/TypeRegistration.h"
#include "framework/data/MinigameConfig.h"
#include "framework/data/SerializedDictionary.h"
#include "support/EngineTestSupport.h"

namespace {

// Scared is 7 rather than 2, so a key written by its position in the enum instead of its value
// would show up.
enum class Mood { Calm = 0, Angry = 1, Scared = 7 };

// Copies the entries in iteration order, so comparing the result checks order as well as content.
template <class K, class V>
std::vector<std::pair<K, V>> Pairs(const SerializedDictionary<K, V>& table) {
    return {table.begin(), table.end()};
}

// Reads into an empty table with its own context, so `warnings` counts this one read alone.
template <class K, class V>
SerializedDictionary<K, V> ReadTable(const nlohmann::json& j, int* warnings = nullptr) {
    SerializedDictionary<K, V> table;
    engine::ReadContext context;
    engine::FieldCodec<SerializedDictionary<K, V>>::Read(j, table, context);
    if (warnings) *warnings = context.warnings;
    return table;
}

TEST(SerializedDictionaryTest, EnumeratesInTheOrderEntriesWereFirstAdded) {
    SerializedDictionary<std::string, int> table;
    table.Set("b", 1);
    table.Set("a", 2);
    table.Set("c", 3);
    table.Set("a", 20);  // keeps its place
    // Add refuses a key that is present and leaves its value at 1, where Set above overwrote "a"
    // in place.
    EXPECT_FALSE(table.Add("b", 10));
    EXPECT_EQ(Pairs(table), (std::vector<std::pair<std::string, int>>{{"b", 1}, {"a", 20}, {"c", 3}}));

    EXPECT_TRUE(table.Remove("b"));
    EXPECT_FALSE(table.Remove("b"));
    table["b"] += 5;  // added again at the end, from a default value
    EXPECT_EQ(Pairs(table), (std::vector<std::pair<std::string, int>>{{"a", 20}, {"c", 3}, {"b", 5}}));
    int value = 0;
    EXPECT_TRUE(table.TryGetValue("c", value));
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(table.TryGetValue("z", value));
    EXPECT_EQ(table.Find("z"), nullptr);
}

TEST(SerializedDictionaryTest, ValuesStayInPlaceWhileOtherEntriesComeAndGo) {
    SerializedDictionary<int, std::string> table;
    std::string& kept = table[5];
    kept = "five";
    for (int i = 0; i < 100; ++i)
        table.Set(100 + i, "x");
    // Growth and removal must both leave other values where they are, because callers hold
    // references into the table. One entry plus 100 added minus 50 removed leaves 51.
    for (int i = 0; i < 100; i += 2)
        table.Remove(100 + i);
    EXPECT_EQ(&table[5], &kept);
    EXPECT_EQ(kept, "five");
    EXPECT_EQ(table.Count(), 51);
}

TEST(SerializedDictionaryTest, CopiesAndMovesKeepEntriesAndLookups) {
    SerializedDictionary<std::string, int> table{{"x", 1}, {"y", 2}};
    SerializedDictionary<std::string, int> copy = table;
    // The copy needs entries and a lookup of its own. A lookup still tied to the source would
    // change the 1 in `table` or break when the copy is moved from.
    copy.Set("x", 10);
    EXPECT_EQ(*table.Find("x"), 1);
    SerializedDictionary<std::string, int> moved = std::move(copy);
    EXPECT_EQ(*moved.Find("x"), 10);
    EXPECT_EQ(*moved.Find("y"), 2);
    table = moved;
    EXPECT_TRUE(table == moved);
}

// Keys without a hash (such as object handles) are found by comparing.
TEST(SerializedDictionaryTest, KeysWithoutAHashWork) {
    // Equality is all this key offers, so the table has to compile and work without std::hash. The
    // third Set matches the first key and overwrites it, which keeps the count at 2.
    struct Point {
        int x, y;
        bool operator==(const Point&) const = default;
    };
    SerializedDictionary<Point, int> table;
    table.Set({1, 2}, 3);
    table.Set({2, 1}, 4);
    table.Set({1, 2}, 5);
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(*table.Find({1, 2}), 5);
    EXPECT_TRUE(table.Remove({2, 1}));
    EXPECT_FALSE(table.ContainsKey({2, 1}));
}

TEST(SerializedDictionaryTest, ListsWithARepeatedKeyKeepTheLastValue) {
    // "a" takes the last value, 3, but keeps the place of its first appearance, ahead of "b".
    auto table = ReadTable<std::string, int>({{"keys", {"a", "b", "a"}}, {"values", {1, 2, 3}}});
    EXPECT_EQ(Pairs(table), (std::vector<std::pair<std::string, int>>{{"a", 3}, {"b", 2}}));
}

TEST(SerializedDictionaryTest, UnpairedTailIsDroppedWithAWarning) {
    testing_support::LogCapture log;
    int warnings = 0;
    // Only pairs are kept, so "c" goes and the rest still loads. The mismatch counts as one
    // warning for the table.
    auto table = ReadTable<std::string, int>({{"keys", {"a", "b", "c"}}, {"values", {1, 2}}}, &warnings);
    EXPECT_EQ(Pairs(table), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.Contains("3 keys but 2 values"));
}

TEST(SerializedDictionaryTest, WrittenInEnumerationOrderAndReadBackEqual) {
    SerializedDictionary<Mood, float> table;
    table.Set(Mood::Scared, 0.5f);
    table.Set(Mood::Calm, 1.0f);
    engine::WriteContext writeContext;
    const nlohmann::json written =
        engine::FieldCodec<SerializedDictionary<Mood, float>>::Write(table, writeContext);
    // Keys are written as the enum's numbers in adding order, Scared before Calm. 0.5 and 1.0 are
    // exact in binary, so float against double compares equal.
    EXPECT_EQ(written["keys"], nlohmann::json({7, 0}));
    EXPECT_EQ(written["values"], nlohmann::json({0.5, 1.0}));
    EXPECT_TRUE((ReadTable<Mood, float>(written)) == table);
}

TEST(SerializedDictionaryTest, EmptyTableIsTwoEmptyLists) {
    engine::WriteContext writeContext;
    // Both lists are written even when empty, and reading them back must not warn.
    const nlohmann::json written = engine::FieldCodec<SerializedDictionary<int, int>>::Write(
        SerializedDictionary<int, int>(), writeContext);
    EXPECT_EQ(written,
              nlohmann::json({{"keys", nlohmann::json::array()}, {"values", nlohmann::json::array()}}));
    int warnings = 0;
    EXPECT_TRUE((ReadTable<int, int>(written, &warnings)).Empty());
    EXPECT_EQ(warnings, 0);
}

TEST(SerializedDictionaryTest, ObjectFormReadsKeysFromText) {
    // Member names are parsed into the key type: "10" becomes 10 and "7" becomes Mood::Scared. The
    // JSON library sorts members as text, "10" before "3", so the checks look up by key and not by
    // order.
    auto numbers = ReadTable<int, std::string>({{"3", "three"}, {"10", "ten"}});
    EXPECT_EQ(*numbers.Find(3), "three");
    EXPECT_EQ(*numbers.Find(10), "ten");
    auto moods = ReadTable<Mood, int>({{"7", 1}});
    EXPECT_EQ(*moods.Find(Mood::Scared), 1);
}

TEST(SerializedDictionaryTest, MalformedTableLeavesTheFieldAsItWas) {
    // Starts with an entry, which ReadTable could not do, to show that a failed read does not
    // clear it. A bare number and a `keys` that is no list each add one warning to the shared
    // context.
    SerializedDictionary<std::string, int> table{{"kept", 1}};
    engine::ReadContext context;
    testing_support::LogCapture log;
    engine::FieldCodec<SerializedDictionary<std::string, int>>::Read(nlohmann::json(5), table, context);
    engine::FieldCodec<SerializedDictionary<std::string, int>>::Read({{"keys", 1}, {"values", {1}}}, table,
                                                                     context);
    EXPECT_EQ(context.warnings, 2);
    EXPECT_EQ(Pairs(table), (std::vector<std::pair<std::string, int>>{{"kept", 1}}));
}

// A configuration asset holding a table, as designers write it.
class MoodTableConfig : public engine::ScriptableObject {
public:
    SerializedDictionary<Mood, std::string> clips;
};
// Constructed before main runs, so the type is known when the asset is loaded. The name must match
// the "type" text in the JSON, and the field name its member.
const engine::TypeRegistration<MoodTableConfig> moodTableRegistration("MoodTableConfig", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
    t.Field("clips", &MoodTableConfig::clips);
});

TEST(SerializedDictionaryTest, ConfigurationAssetsHoldTables) {
    testing_support::EngineFixture fixture;
    fixture.assets.Write(
        "config/Moods.json",
        R"({"type": "MoodTableConfig", "clips": {"keys": [1, 0, 1], "values": ["yell", "idle", "growl"]}})");
    fixture.assets.Write("config/Darts.json",
                         R"({"type": "MinigameConfig", "id": "darts", "rechargeSecond": 60})");
    fixture.Start();

    // Assets are asked for by file name, without the config folder or the extension.
    const MoodTableConfig* moods = fixture.engine->assets().Load<MoodTableConfig>("Moods");
    ASSERT_TRUE(moods);
    EXPECT_EQ(Pairs(moods->clips),
              (std::vector<std::pair<Mood, std::string>>{{Mood::Angry, "growl"}, {Mood::Calm, "idle"}}));

    const MinigameConfig* darts = fixture.engine->assets().Load<MinigameConfig>("Darts");
    ASSERT_TRUE(darts);
    EXPECT_EQ(darts->id, "darts");
    // The file gives no defaultTurn, so the class's own 5 remains, while rechargeSecond comes from
    // the file.
    EXPECT_EQ(darts->defaultTurn, 5);
    EXPECT_EQ(darts->rechargeSecond, 60);
    EXPECT_FALSE(darts->isLimitedPlay);
}

}  // namespace
