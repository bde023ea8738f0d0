/*
 * Checks rigid body motion against hand-computed formulas: drag, force modes, explosions,
 * constraints, kinematic moves and sleep. A typical test places a body, runs Step(0.0) as a first
 * frame without a fixed step, applies something, and compares the state after steps of 0.02 s.
 * Forces and MovePosition wait for the next fixed step, while SetVelocity shows at once, so the
 * order of calls around Step matters. Gravity is switched off where it would blur the expected
 * value.
 */
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using physics_test::PhysicsFixture;

namespace {

class RigidbodyTest : public PhysicsFixture {};

// One run of the drop test: the settings given to the ball and to the reference calculation beside
// it.
struct DragCase {
    float drag;
    bool gravity;
    Vector3 startVelocity;
};

TEST_F(RigidbodyTest, DroppedBallFollowsTheDragFormulaStepByStep) {
    // The drag of 60 is the edge case: 1 - 60 * 0.02 is -0.2, which clamps to 0, so the ball
    // stands still instead of reversing. With drag 2 the factor is 0.96.
    const DragCase cases[] = {{0.0f, true, {}},
                              {0.5f, true, {}},
                              {2.0f, true, {1, 3, 0}},
                              {1.0f, false, {0, 0, 4}},
                              {60.0f, true, {}}};
    float x = 0.0f;
    for (const DragCase& c : cases) {
        GameObject* ball = Ball("Ball", {x, 50, 0});
        x += 10.0f;
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->drag = c.drag;
        rb->useGravity = c.gravity;
        rb->SetVelocity(c.startVelocity);
        engine->Step(0.0);  // first frame: no fixed step
        Vector3 v = c.startVelocity;
        Vector3 p = ball->transform()->position();
        const float dt = 0.02f;
        const Vector3 g = c.gravity ? Vector3(0.0f, -9.81f, 0.0f) : Vector3::zero();
        for (int step = 0; step < 30; ++step) {
            engine->Step(0.02);
            // Gravity is added first, then drag scales the sum, and the position uses the new
            // velocity. For start velocity 3 and drag 2 the first step gives (3 - 0.1962) * 0.96,
            // about 2.69. The comparisons below are exact, so even regrouping these float
            // operations could break them.
            v = (v + g * dt) * engine::Mathf::Clamp01(1.0f - c.drag * dt);
            p = p + v * dt;
            ASSERT_EQ(rb->velocity().y, v.y) << "drag " << c.drag << " step " << step;
            ASSERT_EQ(rb->velocity().z, v.z) << "drag " << c.drag << " step " << step;
            ASSERT_EQ(ball->transform()->position().y, p.y) << "drag " << c.drag << " step " << step;
            ASSERT_EQ(ball->transform()->position().x, p.x) << "drag " << c.drag << " step " << step;
        }
        // The ball is removed before the next case, so no earlier body takes part in its steps.
        engine::Object::DestroyImmediate(ball);
    }
}

TEST_F(RigidbodyTest, BallDroppedFromTenMetresLandsWhenFreeFallSaysWithinAStep) {
    Floor();
    GameObject* ball = Ball("Ball", {0, 10.5f, 0});
    engine->Step(0.0);
    // The centre falls from 10.5 to 0.5, the ball's radius above the floor, so the drop is 10 m
    // and takes about 1.43 s, or 71 steps.
    const double expected = std::sqrt(2.0 * 10.0 / 9.81);
    int steps = 0;
    // Stopping at 0.52 leaves 2 cm for contact handling, and the cap of 500 ends the loop if the
    // ball never arrives.
    while (ball->transform()->position().y > 0.52f && steps < 500) {
        engine->Step(0.02);
        ++steps;
    }
    EXPECT_NEAR(steps * 0.02, expected, 0.02 + 1e-6);
}

// Pairs a force mode with the velocity change it must cause; Force and Impulse divide by the mass,
// the other two ignore it.
struct ForceCase {
    ForceMode mode;
    Vector3 amount;
    Vector3 expectedChange;  // for a body of mass 2 over one 0.02 s step
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirFormulasSay) {
    // An amount of 10 on mass 2 gives 0.1, 0.2, 5 and 10 m/s in this order. Force and Acceleration
    // also multiply by the 0.02 s step.
    const ForceCase cases[] = {
        {ForceMode::Force, {10, 0, 0}, {10.0f / 2.0f * 0.02f, 0, 0}},
        {ForceMode::Acceleration, {10, 0, 0}, {10.0f * 0.02f, 0, 0}},
        {ForceMode::Impulse, {10, 0, 0}, {10.0f / 2.0f, 0, 0}},
        {ForceMode::VelocityChange, {10, 0, 0}, {10.0f, 0, 0}},
    };
    for (const ForceCase& c : cases) {
        GameObject* go = Ball("Body", {0, 0, 0});
        auto* rb = go->GetComponent<Rigidbody>();
        rb->mass = 2.0f;
        rb->useGravity = false;
        engine->Step(0.0);
        rb->AddForce(c.amount, c.mode);
        EXPECT_EQ(rb->velocity(), Vector3::zero()) << "forces wait for the step";
        engine->Step(0.02);
        EXPECT_NEAR(rb->velocity().x, c.expectedChange.x, 1e-5f) << static_cast<int>(c.mode);
        // A second step without a new AddForce must leave the velocity alone, which shows that the
        // stored force was cleared after use.
        engine->Step(0.02);
        EXPECT_NEAR(rb->velocity().x, c.expectedChange.x, 1e-5f) << "applied once";
        engine::Object::DestroyImmediate(go);
    }
}

TEST_F(RigidbodyTest, TorqueAtAnOffsetSpinsTheBody) {
    GameObject* go = Ball("Body", {0, 0, 0});
    auto* rb = go->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->angularDrag = 0.0f;
    engine->Step(0.0);
    // The lever (1,0,0) crossed with the push (0,0,1) points along the y axis, so the spin is
    // looked for there. The centre still gets the full impulse: 1 on mass 1 gives 1 m/s.
    rb->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    engine->Step(0.02);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-5f);
    EXPECT_GT(std::fabs(rb->angularVelocity().y), 0.1f);
}

