/*
 * Checks sliders, toggles, dropdowns, event triggers and images, each test on a fresh canvas.
 * Values are changed either by direct calls or by pointer input followed by an engine step.
 * Listeners note what they were told, so a test can compare the stored value with the
 * notifications sent. They capture the test's local variables by reference, so their events must
 * not be raised after the test body has returned.
 */
#include "UITestSupport.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

class Widgets : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas("Root");
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(Widgets, SliderClampsRoundsAndReportsOnlyChanges) {
    struct Case {
        float min, max;
        bool whole;
        float set;
        float expected;
    };
    // Out of range values stop at the nearer end: 2 in 0..1 becomes 1. With whole numbers a half
    // goes to the even neighbour, so 2.5 becomes 2. A range without width, 5..5, leaves only 5.
    const Case cases[] = {{0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2.0f, 1.0f}, {0, 1, false, -1.0f, 0.0f},
                          {0, 10, true, 3.4f, 3.0f},   {0, 10, true, 3.6f, 4.0f}, {0, 10, true, 2.5f, 2.0f},
                          {5, 5, false, 9.0f, 5.0f},   {2, 8, true, 100.0f, 8.0f}};
    for (const Case& c : cases) {
        auto* slider = MakeElement<engine::Slider>("Slider", canvas, 0, 0, 200, 20);
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        std::vector<float> told;
        // Added after the range is set, so changes to the value made by the range setters are not
        // counted.
        slider->onValueChanged.AddListener([&](float v) { told.push_back(v); });
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
        slider->SetValue(c.set);  // same value again: no word
        // At most one, not exactly one: if the limited value equals the one already held, the
        // first call tells nothing either.
        EXPECT_LE(told.size(), 1u);
        // The next case puts its slider in the same place, so this one is removed first.
        engine::Object::DestroyImmediate(slider->gameObject());
    }
}

