/*
 * Checks which elements a screen point hits and in what order, by asking the event system directly
 * without any press. Hits come back front to back, so the expected lists read as the reverse of
 * drawing order. The tests vary the sibling order, the canvas sort order and the switches that
 * take an element, a group or a whole canvas out of the result.
 */
#include "UITestSupport.h"
#include "engine/core/LayerMask.h"
#include "engine/ui/CanvasGroup.h"

using engine::GameObject;
using engine::Image;

namespace {

class Raycast : public ui_test::UIFixture {
protected:
    // Keeps the order in which the hits are returned, since that order is what most tests check.
    // The flag asks for the Ignore Raycast layer to be left out.
    std::vector<std::string> Names(engine::Vector2 p, bool skipIgnore = false) {
        std::vector<std::string> out;
        for (const auto& r : events().RaycastAll(p, skipIgnore))
            out.push_back(r.gameObject->name());
        return out;
    }
};

TEST_F(Raycast, LaterSiblingsAndChildrenComeFirst) {
    engine::Canvas* canvas = MakeCanvas("Root");
    Image* back = MakeElement("Back", canvas, 0, 0, 500, 500);
    MakeElement("BackChild", back, 0, 0, 100, 100);
    MakeElement("Front", canvas, 0, 0, 500, 500);
    // Drawing goes parent, its children, then the next sibling: Back, BackChild, Front. The hits
    // are that list reversed.
    EXPECT_EQ(Names({50, 50}), (ui_test::Lines{"Front", "BackChild", "Back"}));
    // The move takes the child along, so BackChild also passes in front of Front.
    back->transform()->SetAsLastSibling();
    EXPECT_EQ(Names({50, 50}), (ui_test::Lines{"BackChild", "Back", "Front"}));
    EXPECT_TRUE(Names({600, 50}).empty());
}

TEST_F(Raycast, HigherSortOrderCanvasIsOnTop) {
    struct Case {
        int first;
        int second;
        ui_test::Lines expected;
    };
    const Case cases[] = {{0, 5, {"InSecond", "InFirst"}},
                          {5, 0, {"InFirst", "InSecond"}},
                          // Equal orders: the canvas made later is drawn later.
                          {3, 3, {"InSecond", "InFirst"}}};
    for (const Case& c : cases) {
        engine::Canvas* first = MakeCanvas("First", c.first);
        engine::Canvas* second = MakeCanvas("Second", c.second);
        GameObject* a = MakeElement("InFirst", first, 0, 0, 100, 100)->gameObject();
        GameObject* b = MakeElement("InSecond", second, 0, 0, 100, 100)->gameObject();
        EXPECT_EQ(Names({10, 10}), c.expected) << c.first << " vs " << c.second;
        // Both canvases must go before the next case, or their elements would be hit there as
        // well.
        engine::Object::DestroyImmediate(first->gameObject());
        engine::Object::DestroyImmediate(second->gameObject());
        (void)a;
        (void)b;
    }
}

TEST_F(Raycast, SkipsWhatCannotBeHit) {
    engine::Canvas* canvas = MakeCanvas("Root");
    MakeElement("Target", canvas, 0, 0, 100, 100);
    Image* notTarget = MakeElement("NotTarget", canvas, 0, 0, 100, 100);
    notTarget->raycastTarget = false;
    Image* disabled = MakeElement("Disabled", canvas, 0, 0, 100, 100);
    disabled->SetEnabled(false);
    Image* passThrough = MakeElement("PassThrough", canvas, 0, 0, 100, 100);
    passThrough->gameObject()->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    Image* ignored = MakeElement("Ignored", canvas, 0, 0, 100, 100);
    ignored->gameObject()->SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
    // The elements share one square, so each missing name is due to its own switch. The layer by
    // itself does not hide Ignored: it drops out only when the caller asks for that, as in the
    // next line.
    EXPECT_EQ(Names({10, 10}), (ui_test::Lines{"Ignored", "Target"}));
    EXPECT_EQ(Names({10, 10}, true), (ui_test::Lines{"Target"}));
}

TEST_F(Raycast, CanvasGroupsCombineUntilOneIgnoresItsParents) {
    engine::Canvas* canvas = MakeCanvas("Root");
    Image* panel = MakeElement("Panel", canvas, 0, 0, 100, 100);
    auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
    // This takes out the panel and also Inner, which has no group of its own and inherits both the
    // blocking and the alpha.
    group->blocksRaycasts = false;
    group->alpha = 0.5f;
    Image* inner = MakeElement("Inner", panel, 0, 0, 100, 100);
    Image* island = MakeElement("Island", panel, 0, 0, 100, 100);
    auto* own = island->gameObject()->AddComponent<engine::CanvasGroup>();
    // Island stops looking upwards at its own group, so it can be hit again and its alpha is 1,
    // not 0.5.
    own->ignoreParentGroups = true;
    EXPECT_EQ(Names({10, 10}), (ui_test::Lines{"Island"}));
    EXPECT_FLOAT_EQ(inner->effectiveAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(island->effectiveAlpha(), 1.0f);
    group->SetEnabled(false);  // a switched-off group has no say
    EXPECT_EQ(Names({10, 10}), (ui_test::Lines{"Island", "Inner", "Panel"}));
}

TEST_F(Raycast, DisabledCanvasAndWorldSpaceCanvasAreNotHit) {
    engine::Canvas* off = MakeCanvas("Off");
    MakeElement("InOff", off, 0, 0, 100, 100);
    off->SetEnabled(false);
    engine::Canvas* world = MakeCanvas("World");
    // The canvas itself stays enabled, so its element is missed because of the render mode alone.
    world->renderMode = engine::Canvas::RenderMode::WorldSpace;
    MakeElement("InWorld", world, 0, 0, 100, 100);
    EXPECT_TRUE(Names({10, 10}).empty());
}

}  // namespace
