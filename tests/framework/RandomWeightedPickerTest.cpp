/*
 * Checks a picker that draws one item at random from a weighted table. Draws must follow the
 * weights, and the same seed must replay the same sequence. A table that cannot be drawn from
 * leaves the picker invalid, with an error text that is also logged, and every draw then comes
 * back empty.
 */
#include <gtest/gtest.h>

#include "framework/random/RandomWeightedPicker.h"
#include "support/EngineTestSupport.h"

namespace {

struct Prize : IWeighted {
    std::string name;
    float weight = 1.0f;
    Prize(std::string n, float w) : name(std::move(n)), weight(w) {}
    float Weight() const override { return weight; }
};

TEST(RandomWeightedPicker, DrawsInProportionToWeightAndRepeatsForASeed) {
    const std::vector<Prize> prizes = {{"small", 1.0f}, {"big", 3.0f}};
    RandomWeightedPicker<Prize> picker(prizes);
    picker.ResetRandomGenerator(42);
    int small = 0;
    std::vector<std::string> first;
    for (int i = 0; i < 4000; ++i) {
        const std::string name = picker.PickAnItem()->name;
        small += name == "small";
        if (i < 20) first.push_back(name);
    }
    // Weight 1 out of a total of 4 gives an expected share of 0.25. Over 4000 draws one standard
    // deviation is about 0.007, so the margin of 0.03 is more than four deviations wide.
    EXPECT_NEAR(small / 4000.0, 0.25, 0.03);
    picker.ResetRandomGenerator(42);
    for (const std::string& expected : first)
        EXPECT_EQ(picker.PickAnItem()->name, expected);
}

TEST(RandomWeightedPicker, EdgeTables) {
    testing_support::LogCapture log;
    RandomWeightedPicker<Prize> single({{"only", 2.0f}});
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(single.PickAnItem()->name, "only");

    // Passing false lets a zero weight into the table, but such an item must still not be drawn.
    RandomWeightedPicker<Prize> unchecked({{"zero", 0.0f}, {"two", 2.0f}}, false);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(unchecked.PickAnItem()->name, "two");

    struct Case {
        std::vector<Prize> items;
        bool check;
        std::string error;
    };
    // The last row shows that passing false does not lift the need for one positive weight.
    const Case invalid[] = {
        {{}, true, "items cannot be empty"},
        {{{"a", 1.0f}, {"b", 0.0f}}, true, "There exists some items with a non positive weight"},
        {{{"a", 0.0f}}, false, "no item has a positive weight"}};
    for (const Case& c : invalid) {
        RandomWeightedPicker<Prize> picker(c.items, c.check);
        EXPECT_FALSE(picker.valid());
        EXPECT_EQ(picker.error(), c.error);
        EXPECT_FALSE(picker.PickAnItem().has_value());  // the caller skips the draw
        EXPECT_TRUE(log.Contains(c.error));
    }
}

TEST(RandomWeightedPicker, PointersToWeightedItemsWork) {
    Prize a("a", 1.0f), b("b", 0.0f);
    // The zero-weight pointer stands first, so a draw that simply took the front item would fail.
    std::vector<const Prize*> items = {&b, &a};
    RandomWeightedPicker<const Prize*> picker(items, false);
    EXPECT_EQ(*picker.PickAnItem(), &a);
}

}  // namespace