TEST_F(Widgets, NarrowingTheRangePullsTheValueInAndTellsSo) {
    auto* slider = MakeElement<engine::Slider>("Slider", canvas, 0, 0, 200, 20);
    slider->SetMaxValue(10);
    slider->SetValue(8);
    // Starts outside the slider's range, so a missing notification shows.
    float told = -1;
    slider->onValueChanged.AddListener([&](float v) { told = v; });
    // The value 8 no longer fits into 0..5 and is pulled down to 5, which is the full length of
    // the new range.
    slider->SetMaxValue(5);
    EXPECT_EQ(slider->value(), 5.0f);
    EXPECT_EQ(told, 5.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
}

TEST_F(Widgets, SliderFollowsThePointerAlongItsLength) {
    auto* slider =
        MakeElement("Volume", canvas, 100, 100, 200, 40)->gameObject()->AddComponent<engine::Slider>();
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // The slider runs from x 100 to 300, so 150 is (150 - 100) / 200 = 0.25 of the way.
    input().TouchDown(0, {150, 120});
    engine->Step(1.0 / 60.0);
    EXPECT_EQ(slider->value(), 2.0f);  // a quarter of the way, rounded from 2.5 to even
    // The finger is still down from before. It is now (280 - 100) / 200 = 0.9 of the way along,
    // which gives 9 of 10.
    input().TouchMove(0, {280, 120});
    engine->Step(1.0 / 60.0);
    EXPECT_EQ(slider->value(), 9.0f);
}

TEST_F(Widgets, ToggleFlipsOnClickOnlyWhileInteractable) {
    auto* toggle = MakeElement("Sound", canvas, 0, 0, 100, 100)->gameObject()->AddComponent<engine::Toggle>();
    std::vector<bool> told;
    toggle->onValueChanged.AddListener([&](bool on) { told.push_back(on); });
    // A new toggle is on, so the first click turns it off and tells false.
    Click({50, 50});
    EXPECT_FALSE(toggle->isOn());
    toggle->interactable = false;
    Click({50, 50});
    EXPECT_FALSE(toggle->isOn());
    // This changes the state silently. Together with the ignored second click it leaves the first
    // click's entry as the only one.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(told, (std::vector<bool>{false}));
}

TEST_F(Widgets, DropdownOpensOnClickAndChoosingAnOptionSetsTheCaption) {
    auto* dropdown = MakeElement<engine::Dropdown>("Panels", canvas, 0, 0, 300, 60);
    auto* caption = MakeElement<engine::Text>("Caption", dropdown, 0, 0, 300, 60);
    // Linked before the options are added, so that adding them can fill the caption with the first
    // one.
    dropdown->captionText = caption;
    dropdown->AddOptions({"DemoPopup", "DemoBottomPopup", "DemoSidePopup"});
    EXPECT_EQ(caption->text, "DemoPopup");
    int told = -1;
    dropdown->onValueChanged.AddListener([&](int v) { told = v; });
    dropdown->SelectOption(2);  // closed: a row cannot be tapped
    EXPECT_EQ(dropdown->value(), 0);
    // The caption covers the whole dropdown as its child, and a click there still opens the
    // dropdown.
    Click({10, 10});
    EXPECT_TRUE(dropdown->isExpanded());
    dropdown->SelectOption(2);
    // Choosing a row closes the list as well as setting the value.
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(told, 2);
    EXPECT_EQ(caption->text, "DemoSidePopup");
    // Three options have indices 0 to 2, so 99 ends at the last one.
    dropdown->SetValue(99);
    EXPECT_EQ(dropdown->value(), 2);
    // With no options left there is nothing to show, and the caption is emptied too.
    dropdown->ClearOptions();
    EXPECT_EQ(caption->text, "");
}

TEST_F(Widgets, EventTriggerEntriesCanBeRebound) {
    auto* image = MakeElement("Claw", canvas, 0, 0, 100, 100);
    auto* trigger = image->gameObject()->AddComponent<engine::EventTrigger>();
    std::vector<std::string> seen;
    trigger->AddListener(engine::EventTriggerType::PointerDown,
                         [&](engine::PointerEventData*) { seen.push_back("down"); });
    trigger->AddListener(engine::EventTriggerType::PointerUp,
                         [&](engine::PointerEventData*) { seen.push_back("up"); });
    trigger->AddListener(engine::EventTriggerType::PointerExit,
                         [&](engine::PointerEventData*) { seen.push_back("exit"); });
    input().TouchDown(0, {50, 50});
    engine->Step(1.0 / 60.0);
    input().TouchUp(0);
    engine->Step(1.0 / 60.0);
    // Lifting a finger also takes the pointer off the object, so an exit follows the up.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "exit"}));
    // Drops only the entries of this one type, so the listener added next replaces the old one
    // instead of joining it.
    trigger->RemoveEntries(engine::EventTriggerType::PointerDown);
    trigger->AddListener(engine::EventTriggerType::PointerDown,
                         [&](engine::PointerEventData*) { seen.push_back("down2"); });
    // Forgets the first touch, so the next check sees the second one alone.
    seen.clear();
    input().TouchDown(0, {50, 50});
    engine->Step(1.0 / 60.0);
    // The finger is still down, so neither up nor exit has come.
    EXPECT_EQ(seen, (std::vector<std::string>{"down2"}));
}

TEST_F(Widgets, ImageFillAmountStaysInRange) {
    auto* image = MakeElement("Fill", canvas, 0, 0, 10, 10);
    // The fill amount is a share between 0 and 1, and values beyond either end are held there.
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-0.5f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
}

TEST_F(Widgets, NativeSizeComesFromTheSpriteCatalogue) {
    testing_support::LogCapture log;
    auto* image = MakeElement("Icon", canvas, 0, 0, 10, 10);
    image->sprite = "coin";
    // Without a known size the call leaves the rectangle at 10 by 10 and writes to the log.
    image->SetNativeSize();
    EXPECT_TRUE(log.Contains("size of sprite \"coin\" is not known"));
    EXPECT_EQ(image->rectTransform()->size(), engine::Vector2(10, 10));
    engine::SpriteCatalog::Current().Register("coin", {64, 48});
    // The failed attempt is not remembered: once the size is registered, the same call applies it.
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->size(), engine::Vector2(64, 48));
}

}  // namespace
