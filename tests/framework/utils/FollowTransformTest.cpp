/*
 * Checks that FollowTransform keeps its object at the target's position plus an offset, taken
 * along the target's own axes or along the world's. The fixture starts an engine and builds a
 * target and a follower, then a test sets the target, runs a frame and reads the position back
 * through ExpectAt. The frame matters, since the expected values describe the state after an
 * update.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/utils/FollowTransform.h"
#include "support/EngineTestSupport.h"

namespace {

class FollowTransformTest : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        Start();
        target = engine::GameObject::Create("Target")->transform();
        target->SetPositionAndRotation({1.0f, 2.0f, 3.0f}, engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        follower = engine::GameObject::Create("Follower")->AddComponent<FollowTransform>();
        follower->offset = {0.0f, 0.0f, 1.0f};
    }
    void TearDown() override {
        engine->Quit();
        engine.reset();
    }
    void ExpectAt(const engine::Vector3& expected) {
        const engine::Vector3 p = follower->transform()->position();
        EXPECT_NEAR(p.x, expected.x, 1e-4f);
        EXPECT_NEAR(p.y, expected.y, 1e-4f);
        EXPECT_NEAR(p.z, expected.z, 1e-4f);
    }
    engine::Transform* target = nullptr;
    FollowTransform* follower = nullptr;
};

TEST_F(FollowTransformTest, ALocalOffsetTurnsWithTheTargetAndAWorldOffsetDoesNot) {
    follower->SetTarget(target);
    Frames(1);
    // The 90 degree yaw turns the offset (0, 0, 1) to +X, so (1, 2, 3) becomes (2, 2, 3).
    ExpectAt({2.0f, 2.0f, 3.0f});
    follower->isWorldSpace = true;
    Frames(1);
    ExpectAt({1.0f, 2.0f, 4.0f});
    EXPECT_LT(engine::Quaternion::Angle(follower->transform()->rotation(), engine::Quaternion::identity()),
              0.01f);
}

TEST_F(FollowTransformTest, FollowsTheTurnWhenAskedAndStaysPutWithoutATarget) {
    follower->followRotation = true;
    follower->SetTarget(target);
    Frames(1);
    EXPECT_LT(engine::Quaternion::Angle(follower->transform()->rotation(), target->rotation()), 0.01f);
    follower->SetTarget(nullptr);
    target->SetPosition({-5.0f, 0.0f, 0.0f});
    // With no target, the move to x = -5 must not reach the follower.
    Frames(1);
    ExpectAt({2.0f, 2.0f, 3.0f});
}

}  // namespace
