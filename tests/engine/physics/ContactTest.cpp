/*
 * Runs small scenes step by step and checks which contact and trigger callbacks arrive, on which
 * side, in what order and with what values. Most tests put a ContactLog on the objects, advance
 * the engine and compare counts or the exact sequence. The same rules recur: an overlap starts
 * with one enter, goes on with stays and ends with an exit only if the shapes move apart.
 * Disabling, deactivating or destroying a side ends it silently. The last two tests cover what
 * keeps pairs apart and the settings asset the world reads at start.
 */
#include "engine/core/LayerMask.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using physics_test::ContactLog;
using physics_test::PhysicsFixture;
using Kinds = std::vector<std::string>;

namespace {

class ContactTest : public PhysicsFixture {};

TEST_F(ContactTest, BallOnFloorEntersOnceStaysThenExitsOnceWhenLifted) {
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactLog>();
    // Radius 0.5 at height 0.55 leaves a gap of 0.05 above the floor's top at y = 0, so the enter
    // comes from a real landing and not from a starting overlap.
    GameObject* ball = Ball("Ball", {0, 0.55f, 0});
    auto* log = ball->AddComponent<ContactLog>();
    engine->Step(0.0);
    Steps(30);
    EXPECT_EQ(log->Count("CollisionEnter"), 1);
    // Of 30 steps one is the enter, which leaves up to nine for the short fall.
    EXPECT_GE(log->Count("CollisionStay"), 20);
    EXPECT_EQ(log->Count("CollisionExit"), 0);
    EXPECT_EQ(floorLog->Count("CollisionEnter"), 1) << "both sides hear it";
    ASSERT_FALSE(log->entries.empty());
    EXPECT_EQ(log->entries.front().other, "Floor");
    EXPECT_GT(log->entries.front().contacts, 0);
    EXPECT_GT(log->entries.front().normal.y, 0.9f) << "normal points from the other towards this";
    EXPECT_LT(floorLog->entries.front().normal.y, -0.9f);

    ball->transform()->SetPosition({0, 5, 0});  // a teleport away exits at the next step
    Steps(1);
    EXPECT_EQ(log->Count("CollisionExit"), 1);
    // The ball is still falling from y = 5, so these steps can show only a repeated exit, not a
    // new landing.
    Steps(3);
    EXPECT_EQ(log->Count("CollisionExit"), 1);
    EXPECT_EQ(floorLog->Count("CollisionExit"), 1);
}

TEST_F(ContactTest, RelativeVelocityIsTakenBeforeTheSolver) {
    Box("Wall", {3, 0, 0}, {1, 4, 4});
    GameObject* ball = Ball("Ball", {0, 0, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    // Gravity would add a y part to the velocity and break the exact comparison below.
    rb->useGravity = false;
    rb->SetVelocity({5, 0, 0});
    auto* log = ball->AddComponent<ContactLog>();
    engine->Step(0.0);
    // The wall's face is at x = 2.5, so the ball touches it with its centre at x = 2. At 5 m/s a
    // step covers 0.1, so contact comes after about 20 steps and 40 leave room.
    Steps(40);
    ASSERT_GE(log->Count("CollisionEnter"), 1);
    // Refers into the log's vector, which may reallocate when an entry is added, so no step may
    // run while it is in use.
    const ContactLog::Entry& enter = log->entries.front();
    // Other (the wall, still) minus this: exactly the approach speed, so a 5 m/s threshold holds inclusively.
    EXPECT_EQ(enter.relativeVelocity, Vector3(-5, 0, 0));
    EXPECT_TRUE(enter.relativeVelocity.magnitude() >= 5.0f);
    EXPECT_LT(enter.ownVelocity.x, 4.0f) << "the body's own velocity read inside is the one after the step";
}

TEST_F(ContactTest, StaticTriggerSeesAKinematicBodyPassThrough) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* mover = Box("Mover", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
    mover->AddComponent<Rigidbody>()->isKinematic = true;
    auto* moverLog = mover->AddComponent<ContactLog>();
    engine->Step(0.0);
    // Sixty moves of 0.1 take the mover from x = -3 to 3. The boxes overlap while its centre is
    // between -1.25 and 1.25, about 25 steps, so more than ten stays are due. Each move comes
    // before its step, so that step sees the new place.
    for (int i = 0; i < 60; ++i) {
        mover->transform()->SetPosition(mover->transform()->position() + Vector3(0.1f, 0, 0));
        engine->Step(0.02);
    }
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);
    EXPECT_GT(zoneLog->Count("TriggerStay"), 10);
    EXPECT_EQ(moverLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(moverLog->Count("TriggerExit"), 1);
    // The mover's box is solid, but one trigger in the pair is enough to make it a trigger pair on
    // both sides.
    EXPECT_EQ(zoneLog->Count("CollisionEnter"), 0);
    // Order: enter first, exit last.
    EXPECT_EQ(zoneLog->entries.front().what, "TriggerEnter");
    EXPECT_EQ(zoneLog->entries.back().what, "TriggerExit");
}

TEST_F(ContactTest, StaticThingsDoNotTriggerEachOther) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* log = zone->AddComponent<ContactLog>();
    // Solid, without a body and in the middle of the zone, so only the lack of anything movable
    // keeps the log empty.
    Box("Rock", {0, 0, 0}, {1, 1, 1});
    engine->Step(0.0);
    Steps(5);
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(ContactTest, CharacterControllerAndItsBodilessTriggersCountAsKinematic) {
    Floor();
    // Covers x from 2.5 to 3.5 and z from -1 to 1. The sensor passes at z = 6, so the zone's
    // single enter and exit belong to the player alone.
    GameObject* zone = Box("Zone", {3, 1, 0}, {1, 2, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* player = GameObject::Create("Player");
    player->transform()->SetPosition({0, 1.1f, 0});
    auto* cc = player->AddComponent<engine::CharacterController>();
    auto* playerLog = player->AddComponent<ContactLog>();
    // A pickup sensor ahead of the player, with no body of its own, and a static trigger it should see.
    GameObject* sensor = Box("Sensor", {0, 1.1f, 6}, {0.5f, 0.5f, 0.5f}, true);
    sensor->transform()->SetParent(player->transform());
    auto* sensorLog = sensor->AddComponent<ContactLog>();
    GameObject* coin = Box("Coin", {3, 1.1f, 6}, {0.5f, 0.5f, 0.5f}, true);
    engine->Step(0.0);
    for (int i = 0; i < 60; ++i) {
        // Sixty moves take the player from x = 0 to about 6, through the zone and out again. The
        // sensor is carried along and crosses the coin at x = 3.
        cc->Move({0.1f, -0.01f, 0});
        engine->Step(0.02);
    }
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);
    // Exactly one, for the zone: the coin met by the child sensor is not reported to the player as
    // well.
    EXPECT_EQ(playerLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(sensorLog->Count("TriggerEnter"), 1) << "the sensor rides with the controller";
    EXPECT_EQ(sensorLog->entries.front().other, "Coin");
    (void)coin;
}

TEST_F(ContactTest, DisablingOrDestroyingSendsNoExitAndALaterOverlapIsNewEnter) {
    // Both functions act on the zone and never on the body, so the body's log is that of the side
    // left behind.
    struct Case {
        const char* name;
        std::function<void(GameObject& zone)> leave;
        std::function<void(GameObject& zone)> back;
    };
    const std::vector<Case> cases = {
        {"collider disabled", [](GameObject& z) { z.GetComponent<engine::BoxCollider>()->SetEnabled(false); },
         [](GameObject& z) { z.GetComponent<engine::BoxCollider>()->SetEnabled(true); }},
        {"object deactivated", [](GameObject& z) { z.SetActive(false); },
         [](GameObject& z) { z.SetActive(true); }},
    };
    for (const Case& c : cases) {
        GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        auto* zoneLog = zone->AddComponent<ContactLog>();
        GameObject* body = Ball("Body", {0, 0, 0});
        // Without gravity the ball stays at the zone's centre, so only switching the zone can end
        // the overlap.
        body->GetComponent<Rigidbody>()->useGravity = false;
        auto* bodyLog = body->AddComponent<ContactLog>();
        engine->Step(0.0);
        Steps(3);
        // Three steps give three entries, so the zero-length frame before them adds none.
        EXPECT_EQ(bodyLog->Kinds(), (Kinds{"TriggerEnter", "TriggerStay", "TriggerStay"})) << c.name;
        c.leave(*zone);
        Steps(3);
        c.back(*zone);
        Steps(2);
        // The three steps without the zone leave no trace. The two after its return add an enter
        // and a stay, which shows that the old overlap was forgotten and not resumed.
        EXPECT_EQ(bodyLog->Kinds(),
                  (Kinds{"TriggerEnter", "TriggerStay", "TriggerStay", "TriggerEnter", "TriggerStay"}))
            << c.name;
        EXPECT_EQ(zoneLog->Count("TriggerExit"), 0) << c.name;
        engine::Object::DestroyImmediate(zone);
        engine::Object::DestroyImmediate(body);
    }

    // Destroyed: the survivor hears no exit.
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* body = Ball("Body", {0, 0, 0});
    body->GetComponent<Rigidbody>()->useGravity = false;
    auto* bodyLog = body->AddComponent<ContactLog>();
    Steps(2);
    // Only enters and exits are counted afterwards, so it does not matter whether a stay still
    // arrives before the object is gone.
    engine::Object::Destroy(zone);
    Steps(3);
    EXPECT_EQ(bodyLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(bodyLog->Count("TriggerExit"), 0);
}

TEST_F(ContactTest, DisabledCharacterControllerSendsNoExit) {
    GameObject* zone = Box("Zone", {0, 1, 0}, {2, 2, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* player = GameObject::Create("Player");
    player->transform()->SetPosition({0, 1, 0});
    auto* cc = player->AddComponent<engine::CharacterController>();
    engine->Step(0.0);
    Steps(2);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 1);
    cc->SetEnabled(false);
    // Steps run both at the far place and, after the return, with the controller enabled. Neither
    // the jump away nor the return may produce an exit for the overlap dropped at the disabling.
    player->transform()->SetPosition({50, 1, 0});  // free to teleport while disabled
    Steps(2);
    player->transform()->SetPosition({0, 1, 0});
    cc->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 0);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 2);
}

TEST_F(ContactTest, LayerMatrixAndIgnoreCollisionKeepPairsApart) {
    engine::LayerMask::SetLayerName(8, "Ghost");
    GameObject* floor = Floor();
    GameObject* ghost = Ball("Ghost", {0, 0.6f, 0});
    ghost->SetLayer(8);
    // Three units to the side, so it cannot touch the ghost. It keeps the floor's layer, so the
    // layer matrix would let the two collide and only the ignored pair can make it fall.
    GameObject* ball = Ball("Ball", {3, 0.6f, 0});
    auto& world = engine->Service<engine::PhysicsWorld>();
    world.settings().SetLayersCollide(0, 8, false);
    engine::Physics::IgnoreCollision(*ball->GetComponent<engine::SphereCollider>(),
                                     *floor->GetComponent<engine::BoxCollider>());
    engine->Step(0.0);
    // Half a second of free fall at 9.81 is about 1.25 m, from 0.6 down to about -0.65. A ball
    // held by the floor would stay near 0.5.
    Steps(25);
    EXPECT_LT(ghost->transform()->position().y, -0.5f) << "its layer does not meet the floor's";
    EXPECT_LT(ball->transform()->position().y, -0.5f) << "the pair is ignored";
}

TEST_F(ContactTest, SettingsAssetSetsGravityAndLayerMatrix) {
    assets.Write("config/PhysicsSettings.json",
                 R"({"type": "PhysicsSettings", "gravity": [0, -2, 0], "queriesHitTriggers": false,
                     "ignoredLayerPairs": [["Water", "UI"], ["Default", "Nowhere"]]})");
    testing_support::LogCapture log;
    // The fixture's setup has already started an engine without this file. The asset must be
    // written and the log capture running before the new one starts, or the settings and the
    // warning would be missed.
    engine.reset();
    Start();
    auto& s = engine->Service<engine::PhysicsWorld>().settings();
    EXPECT_EQ(s.gravity, Vector3(0, -2, 0));
    EXPECT_FALSE(s.queriesHitTriggers);
    EXPECT_FALSE(s.LayersCollide(4, 5));
    // A pair the file does not list still collides.
    EXPECT_TRUE(s.LayersCollide(0, 4));
    // The bad pair is reported by name, yet the gravity and the good pair from the same file still
    // apply.
    EXPECT_TRUE(log.Contains("unknown layer \"Nowhere\""));
}

}  // namespace
