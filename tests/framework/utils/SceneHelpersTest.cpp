/*
 * Exercises helpers that work on live scene objects: scaling a list of transforms, the wobble of a
 * liquid material, canvas scale factors, pointer hits on UI elements and overlaps of 2D boxes. The
 * fixture only starts the engine, so a test builds its own objects. Where a result depends on
 * updates, frames are run between the change and the check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/utils/ComponentExtensions.h"
#include "framework/utils/TransformHelper.h"
#include "framework/utils/Utils.h"
#include "framework/utils/Wobble.h"
#include "support/EngineTestSupport.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

class SceneHelpers : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override { Start(); }
};

TEST_F(SceneHelpers, TransformHelperScalesEveryPresentTargetFromSceneData) {
    // The helper's target list is filled by reference ids, so this also covers resolving
    // references between objects loaded together.
    const auto roots = engine::SceneSerializer::Load(nlohmann::json::parse(R"({"objects": [
      {"id": 1, "name": "A"}, {"id": 2, "name": "B"}, {"id": 3, "name": "Gone"},
      {"id": 4, "name": "Host", "components": [{"type": "TransformHelper", "fields": {
          "targetTransforms": [{"ref": 1}, {"ref": 2}, {"ref": 3}]}}]}
    ]})"),
                                                     "scenes/test.json", engine->scenes().activeScene().id);
    // The indexing below needs all four roots, so a short result has to stop the test here.
    ASSERT_EQ(roots.size(), 4u);
    // Destroying the object at once leaves a dead entry in the helper's list, which SetLocalScale
    // must skip while it still scales A and B.
    engine::Object::DestroyImmediate(roots[2]);
    auto* helper = roots[3]->GetComponent<TransformHelper>();
    EXPECT_TRUE(engine::TypeRegistry::Instance().Invoke(*helper, "SetLocalScale", 2.0f));
    EXPECT_EQ(roots[0]->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(roots[1]->transform()->localScale(), Vector3(2, 2, 2));
}

TEST_F(SceneHelpers, WobbleSettlesWithoutNaNFromTheFirstFrame) {
    GameObject* bottle = GameObject::Create("bottle");
    auto* renderer = bottle->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(engine::Material::Shared("Liquid"));
    auto* wobble = bottle->AddComponent<Wobble>();
    // A frame of zero length comes first because a speed worked out as movement over elapsed time
    // would be 0 / 0 there, and a NaN would then stay in the running amount.
    Frames(1, 0.0);
    Frames(2);
    EXPECT_FALSE(std::isnan(wobble->wobbleAmountX()));
    bottle->transform()->SetPosition({1, 0, 0});
    // The frame between the two moves lets the component see a change of position from one update
    // to the next.
    Frames(1);
    bottle->transform()->SetPosition({2, 0, 0});
    Frames(5);
    const float swing = std::abs(renderer->material()->GetFloat("_WobbleX"));
    EXPECT_GT(swing, 0.0f);
    EXPECT_LE(swing, 1.0f);
    // With no further movement the swing has to die down to almost nothing.
    Frames(600);
    EXPECT_LT(std::abs(renderer->material()->GetFloat("_WobbleX")), 1e-4f);
}

TEST_F(SceneHelpers, CanvasScaleFollowsTheMatchMode) {
    engine::Screen::SetResolution(1000, 2000);
    GameObject* go = GameObject::Create("scalers");
    // The reference size is set on root, while mode and match are set on scaler, which shows which
    // argument supplies what.
    auto* root = go->AddComponent<engine::CanvasScaler>();
    root->referenceResolution = {500, 500};
    auto* scaler = GameObject::Create("other")->AddComponent<engine::CanvasScaler>();
    struct Case {
        engine::CanvasScaler::ScreenMatchMode mode;
        float match;
        float expected;
    };
    using Mode = engine::CanvasScaler::ScreenMatchMode;
    // The factors are reference over screen: 500 / 1000 = 0.5 for width and 500 / 2000 = 0.25 for
    // height. Match blends them linearly, so 0.5 gives 0.375, and a match of 5 is clamped to 1.
    // Expand takes the larger factor and Shrink the smaller.
    for (const Case& c :
         {Case{Mode::MatchWidthOrHeight, 0.0f, 0.5f}, Case{Mode::MatchWidthOrHeight, 1.0f, 0.25f},
          Case{Mode::MatchWidthOrHeight, 5.0f, 0.25f}, Case{Mode::MatchWidthOrHeight, 0.5f, 0.375f},
          Case{Mode::Expand, 0.0f, 0.5f}, Case{Mode::Shrink, 0.0f, 0.25f}}) {
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        EXPECT_FLOAT_EQ(Utils::GetCanvasScaleFactor(*scaler, *root), c.expected);
    }
}

TEST_F(SceneHelpers, ElementsUnderThePointerAndBoxOverlaps) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    GameObject* button = GameObject::Create("Button");
    button->transform()->SetParent(canvas->transform(), false);
    auto* rect = button->AddComponent<engine::RectTransform>();
    // Anchors and pivot at zero put the rectangle's corner on the canvas corner, so it spans 0 to
    // 100 on both axes.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({100, 100});
    button->AddComponent<engine::Image>();
    Frames(1);
    EXPECT_TRUE(Utils::HasElementAtMousePos({50, 50}));
    EXPECT_FALSE(Utils::HasElementAtMousePos({500, 500}));
    // Only the layer changes here, so the miss that follows comes from layer filtering and not
    // from the geometry.
    button->SetLayer(2);
    EXPECT_FALSE(Utils::HasElementAtMousePos({50, 50}));

    auto* boxA = GameObject::Create("A")->AddComponent<engine::BoxCollider2D>();
    boxA->size = {2, 2};
    auto* boxB = GameObject::Create("B")->AddComponent<engine::BoxCollider2D>();
    // Box A reaches 1 from its centre. Contact at 1.5 but not at 1.6 means B reaches 0.5, and that
    // boxes which just touch count as overlapping.
    EXPECT_TRUE(Utils::IsCollider({0, 0}, *boxA, {1.5f, 0}, *boxB));
    EXPECT_TRUE(Utils::IsCollider({0, 0}, *boxA, {0, 1.5f}, *boxB));
    EXPECT_FALSE(Utils::IsCollider({0, 0}, *boxA, {1.6f, 0}, *boxB));

    EXPECT_EQ(ComponentExtensions::GetOrAddComponent<engine::Image>(button),
              button->GetComponent<engine::Image>());
    // The canvas object has no Image yet, so this call takes the adding path.
    EXPECT_NE(ComponentExtensions::GetOrAddComponent<engine::Image>(canvas), nullptr);
}

}  // namespace
