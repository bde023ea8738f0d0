// The world remembers which body (or controller) each collider rides between steps; these scenes
// change that after the collider joined and check the world notices.
#include <functional>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/RaycastHit.h"

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using physics_test::ContactLog;
using physics_test::PhysicsFixture;

namespace {

// Builders shared by the scenes below. Neither sets a position, so a new object counts as standing
// at the origin, which is where the test zones are centred.
class ColliderRoleTest : public PhysicsFixture {
protected:
    // Adds a kinematic body, so that neither gravity nor contacts move it out of the zone during
    // the steps. Returns it so a caller can disable it in the same expression.
    static Rigidbody* StillBody(GameObject* go) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        return rb;
    }
    // A solid sphere collider without a body: static until a body on its own object or on a parent
    // carries it. With radius 0.25 it lies wholly inside a zone that reaches 1 unit each way.
    static GameObject* Sphere(const std::string& name, float radius = 0.25f) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::SphereCollider>()->radius = radius;
        return go;
    }
};

// A static trigger only hears things that move, so the zone's log tells whether the collider inside
// it rides a body right now.
TEST_F(ColliderRoleTest, ChangesToWhichBodyAColliderRidesReachTheWorld) {
    // What a case's build hands to its change. The other object is the parent or carrier and stays
    // null when the scene has none; the collider must be set, since the loop uses it unchecked.
    struct Scene {
        GameObject* collider = nullptr;
        GameObject* other = nullptr;
    };
    // Build runs before the first step and change only after the world has settled. The flag also
    // fixes the state before the change, which must be the opposite one, so a case that changes
    // nothing fails.
    struct Case {
        const char* name;
        std::function<Scene()> build;
        std::function<void(Scene&)> change;
        bool ridesAfter;
    };
    const std::vector<Case> cases = {
        {"body added to the parent after the collider",
         [] {
             GameObject* parent = GameObject::Create("Parent");
             GameObject* c = Sphere("Thing");
             c->transform()->SetParent(parent->transform());
             return Scene{c, parent};
         },
         [](Scene& s) { StillBody(s.other); }, true},
        {"body on the collider's own object removed",
         [] {
             GameObject* c = Sphere("Thing");
             StillBody(c);
             return Scene{c, nullptr};
         },
         [](Scene& s) { engine::Object::DestroyImmediate(s.collider->GetComponent<Rigidbody>()); }, false},
        {"parent's body disabled",
         [] {
             GameObject* parent = GameObject::Create("Parent");
             StillBody(parent);
             GameObject* c = Sphere("Thing");
             c->transform()->SetParent(parent->transform());
             return Scene{c, parent};
         },
         [](Scene& s) { s.other->GetComponent<Rigidbody>()->SetEnabled(false); }, false},
        {"parent's disabled body enabled",
         [] {
             GameObject* parent = GameObject::Create("Parent");
             // Disabled before the world first steps, so the collider starts out static although a
             // body component sits above it.
             StillBody(parent)->SetEnabled(false);
             GameObject* c = Sphere("Thing");
             c->transform()->SetParent(parent->transform());
             return Scene{c, parent};
         },
         [](Scene& s) { s.other->GetComponent<Rigidbody>()->SetEnabled(true); }, true},
        {"collider reparented under a body",
         [] {
             GameObject* carrier = GameObject::Create("Carrier");
             StillBody(carrier);
             // The sphere starts unparented. The carrier has a body but no collider, so it gives
             // the zone nothing to hear by itself.
             return Scene{Sphere("Thing"), carrier};
         },
         [](Scene& s) { s.collider->transform()->SetParent(s.other->transform()); }, true},
        {"collider reparented out of a body",
         [] {
             GameObject* carrier = GameObject::Create("Carrier");
             StillBody(carrier);
             GameObject* c = Sphere("Thing");
             c->transform()->SetParent(carrier->transform());
             return Scene{c, carrier};
         },
         [](Scene& s) { s.collider->transform()->SetParent(nullptr); }, false},
        {"disabled body nearer than the parent's hides it",
         [] {
             // The change adds a body to the collider's own object and disables it at once. The
             // lookup must stop at that nearest body rather than go on to the parent's enabled
             // one, so the collider turns static.
             GameObject* parent = GameObject::Create("Parent");
             StillBody(parent);
             GameObject* c = Sphere("Thing");
             c->transform()->SetParent(parent->transform());
             return Scene{c, parent};
         },
         [](Scene& s) { StillBody(s.collider)->SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        // Spans -1 to 1 on each axis and has no body, so it is static. A fresh zone for each case
        // means the counts below start from zero.
        GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        auto* zoneLog = zone->AddComponent<ContactLog>();
        Scene scene = c.build();
        engine->Step(0.0);
        Steps(3);
        const int entersBefore = zoneLog->Count("TriggerEnter");
        // A collider that rides only after the change must have been silent so far. One that loses
        // its body must already have entered once, or its later silence would prove nothing.
        EXPECT_EQ(entersBefore, c.ridesAfter ? 0 : 1) << c.name;
        c.change(scene);
        Steps(3);
        // Taken three steps after the change, so that whatever the change itself causes is already
        // in the log. The next two steps then show only the steady state.
        const size_t logged = zoneLog->entries.size();
        Steps(2);
        if (c.ridesAfter) {
            // The count was 0 before the change, so this one enter comes from the change.
            EXPECT_EQ(zoneLog->Count("TriggerEnter"), 1) << c.name;
            // One overlapping pair logs one stay per step, so two steps add exactly two entries.
            EXPECT_EQ(zoneLog->entries.size(), logged + 2) << c.name << ": stays go on";
            // It really moves with the body: carried away, it leaves the zone.
            Rigidbody* rb = scene.collider->GetComponentInParent<Rigidbody>();
            // Stops the whole test, not just this case, because the next line dereferences the
            // body.
            ASSERT_NE(rb, nullptr) << c.name;
            // Moves the object that owns the body, which may be the parent. At x = 10 the sphere
            // is far outside the zone's edge at x = 1, so a single step must bring the exit.
            rb->transform()->SetPosition({10, 0, 0});
            Steps(1);
            EXPECT_EQ(zoneLog->Count("TriggerExit"), 1) << c.name;
        } else {
            EXPECT_EQ(zoneLog->entries.size(), logged) << c.name << ": a static pair is not a pair";
            EXPECT_EQ(zoneLog->Count("TriggerExit"), 0) << c.name << ": a changed role sends no exit";
        }
        // Clears the scene at once, since the next case builds at the same spot and a leftover
        // collider would show up in its zone. The collider goes before its parent, while its
        // pointer is still good.
        engine::Object::DestroyImmediate(zone);
        engine::Object::DestroyImmediate(scene.collider);
        if (scene.other) engine::Object::DestroyImmediate(scene.other);
    }
}

// Casts a ray when switched on, which syncs the world between its collider joining and its body
// joining, later in the same switch-on.
class RaysOnEnable : public engine::MonoBehaviour {
public:
    // The ray's answer is dropped; only the sync it causes matters here.
    void OnEnable() override { engine::Physics::Raycast(Vector3(0, 5, 0), Vector3::down(), 10.0f); }
};

// Covers a world that already took the collider for static when the body arrives. Enter counts run
// on through the test, so the second switch-on is expected to bring the total to 2.
TEST_F(ColliderRoleTest, BodyThatJoinsAfterItsColliderWasSyncedIsStillRidden) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* thing = Sphere("Thing");
    // Must be added after the collider and before the body. With the body in front of it, the ray
    // would find the body already joined and the test would no longer cover the late join.
    thing->AddComponent<RaysOnEnable>();
    StillBody(thing);
    engine->Step(0.0);
    Steps(2);
    ASSERT_EQ(zoneLog->Count("TriggerEnter"), 1);

    // Off and on again: collider, ray, then body join in that order.
    thing->SetActive(false);
    // Steps taken while the object is off let the world drop the pair, so switching it on again
    // starts a new overlap.
    Steps(2);
    thing->SetActive(true);
    Steps(2);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 2) << "back on, it is a new enter";
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 0);
    thing->transform()->SetPosition({10, 0, 0});
    Steps(1);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1) << "the collider moves with its body";
}

