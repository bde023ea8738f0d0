/*
 * Tests the collection, random, enum, bit flag and name list helpers. Random tests seed the shared
 * generator or pass their own, and otherwise check only properties that hold for any draw, such as
 * range, distinctness or membership. Most tests are plain calls; those for the name list need the
 * engine, because the helpers look the list up among its assets.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Random.h"
#include "framework/utils/NamesList.h"
#include "framework/utils/StringExtensions.h"
#include "framework/utils/Utils.h"
#include "support/EngineTestSupport.h"

namespace {

// The values have gaps, so a name must map to its registered value and not to its position in the
// list.
enum class Fruit { None = 0, Apple = 3, Pear = 7 };
// Has no member with value 0, so the fallback for an unknown name is a value that names nothing.
enum class Tool { Hammer = 1, Saw = 2 };
// Registers the names that the text conversions below look up, as C++ itself keeps no enum names
// at run time. At namespace scope this happens before the tests run.
const engine::EnumRegistration<Fruit> fruitNames({{"None", 0}, {"Apple", 3}, {"Pear", 7}});
const engine::EnumRegistration<Tool> toolNames({{"Hammer", 1}, {"Saw", 2}});

TEST(UtilsLists, EmptyInputsGiveTheDefaultValueWithoutReading) {
    engine::Random::InitState(1);
    const std::vector<int> none;
    const std::set<std::string> noSet;
    // An empty source gives the element type's default, 0 or empty text, and must not index into
    // the container.
    EXPECT_EQ(Utils::GetRandom(none), 0);
    EXPECT_EQ(Utils::GetRandom(noSet), "");
    EXPECT_EQ(Utils::GetRandom(none, [](int) { return true; }), 0);
    EXPECT_EQ(Utils::GetLast(none), 0);
    EXPECT_EQ(Utils::PickRandom(std::vector<int>{}), 0);
    EXPECT_EQ(Utils::PickRandom(std::vector<int>{}, nullptr), 0);
    // The null check has a pointer overload, so a missing list counts as empty.
    const std::vector<int>* missing = nullptr;
    EXPECT_TRUE(Utils::IsNullOrEmpty(missing));
    EXPECT_TRUE(Utils::IsNullOrEmpty(none));
    EXPECT_TRUE(Utils::CheckIsNullOrEmpty(std::map<int, int>{}));
}

TEST(UtilsLists, RandomPicksStayInsideAndReachEveryElement) {
    engine::Random::InitState(2);
    const std::vector<int> list = {10, 20, 30};
    const std::set<int> set = {1, 2, 3};
    std::set<int> seenList, seenSet;
    // With 200 draws from three elements, missing one by chance is practically impossible.
    for (int i = 0; i < 200; ++i) {
        seenList.insert(Utils::GetRandom(list));
        seenSet.insert(Utils::GetRandom(set));
    }
    EXPECT_EQ(seenList, (std::set<int>{10, 20, 30}));
    EXPECT_EQ(seenSet, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(Utils::GetLast(list), 30);
}

TEST(UtilsLists, PredicatePickIsUniformAmongMatches) {
    engine::Random::InitState(3);
    const std::vector<int> list = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(Utils::GetRandom(list, [](int v) { return v > 10; }), 0);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Utils::GetRandom(list, [](int v) { return v == 4; }), 4);
    std::map<int, int> counts;
    for (int i = 0; i < 3000; ++i)
        ++counts[Utils::GetRandom(list, [](int v) { return v % 2 == 0; })];
    // The even matches are 2, 4 and 6. A wrongly returned default of 0 is even as well and would
    // show up as a fourth key.
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [value, count] : counts) {
        EXPECT_EQ(value % 2, 0);
        // 3000 draws over three matches average 1000 each with a standard deviation near 26, so
        // 120 leaves ample room for chance but not for a biased pick.
        EXPECT_NEAR(count, 1000, 120) << value;
    }
}

TEST(UtilsLists, LazyPicksShuffleAnewOnEveryWalk) {
    engine::Random::InitState(4);
    const std::vector<int> source = {1, 2, 3, 4, 5, 6, 7, 8};
    // The sequence holds no fixed result: walking it shuffles again, so two loops over the same
    // object may give different pairs. Use ToList to keep one outcome.
    const ShuffledSequence<int> pairs = Utils::PickRandom(source, 2);
    std::set<std::vector<int>> walks;
    for (int i = 0; i < 10; ++i) {
        std::vector<int> walk;
        for (int v : pairs)
            walk.push_back(v);
        ASSERT_EQ(walk.size(), 2u);
        EXPECT_NE(walk[0], walk[1]);
        walks.insert(walk);
    }
    // There are 8 * 7 = 56 ordered pairs, so ten walks should not all agree.
    EXPECT_GT(walks.size(), 1u);
    std::vector<int> all = Utils::Shuffle(source).ToList();
    // Sorting undoes the shuffle and shows that no element was lost or repeated.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, source);
    // A count above the size is limited to the size, and a negative one gives nothing.
    EXPECT_EQ(Utils::PickRandom(source, 20).ToList().size(), source.size());
    EXPECT_TRUE(Utils::PickRandom(source, -1).ToList().empty());
}

TEST(UtilsLists, InPlaceShuffleRepeatsForAGeneratorSeed) {
    std::vector<int> a = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> b = a;
    // Two generators are needed because drawing advances a generator's state; sharing one would
    // give b a different order.
    engine::SeededRandom first(42), second(42);
    Utils::Shuffle(a, &first);
    Utils::Shuffle(b, &second);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    engine::SeededRandom third(42);
    // With the same seed the pick equals the first three of the full shuffle, so both must use the
    // generator's draws in the same way for those places.
    EXPECT_EQ(Utils::PickRandom(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, &third),
              (std::vector<int>{a[0], a[1], a[2]}));
    std::vector<int> one = {5};
    // A null generator is accepted, and a single element can only stay where it is.
    EXPECT_EQ(Utils::Shuffle(one, nullptr), (std::vector<int>{5}));
}

TEST(UtilsLists, ListChecks) {
    std::vector<int> list = {1, 2};
    // A value already in the list is refused and the list stays unchanged.
    EXPECT_FALSE(Utils::TryAdd(list, 2));
    EXPECT_TRUE(Utils::TryAdd(list, 3));
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Utils::Clone(list), list);
    int x = 0;
    const std::vector<int*> pointers = {&x, nullptr};
    EXPECT_TRUE(Utils::CheckHaveItemNull(pointers));
    EXPECT_FALSE(Utils::CheckHaveItemNull(std::vector<int*>{&x}));
    // For maps the mapped values are tested, not the keys.
    EXPECT_TRUE(Utils::CheckHaveItemNull(std::map<int, int*>{{1, &x}, {2, nullptr}}));
    EXPECT_FALSE(Utils::CheckHaveItemNull(std::map<int, int*>{{1, &x}}));
    EXPECT_TRUE(Utils::Compare(list, std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(Utils::Compare(list, std::vector<int>{1, 2}));
    EXPECT_FALSE(Utils::Compare(list, std::vector<int>{1, 2, 4}));
    // The result is the smaller of the list size and the requested count.
    EXPECT_EQ(Utils::GetMaxElementCount(list, 2), 2);
    EXPECT_EQ(Utils::GetMaxElementCount(list, 10), 3);
}

TEST(UtilsLists, EnumNamesParseIgnoringCaseAndFallBackSafely) {
    EXPECT_EQ(StringExtensions::ToEnum<Fruit>("apple"), Fruit::Apple);
    EXPECT_EQ(StringExtensions::ToEnum<Fruit>("PEAR"), Fruit::Pear);
    EXPECT_EQ(StringExtensions::ToEnum<Fruit>("Plum"), Fruit::None);
    EXPECT_EQ(StringExtensions::ToEnum<Fruit>(""), Fruit::None);
    EXPECT_TRUE(StringExtensions::IsEnum<Fruit>("Apple"));
    // "none" is refused although it spells the None member in lower case.
    EXPECT_FALSE(StringExtensions::IsEnum<Fruit>("none"));
    EXPECT_FALSE(StringExtensions::IsEnum<Fruit>("Plum"));

    // Created before the conversions so that the message about the unknown name is captured.
    testing_support::LogCapture log;
    EXPECT_EQ(StringExtensions::ToEnum<Tool>("saw"), Tool::Saw);
    EXPECT_EQ(StringExtensions::ToEnum<Tool>("Drill"), Tool{});
    EXPECT_TRUE(log.Contains("\"Drill\" names no member"));
    EXPECT_TRUE(StringExtensions::IsEnum<Tool>("Hammer"));
    EXPECT_FALSE(StringExtensions::IsEnum<Tool>("Drill"));
}

TEST(UtilsLists, FlagsAndLayerBitsWrapAroundTheirWidth) {
    // The layer number wraps at 32, so 33 tests bit 1.
    EXPECT_TRUE(Utils::CheckLayerInLayerMask(0b10, 33));
    EXPECT_TRUE(Utils::CheckLayerInLayerMask(0b10, 1));
    EXPECT_FALSE(Utils::CheckLayerInLayerMask(0b10, 2));
    EXPECT_TRUE(Utils::CheckLayerInLayerMask(-1, 31));
    EXPECT_EQ(Utils::RaiseFlag(0, 3), 8);
    // 35 wraps to bit 3, giving 8 just as above.
    EXPECT_EQ(Utils::RaiseFlag(0, 35), 8);
    // Bit 31 is the sign bit, so raising it alone gives the smallest int.
    EXPECT_EQ(Utils::RaiseFlag(0, 31), INT32_MIN);
    // 15 is 1111 in binary; clearing bit 1 leaves 1101, which is 13.
    EXPECT_EQ(Utils::DownFlag(15, 1), 13);
    EXPECT_TRUE(Utils::CheckFlag(8, 3));
    EXPECT_FALSE(Utils::CheckFlag(8, 2));
    EXPECT_EQ(Utils::RaiseFlagLong(0, 40), std::int64_t{1} << 40);
    // The 64-bit versions wrap at 64, so 66 is bit 2.
    EXPECT_EQ(Utils::RaiseFlagLong(0, 64 + 2), 4);
    // The shift binds tighter than the or, so bits 40 and 0 are set and only bit 0 remains.
    EXPECT_EQ(Utils::DownFlagLong(std::int64_t{1} << 40 | 1, 40), 1);
    EXPECT_TRUE(Utils::CheckFlagLong(std::int64_t{1} << 63, 63));
    for (int i = 0; i < 100; ++i) {
        const float p = Utils::GetRandomPercent();
        EXPECT_GE(p, 0.0f);
        EXPECT_LE(p, 100.0f);
    }
}

class UtilsNames : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override { Start(); }
    // Registers a list under the asset name "NameList" and hands its ownership to the engine.
    // Calling it again replaces the earlier list, which the rank test relies on.
    void GiveNames(std::vector<std::string> names) {
        auto list = std::make_unique<NamesList>();
        list->names = std::move(names);
        engine->assets().Add("NameList", std::move(list));
    }
};

TEST_F(UtilsNames, RankWrapsAroundTheListAndMissingNamesGiveEmptyText) {
    testing_support::LogCapture log;
    // No list exists yet, so both lookups must give empty text.
    EXPECT_EQ(Utils::GetNameByRank(3), "");
    EXPECT_EQ(Utils::GetRandomName(), "");
    GiveNames({"Ann", "Bo", "Cy"});
    EXPECT_EQ(Utils::GetNameByRank(0), "Ann");
    // Ranks wrap in both directions over the three names: 4 becomes 1 and -1 becomes 2.
    EXPECT_EQ(Utils::GetNameByRank(4), "Bo");
    EXPECT_EQ(Utils::GetNameByRank(-1), "Cy");
    // An empty list has no size to wrap by and must be caught first. Had the old list stayed, rank
    // 5 would give "Cy".
    GiveNames({});
    EXPECT_EQ(Utils::GetNameByRank(5), "");
}

TEST_F(UtilsNames, NamesComeFromTheDataAsset) {
    // The file must be written before the first lookup, which loads it on demand by its name.
    assets.Write("config/NameList.json", R"({"type": "NamesList", "names": ["Dee", "Eli"]})");
    EXPECT_EQ(Utils::GetNameByRank(1), "Eli");
}

TEST_F(UtilsNames, RandomNamesAreDistinctAndTooManyIsAnError) {
    GiveNames({"Ann", "Bo", "Cy", "Di"});
    const std::vector<std::string> three = Utils::GetRandomNames(3);
    EXPECT_EQ(std::set<std::string>(three.begin(), three.end()).size(), 3u);
    testing_support::LogCapture log;
    const std::vector<std::string> all = Utils::GetRandomNames(9);
    EXPECT_TRUE(log.Contains("Asking for more random names than there actually are!"));
    // Compared as sets because the order is random. Asking for 9 of 4 logs an error and still
    // returns all the names there are.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()),
              (std::set<std::string>{"Ann", "Bo", "Cy", "Di"}));
    EXPECT_TRUE(Utils::GetRandomNames(-2).empty());
}

}  // namespace
