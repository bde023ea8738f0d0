/*
 * Moves a character controller against floors, walls, steps and ramps and checks where it ends up
 * and what it reports. Each test places the player with its feet at a given point and runs a
 * zero-length frame before the first Move. Expected positions come from the size of the capsule,
 * which is 0.5 m in radius and has its centre 1 m above its feet.
 */
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestSupport.h"

using engine::CharacterController;
using engine::CollisionFlags;
using engine::GameObject;
using engine::Vector3;
using physics_test::PhysicsFixture;

namespace {

class HitRecorder : public engine::MonoBehaviour, public engine::IControllerColliderHitListener {
public:
    std::vector<std::string> hits;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override {
        // The name is copied, so the record does not depend on the collider living on.
        hits.push_back(hit.collider->gameObject()->name());
    }
};

class CharacterControllerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Floor();
    }
    CharacterController* Player(const Vector3& feet) {
        GameObject* go = GameObject::Create("Player");
        // The transform is the capsule's centre: 1 m of half height, plus a 0.08 m gap to the
        // ground. A player standing on the floor is therefore expected at a y just above 1.
        go->transform()->SetPosition(feet + Vector3(0, 1.0f + 0.08f, 0));
        auto* cc = go->AddComponent<CharacterController>();
        cc->stepOffset = 0.4f;
        return cc;
    }
    // Walks along `direction` for `steps` fixed frames with gravity, as a movement script would.
    void Walk(CharacterController* cc, const Vector3& perStep, int steps) {
        for (int i = 0; i < steps; ++i) {
            // The downward part presses the player onto the ground in every move, so that it
            // follows the surface and can be found grounded.
            cc->Move(perStep + Vector3(0, -0.1f, 0));
            engine->Step(0.02);
        }
    }
    // A ramp rising along +x at `degrees`, from x = 1.
    static void Ramp(float degrees) {
        GameObject* ramp = GameObject::Create("Ramp");
        auto* mesh = ramp->AddComponent<engine::MeshCollider>();
        // The run is 10 m, from x = 1 to x = 11, so 25 degrees rise about 4.7 m and 60 degrees
        // about 17.3 m.
        const float rise = std::tan(degrees * engine::Mathf::Deg2Rad) * 10.0f;
        mesh->vertices = {{1, 0, -5}, {11, rise, -5}, {11, rise, 5}, {1, 0, 5}};
        // In this order the cross product of the edges points up and toward -x, the side the
        // player comes from.
        mesh->triangles = {0, 2, 1, 0, 3, 2};
    }
};

