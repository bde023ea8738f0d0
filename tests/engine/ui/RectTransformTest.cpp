/*
 * Checks how a child rectangle's size, corners and offsets follow from its anchors, pivot, size
 * delta and parent. Each test starts from the same tree: a canvas, a 400 by 300 panel with its
 * lower-left corner at (100, 200), and one child left at its default layout. The tests change the
 * child, the panel or the canvas scale and then compare the computed layout with numbers worked
 * out by hand. The corners run from lower-left through upper-left and upper-right to lower-right.
 */
#include "UITestSupport.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

class RectTransformLayout : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas("Root");
        parent = MakeElement("Panel", canvas, 100, 200, 400, 300)->rectTransform();
        engine::GameObject* go = engine::GameObject::Create("Child");
        go->transform()->SetParent(parent->transform(), false);
        child = go->AddComponent<RectTransform>();
    }
    engine::Canvas* canvas = nullptr;
    RectTransform* parent = nullptr;
    RectTransform* child = nullptr;
};

TEST_F(RectTransformLayout, StretchedAnchorsTakeTheParentSizePlusTheDelta) {
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    child->SetSizeDelta({-20, -40});
    // The anchors span the whole panel, so the size is 400 - 20 by 300 - 40. The child stays
    // centred on (300, 350), which puts its lower-left corner at 300 - 190 = 110 and 350 - 130 =
    // 220.
    EXPECT_EQ(child->size(), Vector2(380, 260));
    const auto corners = child->worldCorners();
    EXPECT_EQ(corners[0], Vector3(110, 220, 0));
    EXPECT_EQ(corners[2], Vector3(490, 480, 0));
}

TEST_F(RectTransformLayout, OffsetsMoveTheEdgesAndKeepTheOthers) {
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    child->SetSizeDelta({0, 0});
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    // Setting the upper-right offset must leave the lower-left one as it was. The size is what the
    // two leave over: 400 - 10 - 30 = 360 and 300 - 20 - 40 = 240.
    EXPECT_EQ(child->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(child->offsetMax(), Vector2(-30, -40));
    EXPECT_EQ(child->size(), Vector2(360, 240));
    EXPECT_EQ(child->worldCorners()[0], Vector3(110, 220, 0));
}

TEST_F(RectTransformLayout, SetSizeWithCurrentAnchorsGivesTheWantedSize) {
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({0.5f, 1});
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 70);
    EXPECT_EQ(child->size(), Vector2(50, 70));
    // The delta is the wanted size less the span of the anchors. Half the panel's width is 200, so
    // 50 - 200 = -150, and the full height gives 70 - 300 = -230.
    EXPECT_EQ(child->sizeDelta(), Vector2(-150, -230));
}

TEST_F(RectTransformLayout, ParentResizeKeepsTheAnchoredPosition) {
    child->SetAnchorMin({1, 1});
    child->SetAnchorMax({1, 1});
    child->SetSizeDelta({20, 20});
    child->SetAnchoredPosition({-10, -10});
    EXPECT_EQ(child->worldCorners()[2], Vector3(500, 500, 0));
    // The panel's pivot is its lower-left corner, so it grows up and to the right, and its
    // upper-right corner moves from (500, 500) to (700, 700).
    parent->SetSizeDelta({600, 500});
    EXPECT_EQ(child->anchoredPosition(), Vector2(-10, -10));
    EXPECT_EQ(child->worldCorners()[2], Vector3(700, 700, 0));
}

TEST_F(RectTransformLayout, MovingTheTransformIsTakenBackIntoTheAnchoredPosition) {
    child->SetAnchoredPosition({0, 0});
    child->transform()->SetPosition({350, 400, 0});  // a tween or a follow script moves it directly
    // The parent's pivot is its lower-left corner, the child's anchor its centre (200, 150).
    EXPECT_EQ(child->anchoredPosition(), Vector2(50, 50));
    parent->SetSizeDelta({200, 100});
    engine->Step(1.0 / 60.0);  // each frame brings every transform in line before pointer events
    // The anchor is now at (100 + 100, 200 + 50) = (200, 250), and the kept offset of (50, 50) is
    // added to it.
    EXPECT_EQ(child->transform()->position(), Vector3(250, 300, 0));
}

TEST_F(RectTransformLayout, ScreenPointMapsIntoTheRectUnderAScaledCanvas) {
    canvas->SetScaleFactor(2.0f);
    Vector2 local;
    // The point (620, 690) is divided by the scale factor of 2 to give (310, 345), then measured
    // from the child's pivot.
    ASSERT_TRUE(child->ScreenPointToLocalPoint({2 * 300 + 20, 2 * 350 - 10}, local));
    // The child sits at the panel's centre (300, 350) in canvas units.
    EXPECT_EQ(local, Vector2(10, -5));
    EXPECT_TRUE(parent->ContainsScreenPoint({2 * 100, 2 * 200}));
    // The lower-left corner itself counts as inside, and one pixel further left is already
    // outside.
    EXPECT_FALSE(parent->ContainsScreenPoint({2 * 100 - 1, 2 * 200}));
}

TEST_F(RectTransformLayout, EdgeOnRectangleHasNoScreenPoint) {
    // Turned a quarter about the vertical axis, the rectangle's plane runs along the view
    // direction, so no single point on it answers to a screen point.
    child->transform()->SetLocalEulerAngles({0, 90, 0});
    Vector2 local;
    EXPECT_FALSE(child->ScreenPointToLocalPoint({300, 350}, local));
}

TEST_F(RectTransformLayout, InsetFromTheTopEdgePlacesBelowIt) {
    child->SetPivot({0.5f, 0.5f});
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 30);
    const auto corners = child->worldCorners();
    EXPECT_EQ(corners[1], Vector3(105, 490, 0));  // upper-left: 10 below the top, 5 from the left
    // Top edge 500 - 10 = 490, less the height of 50, gives 440. Left edge 100 + 5 = 105, plus the
    // width of 30, gives 135.
    EXPECT_EQ(corners[3], Vector3(135, 440, 0));
}

}  // namespace