// A bodiless trigger under a character controller rides it; a coin (a static trigger) sees it then.
TEST_F(ColliderRoleTest, TriggerNoticesTheControllerItRides) {
    // The controllerEnabled flag is read only when controllerAtStart is true; the first case adds
    // its controller in the change instead.
    struct Case {
        const char* name;
        bool controllerAtStart, controllerEnabled, sensorIsTrigger;
        std::function<void(GameObject& player, GameObject& sensor)> change;
    };
    const std::vector<Case> cases = {
        {"controller added after the trigger", false, true, true,
         [](GameObject& p, GameObject&) { p.AddComponent<engine::CharacterController>(); }},
        {"disabled controller enabled", true, false, true,
         [](GameObject& p, GameObject&) { p.GetComponent<engine::CharacterController>()->SetEnabled(true); }},
        {"solid collider under a controller made a trigger", true, true, false,
         [](GameObject&, GameObject& s) { s.GetComponent<engine::BoxCollider>()->isTrigger = true; }},
    };
    for (const Case& c : cases) {
        GameObject* player = GameObject::Create("Player");
        player->transform()->SetPosition({0, 1.1f, 0});
        if (c.controllerAtStart)
            player->AddComponent<engine::CharacterController>()->SetEnabled(c.controllerEnabled);
        // Placed 6 units ahead, away from the player itself. Parenting has to keep the world
        // position: read as local, y would become 2.2 and the half-unit box would miss the coin at
        // 1.1.
        GameObject* sensor = Box("Sensor", {0, 1.1f, 6}, {0.5f, 0.5f, 0.5f}, c.sensorIsTrigger);
        sensor->transform()->SetParent(player->transform());
        auto* sensorLog = sensor->AddComponent<ContactLog>();
        GameObject* coin = Box("Coin", {0, 1.1f, 6}, {0.5f, 0.5f, 0.5f}, true);
        engine->Step(0.0);
        Steps(3);
        // In each case one condition is still lacking: the controller, its being enabled, or the
        // sensor being a trigger. The sensor already overlaps the coin, so any early enter would
        // show here.
        EXPECT_EQ(sensorLog->Count("TriggerEnter"), 0) << c.name;
        c.change(*player, *sensor);
        Steps(2);
        EXPECT_EQ(sensorLog->Count("TriggerEnter"), 1) << c.name;
        // Guards the call to front() below, which is undefined on an empty vector.
        ASSERT_FALSE(sensorLog->entries.empty()) << c.name;
        EXPECT_EQ(sensorLog->entries.front().other, "Coin") << c.name;

        // Controller switched off: the sensor is a static trigger again and the pair just stops.
        player->GetComponent<engine::CharacterController>()->SetEnabled(false);
        // Only the length is compared afterwards, so a further stay would fail the check just as
        // an exit would.
        const size_t logged = sensorLog->entries.size();
        Steps(2);
        EXPECT_EQ(sensorLog->entries.size(), logged) << c.name;
        EXPECT_EQ(sensorLog->Count("TriggerExit"), 0) << c.name;
        engine::Object::DestroyImmediate(player);
        // The coin is not a child of the player, so it needs its own call. Left in place, it would
        // overlap the next case's sensor.
        engine::Object::DestroyImmediate(coin);
    }
}

