/*
 * Checks how a canvas turns screen pixels into its own units, first as bare arithmetic and then
 * through a live canvas. The parameterised cases call the static scaling function with a screen
 * and a reference size, so they need no fixture. The layout tests build a canvas with MakeCanvas
 * and read back sizes and corners, where sizes are in canvas units and world corners are in
 * pixels.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "UITestSupport.h"

using engine::CanvasScaler;
using engine::Vector2;
using Match = engine::CanvasScaler::ScreenMatchMode;

namespace {

struct ScaleCase {
    Match mode;
    float match;
    float expected;
};

// 1080 x 1920 against a 720 x 1280 reference: both ratios are 1.5. Against 1080 x 1080: width 1,
// height 16/9, so the weighted log mean is what separates the match values.
class ScaleFactor : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleFactor, MatchesTheHandComputedValue) {
    const ScaleCase c = GetParam();
    // The reference is 1080 x 1080, so the width ratio is 1 and the height ratio 16/9. Expand
    // expects the smaller of the two and Shrink the larger.
    const float got = CanvasScaler::ScaleWithScreenSize({1080, 1920}, {1080, 1080}, c.mode, c.match);
    EXPECT_NEAR(got, c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScaleFactor,
                         ::testing::Values(ScaleCase{Match::MatchWidthOrHeight, 0.0f, 1.0f},
                                           // 2^(0.5 * log2(16/9)) = sqrt(16/9) = 4/3
                                           ScaleCase{Match::MatchWidthOrHeight, 0.5f, 4.0f / 3.0f},
                                           ScaleCase{Match::MatchWidthOrHeight, 1.0f, 16.0f / 9.0f},
                                           ScaleCase{Match::Expand, 0.0f, 1.0f},
                                           ScaleCase{Match::Shrink, 0.0f, 16.0f / 9.0f}));

// One zero side is enough: the ratio 1080 / 0 has no meaning, so the factor is 1 although the
// height 600 could be used.
TEST(ScaleFactorEdges, ZeroReferenceKeepsPixelSize) {
    EXPECT_EQ(CanvasScaler::ScaleWithScreenSize({1080, 1920}, {0, 600}, Match::MatchWidthOrHeight, 0.5f),
              1.0f);
}

class CanvasLayout : public ui_test::UIFixture {};

TEST_F(CanvasLayout, RootCanvasCoversTheScreenInScaledUnits) {
    engine::Canvas* canvas = MakeCanvas("Root");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    // Sync applies the scaler at once, so no frame has to be stepped before the factor is read.
    canvas->Sync();
    EXPECT_NEAR(canvas->scaleFactor(), 1.5f, 1e-6f);
    const engine::RectTransform* rt = canvas->rectTransform();
    EXPECT_EQ(rt->size(), Vector2(720, 1280));
    const auto corners = rt->worldCorners();
    // Corner 0 is the lower left and corner 2 the upper right. 720 x 1280 units times 1.5 give
    // 1080 x 1920 pixels.
    EXPECT_EQ(corners[0], engine::Vector3(0, 0, 0));
    EXPECT_EQ(corners[2], engine::Vector3(1080, 1920, 0));
}

TEST_F(CanvasLayout, ScreenChangeRelaysChildrenKeepingTheirAnchors) {
    engine::Canvas* canvas = MakeCanvas("Root");
    engine::GameObject* go = engine::GameObject::Create("TopRight");
    go->transform()->SetParent(canvas->transform(), false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({100, 100});
    // With the pivot in the centre, a 100 unit square set 50 back from the top right anchor
    // touches that corner exactly: 1080 - 50 + 50 = 1080.
    rt->SetAnchoredPosition({-50, -50});
    EXPECT_EQ(rt->worldCorners()[2], engine::Vector3(1080, 1920, 0));
    // No Sync or frame step follows, so the new resolution must reach the children within this
    // call. The anchored position stays the same and only the world corners move.
    engine::Screen::SetResolution(1920, 1080);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-50, -50));
    EXPECT_EQ(rt->worldCorners()[2], engine::Vector3(1920, 1080, 0));
}

}  // namespace