TEST_F(RigidbodyTest, ExplosionFallsOffWithDistanceToTheNearestPoint) {
    // Balls of radius 0.5 whose nearest points lie 0, 2 and 4 m from the centre; radius 8.
    const float surfaces[] = {0.0f, 2.0f, 4.0f, 9.0f};
    for (float surface : surfaces) {
        GameObject* go = Ball("Body", {surface + 0.5f, 0, 0});
        auto* rb = go->GetComponent<Rigidbody>();
        rb->useGravity = false;
        engine->Step(0.0);
        rb->AddExplosionForce(10.0f, Vector3::zero(), 8.0f, 0.0f, ForceMode::VelocityChange);
        engine->Step(0.02);
        // The strength falls linearly to zero at the radius: 10, 7.5 and 5 m/s for surfaces at 0,
        // 2 and 4 m, and nothing at 9 m.
        const float expected = surface > 8.0f ? 0.0f : 10.0f * (1.0f - surface / 8.0f);
        EXPECT_NEAR(rb->velocity().magnitude(), expected, 1e-4f) << "surface at " << surface;
        // At surface 0 the nearest point is the explosion centre itself, so it gives no direction
        // to check, and beyond the radius there is no push.
        if (surface > 0.0f && surface < 8.0f) {
            EXPECT_GT(rb->velocity().x, 0.0f);
        }
        engine::Object::DestroyImmediate(go);
    }
}

TEST_F(RigidbodyTest, ExplosionUpwardModifierLiftsAndZeroRadiusDoesNotFallOff) {
    GameObject* go = Ball("Body", {4.5f, 0, 0});
    auto* rb = go->GetComponent<Rigidbody>();
    rb->useGravity = false;
    engine->Step(0.0);
    // Radius 0 means full strength at whatever distance, and the modifier 4 lowers the apparent
    // origin by 4 m. Both components then come to about 7.07.
    rb->AddExplosionForce(10.0f, Vector3::zero(), 0.0f, 4.0f, ForceMode::VelocityChange);
    engine->Step(0.02);
    EXPECT_NEAR(rb->velocity().magnitude(), 10.0f, 1e-4f);
    // From (0,-4,0) to the nearest point (4,0,0): 45 degrees up.
    EXPECT_NEAR(rb->velocity().x, rb->velocity().y, 1e-3f);
}