// Shape fields and scale are plain values the game may change any time; the next step uses them.
TEST_F(ColliderRoleTest, ShapeChangedInPlaceIsSeenAtTheNextStep) {
    // Grow has to bring the box under the ray at x = 1 and shrink has to undo it, so a change is
    // checked in both directions.
    struct Case {
        const char* name;
        std::function<void(engine::BoxCollider&)> grow;
        std::function<void(engine::BoxCollider&)> shrink;
    };
    // The unit box ends at x = 0.5. Size 3 or parent scale 3 moves that edge to 1.5, and center 1
    // shifts the box to 0.5 to 1.5, so each puts x = 1 well inside.
    const std::vector<Case> cases = {
        {"size",
         [](engine::BoxCollider& b) {
             b.size = {3, 1, 3};
         },
         [](engine::BoxCollider& b) {
             b.size = {1, 1, 1};
         }},
        {"center",
         [](engine::BoxCollider& b) {
             b.center = {1, 0, 0};
         },
         [](engine::BoxCollider& b) {
             b.center = {0, 0, 0};
         }},
        {"parent's scale",
         [](engine::BoxCollider& b) {
             // Changes nothing on the box or its own transform, so the new shape can be noticed
             // only through the inherited scale.
             b.transform()->parent()->SetLocalScale({3, 1, 3});
         },
         [](engine::BoxCollider& b) {
             b.transform()->parent()->SetLocalScale({1, 1, 1});
         }},
    };
    // A ray straight down at x = 1 misses a unit box at the origin and hits it once it reaches there.
    auto hits = [] {
        engine::RaycastHit hit;
        return engine::Physics::Raycast(Vector3(1, 5, 0), Vector3::down(), hit, 10.0f);
    };
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("Parent");
        GameObject* box = Box("Box", {0, 0, 0}, {1, 1, 1});
        box->transform()->SetParent(parent->transform());
        auto* collider = box->GetComponent<engine::BoxCollider>();
        // Lets the world take in the original shape first. Otherwise the grown box could pass as a
        // new collider rather than a changed one.
        Steps(2);
        EXPECT_FALSE(hits()) << c.name;
        c.grow(*collider);
        Steps(1);
        EXPECT_TRUE(hits()) << c.name;
        c.shrink(*collider);
        Steps(1);
        EXPECT_FALSE(hits()) << c.name;
        engine::Object::DestroyImmediate(parent);
    }
}

}  // namespace
