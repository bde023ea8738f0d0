/*
 * Checks how a rig builder collects constraints from its layers and works out how strongly each
 * one acts. A constraint's effective weight is its own weight times its rig's, and it is zero
 * while the layer is off or the constraint is not part of the current build. Weights and layer
 * switches are read live, whereas the set of constraints is fixed until the next build.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/MultiAimConstraint.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/Transform.h"

namespace anim_test {
namespace {

class Rigging : public ::testing::Test, protected AnimFixture {
protected:
    void SetUp() override { StartEngine(); }
};

TEST_F(Rigging, SceneDataBuildsARigWhoseWeightsMultiplyAndRebuildPicksUpNewConstraints) {
    // The builder refers to component 4 before that appears in the data, so references can only be
    // resolved once the objects exist. The constraint's target is given by the id of an object,
    // not of a component.
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [{"id": 1, "name": "Npc",
        "components": [{"type": "RigBuilder", "id": 2, "fields": {"layers": [{"rig": {"ref": 4}}]}}],
        "children": [
          {"id": 3, "name": "Rig", "components": [
             {"type": "Rig", "id": 4, "fields": {"weight": 0.5}},
             {"type": "MultiAimConstraint", "id": 5, "fields": {"weight": 0.8, "constrainedObject": {"ref": 6},
                 "sourceObjects": [{"transform": {"ref": 9}, "weight": 1}]}}]},
          {"id": 6, "name": "Head"},
          {"id": 9, "name": "AimTarget"}]}]})");
    auto roots = engine::SceneSerializer::Load(scene, "test scene", engine->scenes().activeScene().id);
    ASSERT_EQ(roots.size(), 1u);
    auto* builder = roots[0]->GetComponent<engine::RigBuilder>();
    ASSERT_NE(builder, nullptr);
    auto* rig = builder->layers[0].rig.get();
    ASSERT_NE(rig, nullptr);
    auto* aim = rig->GetComponent<engine::MultiAimConstraint>();
    ASSERT_NE(aim, nullptr);
    EXPECT_TRUE(builder->isBuilt());
    // Rig 0.5 times constraint 0.8 gives 0.4.
    EXPECT_NEAR(builder->EffectiveWeight(*aim), 0.4f, 1e-6f);
    ASSERT_NE(aim->aimTarget(), nullptr);
    EXPECT_EQ(aim->aimTarget()->gameObject()->name(), "AimTarget");

    // Weights take effect at once; a layer switched off silences its rig.
    rig->SetWeight(2.0f);
    EXPECT_FLOAT_EQ(rig->weight, 1.0f);
    EXPECT_NEAR(builder->EffectiveWeight(*aim), 0.8f, 1e-6f);
    builder->layers[0].active = false;
    EXPECT_FLOAT_EQ(builder->EffectiveWeight(*aim), 0.0f);
    builder->layers[0].active = true;

    // A constraint added after the build joins only with a rebuild.
    auto* foot = rig->gameObject()->AddComponent<engine::TwoBoneIKConstraint>();
    foot->SetWeight(1.0f);
    // Its own weight and its rig's are both 1 here, so the zero comes only from its absence in the
    // build.
    EXPECT_FLOAT_EQ(builder->EffectiveWeight(*foot), 0.0f);
    EXPECT_TRUE(builder->Rebuild());
    EXPECT_EQ(builder->builtConstraintCount(), 2);
    EXPECT_FLOAT_EQ(builder->EffectiveWeight(*foot), 1.0f);
}

TEST_F(Rigging, BuildWithoutARigWarnsAndDisablingClearsTheGraph) {
    testing_support::LogCapture log;
    auto* builder = engine::GameObject::Create("Empty")->AddComponent<engine::RigBuilder>();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);  // built quietly when enabled
    // An explicit Build() with no layers fails and warns, unlike the silent attempt made on
    // enabling.
    EXPECT_FALSE(builder->Build());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    auto* rig = engine::GameObject::Create("Rig")->AddComponent<engine::Rig>();
    rig->gameObject()->AddComponent<engine::TwoBoneIKConstraint>();
    builder->layers.push_back({rig, true});
    EXPECT_TRUE(builder->Build());
    builder->SetEnabled(false);
    EXPECT_FALSE(builder->isBuilt());
    // Enabling builds again from the layers, which outlive the cleared graph, so no further
    // Build() call is needed.
    builder->SetEnabled(true);
    EXPECT_EQ(builder->builtConstraintCount(), 1);
}

}  // namespace
}  // namespace anim_test
