/*
 * Checks where the layout components put their children and how large they make them. Most tests
 * build a small tree, set the options and force a rebuild, because positions are not up to date
 * until a rebuild has run. The label test steps a frame instead, and the scroll tests move the
 * content by position or by touch. World y grows upwards while the groups fill from the top, so
 * expected heights are counted down from the parent's upper edge.
 */
#include "UITestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

class Layout : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas("Root");
    }
    RectTransform* Child(engine::Component* parent, const std::string& name, float w, float h) {
        return MakeElement(name, parent, 0, 0, w, h)->rectTransform();
    }
    // Corner 1 is the upper left, the corner from which these groups start to fill.
    static Vector3 UpperLeft(const RectTransform* rt) { return rt->worldCorners()[1]; }
    engine::Canvas* canvas = nullptr;
};

TEST_F(Layout, HorizontalGroupPlacesChildrenWithPaddingAndSpacing) {
    auto* row = MakeElement("Row", canvas, 0, 0, 500, 100)
                    ->gameObject()
                    ->AddComponent<engine::HorizontalLayoutGroup>();
    row->padding = {10, 10, 5, 5};
    row->spacing = 20;
    // With control and forced expansion both off, the children keep their own sizes and the group
    // only moves them.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    RectTransform* a = Child(row, "A", 100, 50);
    RectTransform* b = Child(row, "B", 60, 30);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row->GetComponent<RectTransform>());
    // A starts after the left padding at 10 and below the top padding at 100 - 5 = 95. B follows
    // at 10 + 100 + 20 = 130.
    EXPECT_EQ(UpperLeft(a), Vector3(10, 95, 0));
    EXPECT_EQ(UpperLeft(b), Vector3(130, 95, 0));
    EXPECT_FLOAT_EQ(row->preferredWidth(), 10 + 100 + 20 + 60 + 10);
    // Across the row the tallest child counts, not the sum: 50 from A, with B's 30 ignored.
    EXPECT_FLOAT_EQ(row->preferredHeight(), 5 + 50 + 5);
}

TEST_F(Layout, VerticalGroupSharesSurplusByFlexibleSize) {
    auto* column = MakeElement("Column", canvas, 0, 0, 100, 400)
                       ->gameObject()
                       ->AddComponent<engine::VerticalLayoutGroup>();
    // Forced expansion would give Fixed a share of the spare height too. With it off, only the
    // flexible size decides who grows.
    column->childForceExpandHeight = false;
    RectTransform* fixed = Child(column, "Fixed", 10, 10);
    auto* fixedSize = fixed->gameObject()->AddComponent<engine::LayoutElement>();
    fixedSize->preferredHeightValue = 100;
    RectTransform* stretch = Child(column, "Stretch", 10, 10);
    stretch->gameObject()->AddComponent<engine::LayoutElement>()->flexibleHeightValue = 1;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*column->GetComponent<RectTransform>());
    EXPECT_EQ(fixed->size(), Vector2(100, 100));  // width: full, forced to expand
    // Fixed takes its preferred 100 of the 400, and the remaining 300 go to the one child with a
    // flexible height. Its top is therefore at 400 - 100 = 300.
    EXPECT_EQ(stretch->size(), Vector2(100, 300));
    EXPECT_EQ(UpperLeft(stretch), Vector3(0, 300, 0));
}

TEST_F(Layout, IgnoredAndInactiveChildrenTakeNoPlace) {
    auto* row = MakeElement("Row", canvas, 0, 0, 500, 100)
                    ->gameObject()
                    ->AddComponent<engine::HorizontalLayoutGroup>();
    row->childControlWidth = row->childForceExpandWidth = false;
    Child(row, "Hidden", 100, 10)->gameObject()->SetActive(false);
    Child(row, "Free", 100, 10)->gameObject()->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    RectTransform* shown = Child(row, "Shown", 100, 10);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row->GetComponent<RectTransform>());
    // Hidden and Free come first and are 100 wide each, so counting either one would push Shown
    // away from 0.
    EXPECT_EQ(UpperLeft(shown).x, 0.0f);
}

TEST_F(Layout, GridFillsRowsOfFixedColumns) {
    auto* grid =
        MakeElement("Grid", canvas, 0, 0, 400, 400)->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Child(grid, "Cell" + std::to_string(i), 1, 1));
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*grid->GetComponent<RectTransform>());
    // Cell 2 is the third in the first row: 2 * (100 + 10) = 220. Cell 4 is in row 4 / 3 = 1,
    // column 1, so x is 110 and y is 400 - (50 + 10) = 340.
    EXPECT_EQ(UpperLeft(cells[2]), Vector3(220, 400, 0));
    EXPECT_EQ(UpperLeft(cells[4]), Vector3(110, 340, 0));
    // The cells were made 1 x 1, so this size comes from the grid's cellSize.
    EXPECT_EQ(cells[4]->size(), Vector2(100, 50));
    // Five cells in three columns need two rows: 2 * 50 + 10 = 110.
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 110);
}

TEST_F(Layout, FitterSizesALabelToItsTextAndTheFrameKeepsItSo) {
    auto* label = MakeElement<engine::Text>("Label", canvas, 0, 0, 10, 10);
    label->fontSize = 20;
    label->text = "Hello!";
    auto* fitter = label->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    engine->Step(1.0 / 60.0);  // layouts are rebuilt every frame
    // Six characters give 60 and the twelve below give 120, so at font size 20 each counts 10
    // wide. The height stays 24 as both texts fit on one line.
    EXPECT_EQ(label->rectTransform()->size(), Vector2(60, 24));
    label->text = "Hello, world";
    engine->Step(1.0 / 60.0);
    EXPECT_EQ(label->rectTransform()->size(), Vector2(120, 24));
}

TEST_F(Layout, ScrollRectNormalisedPositionMovesTheContent) {
    auto* scroll =
        MakeElement("Scroll", canvas, 0, 0, 200, 200)->gameObject()->AddComponent<engine::ScrollRect>();
    RectTransform* content = Child(scroll, "Content", 200, 1000);
    scroll->content = content;
    // Content's lower edge sits at the view's: scrolled to the bottom end.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    // Position 1 is the top end and 0 the bottom. The content is 1000 high in a view of 200, so
    // the whole range covers 800 units.
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_EQ(content->worldCorners()[1], Vector3(0, 200, 0));  // its top at the view's top
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);  // fits: at its start
}

TEST_F(Layout, DraggingAScrollViewStopsAtItsEnds) {
    auto* scroll =
        MakeElement("Scroll", canvas, 0, 0, 200, 200)->gameObject()->AddComponent<engine::ScrollRect>();
    RectTransform* content = Child(scroll, "Content", 200, 1000);
    scroll->content = content;
    // Starting at the top end leaves the full 800 units for the upward drag.
    scroll->SetVerticalNormalizedPosition(1.0f);
    input().TouchDown(0, {100, 50});
    engine->Step(1.0 / 60.0);
    input().TouchMove(0, {100, 150});  // drag up 100: content moves up, towards the bottom end
    engine->Step(1.0 / 60.0);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 100.0f / 800.0f, 1e-5f);
    // The finger has now moved 1450 in all, more than the 800 available, so the position stops at
    // 0. It has also left the view, yet the drag goes on.
    input().TouchMove(0, {100, 1500});
    engine->Step(1.0 / 60.0);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
}

}  // namespace