TEST_F(RigidbodyTest, VelocityWritesActAtOnceAndBadValuesAreRefused) {
    GameObject* go = Ball("Body", {0, 0, 0});
    auto* rb = go->GetComponent<Rigidbody>();
    rb->useGravity = false;
    testing_support::LogCapture log;
    rb->SetVelocity({1, 2, 3});
    EXPECT_EQ(rb->velocity(), Vector3(1, 2, 3));
    // A refused write must leave the whole old vector in place, not just the bad component.
    rb->SetVelocity({NAN, 0, 0});
    EXPECT_EQ(rb->velocity(), Vector3(1, 2, 3));
    rb->AddForce({INFINITY, 0, 0});
    EXPECT_TRUE(log.Contains("not a finite vector"));
    // The field accepts the 0; the complaint comes once the body is stepped, and the motion goes
    // on at 1 m/s, 0.02 m in one step.
    rb->mass = 0.0f;
    engine->Step(0.0);
    engine->Step(0.02);
    EXPECT_TRUE(log.Contains("mass 0"));
    EXPECT_NEAR(go->transform()->position().x, 0.02f, 1e-5f);
    rb->mass = -3.0f;
    // Impulse 1 over the kept mass of 1 raises x from 1 to 2 m/s; dividing by -3 would have slowed
    // the body.
    rb->AddForce({1, 0, 0}, ForceMode::Impulse);
    engine->Step(0.02);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f) << "the last good mass (1) is kept";
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndParentAndPushesBodies) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* paddle = Box("Paddle", {0, 0, 0}, {1, 1, 1});
    paddle->transform()->SetParent(parent->transform());
    auto* rb = paddle->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    GameObject* ball = Ball("Ball", {2, 0, 0});
    ball->GetComponent<Rigidbody>()->useGravity = false;
    engine->Step(0.0);
    // The parent moves 40 * 0.05 = 2 m in all. The paddle's front face ends at 2.5, so a ball of
    // radius 0.5 belongs near 3.0; the 2.9 leaves room for slight overlap.
    for (int i = 0; i < 40; ++i) {
        parent->transform()->SetPosition(parent->transform()->position() + Vector3(0.05f, 0, 0));
        engine->Step(0.02);
    }
    EXPECT_NEAR(paddle->transform()->position().x, 2.0f, 1e-5f);
    EXPECT_GT(ball->transform()->position().x, 2.9f) << "the ball was pushed ahead";
    // The query point lies inside the paddle's final place, so the collider must have followed the
    // parent too.
    EXPECT_TRUE(engine::Physics::CheckSphere({2, 0, 0}, 0.1f));
}

TEST_F(RigidbodyTest, MovePositionReachesTheTargetAtTheNextStep) {
    GameObject* go = Box("Lift", {0, 0, 0}, {1, 1, 1});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    engine->Step(0.0);
    rb->MovePosition({0, 1, 0});
    rb->MoveRotation(engine::Quaternion::Euler(0, 90, 0));
    // Both moves are requests: the transform stays put until the fixed step carries them out.
    EXPECT_EQ(go->transform()->position(), Vector3::zero());
    engine->Step(0.02);
    EXPECT_EQ(go->transform()->position(), Vector3(0, 1, 0));
    EXPECT_EQ(go->transform()->rotation(), engine::Quaternion::Euler(0, 90, 0));
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
    GameObject* go = Ball("Body", {0, 5, 0});
    auto* rb = go->GetComponent<Rigidbody>();
    // Gravity stays on, so the y freeze has something to resist, and the torque below does the
    // same for the rotation. The free x axis still covers 1 m/s * 0.2 s.
    rb->constraints =
        engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation;
    rb->SetVelocity({1, 0, 0});
    engine->Step(0.0);
    rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_EQ(go->transform()->position().y, 5.0f);
    EXPECT_NEAR(go->transform()->position().x, 0.2f, 1e-4f);
    EXPECT_EQ(go->transform()->rotation(), engine::Quaternion::identity());
}

TEST_F(RigidbodyTest, SleepWakeAndCentreOfMass) {
    Floor();
    GameObject* go = GameObject::Create("Dumbbell");
    go->transform()->SetPosition({0, 3, 0});
    auto* a = go->AddComponent<engine::SphereCollider>();
    a->center = {-1, 0, 0};
    auto* b = go->AddComponent<engine::BoxCollider>();
    b->center = {1, 0, 0};
    b->size = {1, 1, 1};
    auto* rb = go->AddComponent<Rigidbody>();
    engine->Step(0.0);
    EXPECT_EQ(rb->centerOfMass(), Vector3(0, 0, 0)) << "equal volumes balance in the middle";
    // The new centre is given in local space. With the object unrotated at (0,3,0), the world
    // value is a plain sum.
    rb->SetCenterOfMass({0.5f, 0, 0});
    EXPECT_EQ(rb->worldCenterOfMass(), Vector3(0.5f, 3, 0));
    // No fixed step has run yet, so the body is still at exactly y = 3 when it is put to sleep.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    Steps(5);
    EXPECT_EQ(go->transform()->position().y, 3.0f) << "a sleeping body does not fall";
    rb->WakeUp();
    Steps(5);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(go->transform()->position().y, 3.0f);
}

TEST_F(RigidbodyTest, RestingBodyFallsAsleep) {
    Floor();
    GameObject* go = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    auto* rb = go->AddComponent<Rigidbody>();
    engine->Step(0.0);
    // Four seconds without a disturbance must be enough for the body to fall asleep by itself,
    // with no call to Sleep.
    Steps(200);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_NEAR(go->transform()->position().y, 0.5f, 0.02f);
}

}  // namespace