TEST_F(CharacterControllerTest, StandsGroundedOnTheFloor) {
    CharacterController* cc = Player({0, 0.5f, 0});
    engine->Step(0.0);
    // The player starts 0.5 m up and has not moved yet, so no ground contact has been found.
    EXPECT_FALSE(cc->isGrounded());
    // Thirty moves of 0.1 m could fall 3 m, far more than the drop here. There is no Step between
    // them, so each Move has to take effect at once.
    for (int i = 0; i < 30; ++i)
        cc->Move({0, -0.1f, 0});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(engine::HasFlag(cc->collisionFlags(), CollisionFlags::Below));
    EXPECT_NEAR(cc->transform()->position().y, 1.0f, 0.1f);
    EXPECT_GT(cc->transform()->position().y, 1.0f);
    // Jumping clears the ground for that move.
    cc->Move({0, 0.5f, 0});
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, SlidesAlongAWallAndReportsSides) {
    Box("Wall", {0, 1.5f, 2}, {20, 3, 1});
    CharacterController* cc = Player({0, 0, 0});
    auto* recorder = cc->gameObject()->AddComponent<HitRecorder>();
    engine->Step(0.0);
    Walk(cc, {0.05f, 0, 0.1f}, 40);
    const Vector3 p = cc->transform()->position();
    // The wall's near face is at 2 - 0.5 = 1.5, and the capsule's radius holds the centre another
    // 0.5 m back.
    EXPECT_LT(p.z, 1.5f - 0.5f + 0.01f) << "stopped by the wall";
    EXPECT_GT(p.z, 0.8f);
    // 40 steps of 0.05 m make 2 m sideways, the full amount, though the wall cut the forward part
    // from 4 m to about 1 m.
    EXPECT_NEAR(p.x, 2.0f, 0.1f) << "kept the sideways part of the motion";
    cc->Move({0, 0, 0.1f});
    EXPECT_TRUE(engine::HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
    EXPECT_NE(std::find(recorder->hits.begin(), recorder->hits.end(), "Wall"), recorder->hits.end());
}

TEST_F(CharacterControllerTest, ClimbsAStepBelowTheStepOffsetOnly) {
    struct Case {
        float height;
        bool climbs;
    };
    // The step offset of 0.4 m lies between the two heights. The step's front is at z = 2 and the
    // walk is 60 x 0.05 = 3 m, so a player that climbs ends on top, while a blocked one stays
    // short of 1.5.
    for (const Case c : {Case{0.3f, true}, Case{0.6f, false}}) {
        GameObject* step = Box("Step", {0, c.height * 0.5f, 3}, {10, c.height, 2});
        CharacterController* cc = Player({0, 0, 0});
        engine->Step(0.0);
        Walk(cc, {0, 0, 0.05f}, 60);
        const Vector3 p = cc->transform()->position();
        if (c.climbs) {
            EXPECT_NEAR(p.y, 1.0f + c.height, 0.1f) << "on top of a " << c.height << " m step";
            EXPECT_GT(p.z, 2.5f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            EXPECT_NEAR(p.y, 1.0f, 0.1f) << "in front of a " << c.height << " m step";
            EXPECT_LT(p.z, 2.0f - 0.5f + 0.01f);
        }
        // Both objects go at once, or the second case would run into the step and the player of
        // the first.
        engine::Object::DestroyImmediate(step);
        engine::Object::DestroyImmediate(cc->gameObject());
    }
}

TEST_F(CharacterControllerTest, WalksUpAGentleSlopeAndStopsAtASteepOne) {
    Ramp(25.0f);
    CharacterController* cc = Player({0, 0, 0});
    engine->Step(0.0);
    Walk(cc, {0.05f, 0, 0}, 80);
    // The walk is 4 m long and the ramp starts at x = 1. At x = 3 the surface is already 2 x
    // tan(25) = 0.93 m up, which the height check relies on.
    EXPECT_GT(cc->transform()->position().x, 3.0f);
    EXPECT_GT(cc->transform()->position().y, 1.5f) << "climbed the 25 degree ramp";
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, StopsAtASlopeSteeperThanTheLimit) {
    Ramp(60.0f);
    CharacterController* cc = Player({0, 0, 0});
    engine->Step(0.0);
    Walk(cc, {0.05f, 0, 0}, 80);
    // The limit is the 0.4 m step offset plus 0.05 m of slack above the standing height.
    EXPECT_LT(cc->transform()->position().y, 1.0f + 0.45f) << "no higher than one step offset";
    EXPECT_LT(cc->transform()->position().x, 1.6f);
}

TEST_F(CharacterControllerTest, VelocityIsLastDisplacementOverTheFrameTime) {
    CharacterController* cc = Player({0, 0, 0});
    engine->Step(0.0);
    engine->Step(0.05);  // Move outside a step uses the frame time
    cc->Move({0.1f, 0, 0});
    EXPECT_NEAR(cc->velocity().x, 0.1f / 0.05f, 1e-3f);
}

TEST_F(CharacterControllerTest, DisabledControllerIsFreelyPlacedAndNotHit) {
    CharacterController* cc = Player({0, 0, 0});
    engine->Step(0.0);
    // The ray runs along z at the height of the player's centre, where nothing else stands, so hit
    // and miss depend on the controller alone.
    EXPECT_TRUE(engine::Physics::Raycast({0, 1, -5}, {0, 0, 1}, 10.0f));
    cc->SetEnabled(false);
    EXPECT_FALSE(engine::Physics::Raycast({0, 1, -5}, {0, 0, 1}, 10.0f));
    cc->transform()->SetPosition({0, -3, 0});  // inside the floor: allowed while disabled
    EXPECT_EQ(cc->transform()->position(), Vector3(0, -3, 0));
    testing_support::LogCapture log;
    // Moving a disabled controller is not fatal: it returns no contact flags and leaves a message
    // in the log.
    EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_TRUE(log.Contains("inactive controller"));
}

}  // namespace
