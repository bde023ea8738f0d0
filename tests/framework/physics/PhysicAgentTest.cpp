/*
 * Checks PhysicAgent on a real sphere with a rigid body, stepped by the engine's physics. The
 * fixture builds one ball and one thrower. Tests switch the physics on and off, throw the ball,
 * and compare its velocity after a few frames, since forces take effect in physics steps and not
 * at the call.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/physics/PhysicAgent.h"
#include "support/EngineTestSupport.h"

namespace {

class PhysicAgentTest : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        Start();
        engine::GameObject* item = engine::GameObject::Create("Ball");
        item->transform()->SetPosition({0, 5, 0});
        collider = item->AddComponent<engine::SphereCollider>();
        body = item->AddComponent<engine::Rigidbody>();
        // Without gravity the velocity comes from the throws alone and can be compared exactly.
        body->useGravity = false;
        // Added last, because the agent finds its collider and body on its own object and both
        // have to exist by then.
        agent = item->AddComponent<PhysicAgent>();
        thrower = engine::GameObject::Create("Hand")->transform();
    }
    engine::SphereCollider* collider = nullptr;
    engine::Rigidbody* body = nullptr;
    PhysicAgent* agent = nullptr;
    engine::Transform* thrower = nullptr;
};

TEST_F(PhysicAgentTest, TakesItsOwnBodyAndColliderAndTogglesThem) {
    EXPECT_EQ(agent->Rigidbody(), body);
    EXPECT_EQ(agent->GetCollider(), collider);
    agent->TogglePhysic(false);
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(agent->IsKinematic());
    agent->Drop();
    EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(agent->IsKinematic());
}

TEST_F(PhysicAgentTest, AThrowGoesAlongTheThrowersOwnAxesAndAddsToTheVelocity) {
    // After this turn forward is (0, -1, 0) and up is (0, 0, 1), so forces of 9 and 1 give a
    // velocity of (0, -9, 1). Forces taken along world axes would give a different result.
    thrower->SetRotation(engine::Quaternion::Euler(90, 0, 0));  // looking straight down
    // The ball starts as if held: collider off and body kinematic. The throw itself must undo
    // both, or the force would move nothing.
    agent->TogglePhysic(false);
    agent->Throw(thrower, 9.0f, 1.0f);
    EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(agent->IsKinematic());
    Frames(4);
    const engine::Vector3 expected = thrower->forward() * 9.0f + thrower->up() * 1.0f;
    EXPECT_NEAR((agent->Velocity() - expected).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(agent->Velocity().z, 1.0f, 1e-3f) << "the thrower's up is world forward";

    // The ball is already moving, so a second equal throw has to end at (0, -18, 2). A throw that
    // replaced the velocity would stay at (0, -9, 1).
    agent->Throw(thrower, 9.0f, 1.0f);
    Frames(4);
    EXPECT_NEAR((agent->Velocity() - expected * 2.0f).magnitude(), 0.0f, 1e-3f);
}

TEST_F(PhysicAgentTest, AnOverriddenThrowUsesTheAgentsOwnForces) {
    agent->overrideThrowForce = true;
    agent->Throw(thrower, 9.0f, 1.0f);
    Frames(4);
    // The thrower is not rotated, so the agent's own forces read directly as 15 forward and 2 up.
    // The 9 and 1 passed in have no part in the result.
    EXPECT_NEAR((agent->Velocity() - engine::Vector3(0, 2, 15)).magnitude(), 0.0f, 1e-3f);
    agent->ResetSpeed();
    EXPECT_EQ(agent->VelocityMagnitude(), 0.0f);
}

TEST_F(PhysicAgentTest, ALooseBodyIsContinuousWhileAwakeAndDiscreteAsleep) {
    Frames(4);
    EXPECT_EQ(body->collisionDetectionMode, engine::CollisionDetectionMode::Continuous);
    body->Sleep();
    // The agent adjusts the mode while frames run, not at the moment the body falls asleep, so a
    // few frames have to pass.
    Frames(3);
    EXPECT_EQ(body->collisionDetectionMode, engine::CollisionDetectionMode::Discrete);
    body->WakeUp();
    Frames(3);
    EXPECT_EQ(body->collisionDetectionMode, engine::CollisionDetectionMode::Continuous);
    agent->EnableKinematic();
    // This mode is neither of the two that the agent switches between, so any interference would
    // show.
    body->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousSpeculative;
    Frames(3);
    EXPECT_EQ(body->collisionDetectionMode, engine::CollisionDetectionMode::ContinuousSpeculative)
        << "kinematic bodies are left as they are";
}

}  // namespace
