/*
 * Drives the event system with simulated mouse and touch input and checks which object receives
 * which pointer events, and in what order. Input is queued first and takes effect when the engine
 * steps a frame, after which the tests read either the click counter or the lines gathered by the
 * logging components. The cases cover overlapping targets, bubbling to an ancestor, drags, canvas
 * groups and objects destroyed during a press.
 */
#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

using engine::GameObject;
using engine::Image;
using ui_test::Lines;
using ui_test::PointerLog;

namespace {

class PointerEvents : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas("Root");
    }
    // The log lines read as the object's name, a dot and the event, so names must differ within a
    // test for its expected list to be clear.
    PointerLog* Logged(const std::string& name, engine::Component* parent, float x, float y, float w,
                       float h) {
        return MakeElement(name, parent, x, y, w, h)->gameObject()->AddComponent<PointerLog>();
    }
    int clicks = 0;
    engine::Button* MakeButton(const std::string& name, float x, float y) {
        Image* image = MakeElement(name, canvas, x, y, 100, 100);
        auto* button = image->gameObject()->AddComponent<engine::Button>();
        // The listener captures the fixture, so clicks from several buttons would add up in the
        // one counter.
        button->onClick.AddListener([this] { ++clicks; });
        return button;
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(PointerEvents, PressReachesTheButtonUnderANonTargetOverlay) {
    MakeButton("Play", 100, 100);
    Image* veil = MakeElement("Veil", canvas, 0, 0, 1080, 1920);  // full-screen, see-through, not a target
    veil->color = engine::Color::clear();
    veil->raycastTarget = false;
    Click({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, ATransparentTargetOverlayTakesThePress) {
    MakeButton("Play", 100, 100);
    // Clear colour alone does not let a press through: the veil is still a raycast target, and it
    // is on top because it was made after the button.
    MakeElement("Veil", canvas, 0, 0, 1080, 1920)->color = engine::Color::clear();
    Click({150, 150});
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerEvents, OnlyTheTopmostOfOverlappingTargetsIsPressed) {
    Logged("Under", canvas, 0, 0, 200, 200);
    Logged("Over", canvas, 50, 50, 200, 200);
    // The point lies in both squares, 0 to 200 and 50 to 250. The later sibling wins, and the one
    // below does not even get an enter.
    Click({100, 100});
    EXPECT_EQ(TakeLog(), (Lines{"Over.enter", "Over.down", "Over.up", "Over.click"}));
}

TEST_F(PointerEvents, EventsBubbleToTheNearestHandlingAncestor) {
    PointerLog* row = Logged("Row", canvas, 0, 0, 300, 100);
    MakeElement("Icon", row, 10, 10, 50, 50);  // an image with no handler
    // The point hits Icon, which spans 10 to 60. Having no handler, it passes the events to its
    // parent Row, and they are logged under Row's name.
    Click({20, 20});
    EXPECT_EQ(TakeLog(), (Lines{"Row.enter", "Row.down", "Row.up", "Row.click"}));
}

TEST_F(PointerEvents, ClickNeedsTheReleaseOverThePressedObject) {
    Logged("A", canvas, 0, 0, 100, 100);
    Logged("B", canvas, 200, 0, 100, 100);
    input().PressPointer({50, 50});
    engine->Step(1.0 / 60.0);
    // The single jump of 200 pixels leaves A, enters B and passes the drag threshold, so exit,
    // enter, beginDrag and drag all fall in this one frame. Hover is settled before the drag
    // starts.
    input().MovePointer({250, 50});
    engine->Step(1.0 / 60.0);
    input().ReleasePointer();
    engine->Step(1.0 / 60.0);
    // A drags what it pressed; the up goes to A, and no one gets a click.
    EXPECT_EQ(TakeLog(), (Lines{"A.enter", "A.down", "A.exit", "B.enter", "A.beginDrag", "A.drag", "A.up",
                                "A.endDrag"}));
}

TEST_F(PointerEvents, DisabledCanvasGroupBlocksPresses) {
    engine::Button* button = MakeButton("Buy", 0, 0);
    auto* group = button->gameObject()->AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    Click({50, 50});
    EXPECT_EQ(clicks, 0);
    // The group is asked again at the next press, so the change works without rebuilding the
    // button.
    group->interactable = true;
    Click({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, GroupThatLetsRaycastsThroughPassesThePressBelow) {
    PointerLog* below = Logged("Below", canvas, 0, 0, 100, 100);
    Image* cover = MakeElement("Cover", canvas, 0, 0, 100, 100);
    // Cover gets a log of its own, so a press wrongly stopped here would show up as Cover lines
    // and not just as a missing Below.
    cover->gameObject()->AddComponent<PointerLog>();
    cover->gameObject()->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    Click({50, 50});
    EXPECT_EQ(TakeLog(), (Lines{"Below.enter", "Below.down", "Below.up", "Below.click"}));
    (void)below;
}

TEST_F(PointerEvents, DragStartsPastTheThresholdAndCancelsAnotherObjectsClick) {
    // The list is the item's parent. The button handles the press but not the drag, so the drag
    // goes up to the list while the press stays with the button.
    PointerLog* list = Logged("List", canvas, 0, 0, 400, 400);
    Image* item = MakeElement("Item", list, 0, 0, 100, 100);
    auto* button = item->gameObject()->AddComponent<engine::Button>();
    button->onClick.AddListener([this] { ++clicks; });
    input().TouchDown(3, {50, 50});
    engine->Step(1.0 / 60.0);
    input().TouchMove(3, {55, 50});  // under the 10 pixel threshold
    engine->Step(1.0 / 60.0);
    EXPECT_EQ(TakeLog(), (Lines{}));  // the button took enter and down itself
    // Now 30 pixels from the start, the drag begins. The finger is still inside the item, 0 to
    // 100, so it is the drag that costs the button its click, not a release elsewhere.
    input().TouchMove(3, {80, 50});
    engine->Step(1.0 / 60.0);
    input().TouchUp(3);
    engine->Step(1.0 / 60.0);
    EXPECT_EQ(TakeLog(), (Lines{"List.beginDrag", "List.drag", "List.endDrag"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerEvents, PointerOverUiIsKnownPerPointer) {
    Logged("Hud", canvas, 0, 0, 100, 100);
    input().TouchDown(0, {50, 50});
    input().TouchDown(1, {500, 500});
    engine->Step(1.0 / 60.0);
    EXPECT_TRUE(events().IsPointerOverGameObject(0));
    EXPECT_FALSE(events().IsPointerOverGameObject(1));
    // Without an id the query is true here although finger 1 is over nothing, since finger 0 is
    // over the Hud.
    EXPECT_TRUE(events().IsPointerOverGameObject());
    input().TouchUp(0);
    engine->Step(1.0 / 60.0);
    // A lifted touch stays listed as ended for one frame, so the second step is what lets the
    // pointer be forgotten.
    engine->Step(1.0 / 60.0);
    EXPECT_FALSE(events().IsPointerOverGameObject(0));
}

TEST_F(PointerEvents, PressOutsideTheScreenIsIgnored) {
    // The capture must exist before the step that applies the touch, or the warning would be
    // missed.
    testing_support::LogCapture log;
    PointerLog* edge = Logged("Edge", canvas, 0, 0, 100, 100);
    input().TouchDown(0, {-5, 50});
    engine->Step(1.0 / 60.0);
    EXPECT_TRUE(log.Contains("outside the screen"));
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(engine::Touchscreen::current()->touches().empty());
    (void)edge;
}

TEST_F(PointerEvents, DestroyingThePressedObjectMidPressIsHarmless) {
    PointerLog* doomed = Logged("Doomed", canvas, 0, 0, 100, 100);
    input().PressPointer({50, 50});
    engine->Step(1.0 / 60.0);
    // The press is still held when its target goes. The release must then find no receiver, so
    // neither up nor click follows the two lines logged earlier.
    engine::Object::DestroyImmediate(doomed->gameObject());
    input().ReleasePointer();
    engine->Step(1.0 / 60.0);
    EXPECT_EQ(TakeLog(), (Lines{"Doomed.enter", "Doomed.down"}));
}

}  // namespace
