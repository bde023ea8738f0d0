/*
 * Checks that an AnimatedPose can put bones back after something else has moved them, and that a
 * ClipPlayer can supply such a pose for given bones. The first test captures, disturbs the bones,
 * restores in two steps and then destroys one bone. The second reads a pose through the source
 * interface.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/AnimatedPose.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Transform.h"

namespace anim_test {
namespace {

class Pose : public ::testing::Test, protected AnimFixture {
protected:
    void SetUp() override { StartEngine(); }
};

TEST_F(Pose, CapturesAndRestoresBonesAndSkipsRemovedOnes) {
    engine::GameObject* hip = engine::GameObject::Create("Hip");
    engine::GameObject* knee = engine::GameObject::Create("Knee");
    knee->transform()->SetParent(hip->transform());
    hip->transform()->SetLocalPosition({0, 1, 0});
    knee->transform()->SetLocalPosition({0, -0.5f, 0});
    knee->transform()->SetLocalScale({2, 2, 2});
    // The constructor already captures: the later Restore calls return to these values with no
    // Capture in between.
    engine::AnimatedPose pose({hip->transform(), knee->transform()});
    ASSERT_EQ(pose.boneCount(), 2);

    // The ragdoll moves the bones...
    hip->transform()->SetLocalPosition({5, 0, 0});
    knee->transform()->SetLocalPosition({0, 0, 0});
    knee->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    // ...blends halfway back, then all the way.
    pose.Restore(0.5f);
    // Halfway between the moved and the captured position: x goes from 5 towards 0 and gives 2.5,
    // y from 0 towards 1 and gives 0.5.
    EXPECT_NEAR(hip->transform()->localPosition().x, 2.5f, 1e-5f);
    EXPECT_NEAR(hip->transform()->localPosition().y, 0.5f, 1e-5f);
    pose.Restore();
    // Restore without an argument reaches the captured pose in full, even from the half-blended
    // state.
    EXPECT_NEAR(hip->transform()->localPosition().x, 0.0f, 1e-6f);
    EXPECT_NEAR(knee->transform()->localPosition().y, -0.5f, 1e-6f);
    EXPECT_NEAR(engine::Quaternion::Angle(knee->transform()->localRotation(), engine::Quaternion::identity()),
                0.0f, 1e-3f);
    // The scale was not touched after the capture, so this shows that restoring does not reset it
    // to 1.
    EXPECT_FLOAT_EQ(knee->transform()->localScale().x, 2.0f);

    engine::Object::DestroyImmediate(knee);
    pose.Capture();  // the removed bone keeps its last pose, nothing breaks
    pose.Restore();
    // Index 1 is still the knee, since poses keep the order of the list given to the constructor.
    EXPECT_NEAR(pose.poses()[1].localPosition.y, -0.5f, 1e-6f);
}

TEST_F(Pose, AnimatedComponentsGiveTheBonesCurrentLocalPose) {
    engine::GameObject* body = Character();
    auto* player = body->AddComponent<engine::ClipPlayer>();
    engine::GameObject* arm = engine::GameObject::Create("Arm");
    arm->transform()->SetParent(body->transform());
    arm->transform()->SetLocalPosition({0.3f, 1.2f, 0});
    const engine::IAnimatedPoseSource& source = *player;
    // No clip has been played, so the sample should match the local position set on the arm above.
    const engine::AnimatedPose pose = source.SampleAnimatedPose({arm->transform()});
    ASSERT_EQ(pose.boneCount(), 1);
    EXPECT_FLOAT_EQ(pose.poses()[0].localPosition.y, 1.2f);
}

}  // namespace
}  // namespace anim_test
