/*
 * Exercises the Vok helpers: shuffling, text parsing, manual timers, random draws, currency
 * symbols and small scene utilities. Plain tests call the static functions directly, while the
 * VokTimers and VokScene fixtures start a test engine first, because their helpers depend on frame
 * time or live objects. Tests that draw random values call Vok::SetSeed first, so a run gives the
 * same numbers each time and the statistical limits cannot fail by chance on one run and pass on
 * the next.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Random.h"
#include "engine/ui/Text.h"
#include "framework/utils/Vok.h"
#include "support/EngineTestSupport.h"

namespace {

enum class Mood { Calm = 0, Angry = 1, Scared = 2 };
// Pairs each name with its enum number, so the parser tests can turn text such as "Angry" into
// Mood::Angry. Keep the numbers in step with the enum above.
const engine::EnumRegistration<Mood> moodNames({{"Calm", 0}, {"Angry", 1}, {"Scared", 2}});

TEST(VokShuffle, EmptyAndSingleListsStayAsTheyAre) {
    Vok::SetSeed(1);
    std::vector<int> empty;
    Vok::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<std::string> one = {"only"};
    Vok::Shuffle(one);
    EXPECT_EQ(one, std::vector<std::string>{"only"});
}

TEST(VokShuffle, TwoElementsSwapAboutHalfTheTime) {
    Vok::SetSeed(2024);
    int swapped = 0;
    const int runs = 4000;
    for (int i = 0; i < runs; ++i) {
        std::vector<int> pair = {1, 2};
        Vok::Shuffle(pair);
        ASSERT_TRUE((pair == std::vector<int>{1, 2}) || (pair == std::vector<int>{2, 1}));
        swapped += pair[0] == 2;
    }
    // A fair shuffle swaps about 2000 of 4000 pairs with a standard deviation near 32, so 150
    // leaves more than four deviations of room yet still catches a clear bias.
    EXPECT_NEAR(swapped, runs / 2, 150);
}

TEST(VokShuffle, EveryOrderOfThreeIsAsLikely) {
    Vok::SetSeed(7);
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        std::array<int, 3> items = {1, 2, 3};
        Vok::Shuffle(items);
        // The shuffled array is copied into a vector that serves as the map key, one counter per
        // order seen.
        ++orders[{items.begin(), items.end()}];
    }
    // Checked before the loop, because an order that never came up has no entry and the loop would
    // pass over it. Three items have 3 * 2 * 1 = 6 orders, hence about 1000 hits each.
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders)
        EXPECT_NEAR(count, 1000, 130);
}

TEST(VokShuffle, ASeedRepeatsTheWholeStreamAndLeavesTheEngineSourceAlone) {
    auto run = [] {
        std::vector<std::vector<int>> results;
        for (int i = 0; i < 5; ++i) {
            std::vector<int> items = {1, 2, 3, 4, 5, 6, 7, 8};
            Vok::Shuffle(items);
            results.push_back(items);
        }
        return results;
    };
    engine::Random::InitState(99);
    // Snapshot of the engine's own random state. The shuffles in between must draw from Vok's
    // source only, or gameplay that uses engine::Random would change with each shuffle.
    const engine::Random::State before = engine::Random::state();
    Vok::SetSeed(5);
    const auto first = run();
    EXPECT_EQ(engine::Random::state(), before);
    Vok::SetSeed(5);
    EXPECT_EQ(run(), first);
    Vok::SetSeed(6);
    // Five shuffles of eight items make an accidental match between two seeds practically
    // impossible.
    EXPECT_NE(run(), first);
}

TEST(VokParsers, SplitAtAnySeparatorAndSkipWhatDoesNotParse) {
    // Comma, semicolon and slash all split by default. The "x" and the empty piece between the two
    // commas are dropped without ending the parse.
    EXPECT_EQ(Vok::StringToNumberList("1,2;x/3,,4"), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Vok::StringToNumberList(""), std::vector<int>{});
    // Blanks around a number are accepted. 99999999999 does not fit a 32-bit int and is left out
    // rather than clamped; the long list below keeps it.
    EXPECT_EQ(Vok::StringToNumberList(" 7 ;-2;99999999999"), (std::vector<int>{7, -2}));
    EXPECT_EQ(Vok::StringToLongList("99999999999/1"), (std::vector<std::int64_t>{99999999999, 1}));
    EXPECT_EQ(Vok::StringToFloatList("1.5;abc;-2"), (std::vector<float>{1.5f, -2.0f}));
    // Fractions are cut toward zero, so 1.9 gives 1 and -2.7 gives -2, while 1e20 is beyond int
    // and is skipped.
    EXPECT_EQ(Vok::StringFloatToNumberList("1.9,-2.7;1e20"), (std::vector<int>{1, -2}));
    // A given separator replaces the default set: the pieces are "1;2" and "3", and the first is
    // not a whole number.
    EXPECT_EQ(Vok::StringToNumberList("1;2,3", ','), (std::vector<int>{3}));
    EXPECT_EQ(Vok::StringToListInt("4|5||6", '|'), (std::vector<int>{4, 5, 6}));
    // Names match by exact case, so "calm" is dropped just like the unknown "Bored".
    EXPECT_EQ(Vok::StringToEnumList<Mood>("Angry,calm;Scared/Bored"),
              (std::vector<Mood>{Mood::Angry, Mood::Scared}));
    EXPECT_EQ(Vok::ParseEnum<Mood>("Scared"), Mood::Scared);
    EXPECT_EQ(Vok::ParseEnum<Mood>("Bored"), std::nullopt);
}

class VokTimers : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        Start();
        Frames(1, 0.0);
        // Leaves a frame step of 0.1 s in place. The timer tests run no further frames, so each
        // timer call moves by that same tenth.
        Frames(1, 0.1);
    }
};

TEST_F(VokTimers, ManualCountdownStepsByATenthThenStops) {
    float value = 0.25f;
    EXPECT_EQ(Vok::ManualCountdown(value, 1.0f), 0);
    EXPECT_EQ(Vok::ManualCountdown(value, 1.0f), 0);
    // 0.25 goes to about 0.15, 0.05 and then below zero, so the third call reports the end. The
    // value is then parked at StopValue and later calls answer -1, which makes the end show up
    // exactly once.
    EXPECT_EQ(Vok::ManualCountdown(value, 1.0f), 1);
    EXPECT_EQ(value, Vok::StopValue);
    EXPECT_EQ(Vok::ManualCountdown(value, 1.0f), -1);
    EXPECT_EQ(Vok::ManualCountdown(value, 0.0f), -1);

    float byFrame = 0.15f;
    EXPECT_EQ(Vok::ManualCountdown(byFrame, 0.0f), 0);
    EXPECT_EQ(Vok::ManualCountdown(byFrame, 0.0f), 1);
}

TEST_F(VokTimers, ManualInvokeCountsUpToItsTime) {
    float value = 0.0f;
    EXPECT_EQ(Vok::ManualInvoke(value, 0.25f), 0);
    EXPECT_EQ(Vok::ManualInvoke(value, 0.25f), 0);
    // Counts 0.1, 0.2, 0.3 and passes 0.25 on the third call.
    EXPECT_EQ(Vok::ManualInvoke(value, 0.25f), 1);
    EXPECT_EQ(value, Vok::StopValue);
    EXPECT_EQ(Vok::ManualInvoke(value, 0.25f), -1);
    float unused = 0.0f;
    // A negative time fires at once and leaves the counter alone instead of parking it at
    // StopValue.
    EXPECT_EQ(Vok::ManualInvoke(unused, -1.0f), 1);
    EXPECT_EQ(unused, 0.0f);
}

TEST(VokRandom, DrawsAvoidTheExcludedValueAndNeverHang) {
    Vok::SetSeed(3);
    for (int i = 0; i < 200; ++i) {
        // The upper bound is exclusive: 0 to 3 without 1 leaves 0 and 2.
        const int v = Vok::PefectRandom(0, 3, 1);
        EXPECT_TRUE(v == 0 || v == 2) << v;
        EXPECT_EQ(Vok::RandomExcept(4, 6, 4), 5);
    }
    // The only value in range is the excluded one, so it is returned anyway; redrawing until it
    // differs would loop forever.
    EXPECT_EQ(Vok::PefectRandom(5, 6, 5), 5);
    EXPECT_EQ(Vok::PefectRandom(5, 5, 5), 5);
    EXPECT_EQ(Vok::PefectRandom(5, 6, 9), 5);
}

TEST(VokRandom, ListsAndStrings) {
    Vok::SetSeed(4);
    const std::vector<int> weights = Vok::MakeRandomListWithSum(5, 100);
    ASSERT_EQ(weights.size(), 5u);
    int total = 0;
    for (int w : weights) {
        EXPECT_GE(w, 1);
        total += w;
    }
    // The total may fall short by up to one per weight, but must not exceed the requested sum.
    EXPECT_LE(total, 100);
    EXPECT_GE(total, 95);
    // The average is 40 / 4 = 10 and the spread 3, giving 7 up to but not including 13.
    for (int v : Vok::MakeRandomListWithSum2(4, 40, 3)) {
        EXPECT_GE(v, 7);
        EXPECT_LT(v, 13);
    }
    // A negative spread is replaced by half the average, here 5, so values run from 5 to 14.
    for (int v : Vok::MakeRandomListWithSum2(4, 40, -1)) {
        EXPECT_GE(v, 5);
        EXPECT_LT(v, 15);
    }
    EXPECT_TRUE(Vok::MakeRandomListWithSum2(0, 40, 3).empty());
    const std::string code = Vok::RandomString(12);
    EXPECT_EQ(code.size(), 12u);
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
    EXPECT_TRUE(Vok::isContain(std::vector<int>{1, 5, 9}, 5));
    EXPECT_FALSE(Vok::isContain(std::vector<int>{}, 5));

    const Vok::ValueObject fixed(2.5f);
    EXPECT_EQ(fixed.GetValue(), 2.5f);
    const Vok::ValueIntObject range(1, 3);
    for (int i = 0; i < 50; ++i) {
        const int v = range.GetValue();
        EXPECT_TRUE(v == 1 || v == 2);
    }
    const Mood mood = Vok::RandomEnumValue<Mood>();
    EXPECT_TRUE(mood == Mood::Calm || mood == Mood::Angry || mood == Mood::Scared);
}

TEST(VokMisc, CurrencySymbolsAndPoints) {
    testing_support::LogCapture log;
    std::string symbol;
    EXPECT_TRUE(Vok::TryGetCurrencySymbol("EUR", symbol));
    EXPECT_EQ(symbol, "€");
    EXPECT_TRUE(log.Contains("EUR goto €"));
    EXPECT_TRUE(Vok::TryGetCurrencySymbol("VND", symbol));
    EXPECT_EQ(symbol, "₫");
    EXPECT_FALSE(Vok::TryGetCurrencySymbol("XXX", symbol));
    // A failed lookup empties the output, so the earlier "₫" cannot be mistaken for the answer.
    EXPECT_EQ(symbol, "");
    // Centre (1, 1), radius 2 and angle 0 give (1 + 2, 1).
    const engine::Vector2 p = Vok::GetCirclePoints({1, 1}, 2, 0);
    EXPECT_EQ(p, engine::Vector2(3, 1));
    EXPECT_EQ(Vok::GetVector3WithoutZ({1, 2, 3}), engine::Vector3(1, 2, 0));
    EXPECT_EQ(Vok::GetVector3From2({1, 2}), engine::Vector3(1, 2, 0));
}

class VokScene : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override { Start(); }
};

TEST_F(VokScene, TweenedTextStepsThroughTheListAndAnEmptyListDoesNothing) {
    auto* text = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    text->text = "start";
    EXPECT_FALSE(Vok::TweenUI(*text, {}, 1.0f).IsActive());
    Frames(3);
    EXPECT_EQ(text->text, "start");
    Vok::TweenUI(*text, {"a", "b", "c"}, 0.3f);
    // Forty frames at 60 per second are about 0.67 s, well past the 0.3 s the tween needs.
    Frames(40);
    EXPECT_EQ(text->text, "c");
}

TEST_F(VokScene, GoneOrInactiveEntriesAreRemoved) {
    engine::GameObject* kept = engine::GameObject::Create("kept");
    engine::GameObject* hidden = engine::GameObject::Create("hidden");
    engine::GameObject* gone = engine::GameObject::Create("gone");
    hidden->SetActive(false);
    std::vector<engine::Handle<engine::Transform>> things = {kept->transform(), hidden->transform(),
                                                             gone->transform(), nullptr};
    // Destroyed after its handle was stored, so the list holds a stale entry beside the inactive
    // and the null one.
    engine::Object::DestroyImmediate(gone);
    Vok::RemoveUnuseableObjects(things);
    ASSERT_EQ(things.size(), 1u);
    EXPECT_EQ(things[0]->gameObject(), kept);
}

}  // namespace
