/*
 * Asks the physics queries about small static scenes and checks what they find, in which order and
 * at what distance. Casts sort by distance and then by registration, while overlaps list by
 * registration alone; the NonAlloc forms keep as many results as the buffer holds. Most tests
 * never step the engine, since a query has to take in new objects and moved transforms by itself.
 * Later tests cover layer and trigger filters, questions put to a single collider, mesh colliders
 * and unusable sizes.
 */
#include <array>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestSupport.h"

using engine::Collider;
using engine::GameObject;
using engine::Handle;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;
using physics_test::PhysicsFixture;
using Names = std::vector<std::string>;

namespace {

class QueryTest : public PhysicsFixture {
protected:
    // Keeps the order of the results, so comparing names checks the sorting too. Each hit's
    // collider must still exist.
    static Names NamesOf(const std::vector<RaycastHit>& hits) {
        Names out;
        for (const RaycastHit& h : hits)
            out.push_back(h.collider->gameObject()->name());
        return out;
    }
    static Names NamesOf(const std::vector<Collider*>& found) {
        Names out;
        for (const Collider* c : found)
            out.push_back(c->gameObject()->name());
        return out;
    }
};

TEST_F(QueryTest, RaycastReportsColliderBodyTransformPointNormalDistance) {
    // Two units deep around z = 5, so the near face is at z = 4. That gives the distance of 4 and
    // explains why a ray of 3.9 falls short.
    GameObject* crate = Box("Crate", {0, 0, 5}, {2, 2, 2});
    auto* rb = crate->AddComponent<engine::Rigidbody>();
    rb->isKinematic = true;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_EQ(hit.collider.get(), crate->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(hit.rigidbody.get(), rb);
    EXPECT_EQ(hit.transform.get(), crate->transform());
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.9f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, 100.0f)) << "a ray from inside does not see it";
}

TEST_F(QueryTest, QueriesSeeTransformsSetByCodeAtOnce) {
    GameObject* crate = Box("Crate", {0, 0, 5}, {1, 1, 1});
    engine->Step(0.0);
    // No step follows the move, so both rays depend on the query itself picking up the new
    // position.
    crate->transform()->SetPosition({0, 10, 5});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, 0, 1}));
}

TEST_F(QueryTest, RaycastAllOrdersByDistanceThenRegistration) {
    // Made in an order that differs from the distances, so a list by registration alone would
    // start with Far. The twins share one distance, and only their registration order can rank
    // them.
    Box("Far", {0, 0, 9}, {1, 1, 1});
    Box("Near", {0, 0, 3}, {1, 1, 1});
    Box("TwinA", {0, 0, 6}, {1, 1, 1});
    Box("TwinB", {0, 0, 6}, {1, 1, 1});
    const std::vector<RaycastHit> hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 100.0f);
    EXPECT_EQ(NamesOf(hits), (Names{"Near", "TwinA", "TwinB", "Far"}));

    std::array<RaycastHit, 2> buffer;
    // Four boxes lie on the ray but the buffer holds two. It must get the nearest two, not the
    // first two found, which by registration would be Far and Near.
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), buffer, 100.0f), 2);
    EXPECT_EQ(buffer[0].collider->gameObject()->name(), "Near");
    EXPECT_EQ(buffer[1].collider->gameObject()->name(), "TwinA");
}

TEST_F(QueryTest, OverlapsListByRegistrationAndBuffersTruncate) {
    // Its nearest face is 1.5 from the centre, the farthest of the three matches, yet it is listed
    // first. That tells registration order from distance order.
    Box("First", {2, 0, 0}, {1, 1, 1});
    Ball("Second", {-1, 0, 0}, 0.5f, false);
    Box("Third", {0, 1, 0}, {1, 1, 1});
    Box("Outside", {10, 0, 0}, {1, 1, 1});
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 0, 0}, 2.0f)), (Names{"First", "Second", "Third"}));
    std::array<Handle<Collider>, 2> buffer;
    // Three colliders match; the return value is the number written, not the number found.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 2.0f, buffer), 2);
    EXPECT_EQ(buffer[0]->gameObject()->name(), "First");
    EXPECT_EQ(buffer[1]->gameObject()->name(), "Second");
    // The second argument is half extents: 1.6 reaches First's face at x = 1.5, while a full width
    // of 1.6 would end at 0.8. Third starts at y = 0.5, above the 0.1 reach.
    EXPECT_EQ(NamesOf(Physics::OverlapBox({0, 0, 0}, {1.6f, 0.1f, 0.1f})), (Names{"First", "Second"}));
    EXPECT_TRUE(Physics::CheckSphere({10, 0, 0}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({20, 0, 0}, 1.0f));
}

TEST_F(QueryTest, SweepStartingInsideReportsItAtDistanceZeroAtTheOrigin) {
    Box("Around", {0, 0, 0}, {2, 2, 2});
    Box("Ahead", {0, 0, 6}, {1, 1, 1});
    const std::vector<RaycastHit> hits = Physics::SphereCastAll({0, 0, 0}, 0.25f, {0, 0, 1}, 20.0f);
    ASSERT_EQ(NamesOf(hits), (Names{"Around", "Ahead"}));
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].point, Vector3(0, 0, 0));
    // The distance is how far the sphere's centre travels: the face at z = 5.5 less the radius
    // 0.25 gives 5.25.
    EXPECT_NEAR(hits[1].distance, 5.5f - 0.25f, 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Around");
}

TEST_F(QueryTest, SphereBoxAndCapsuleCastsFindTheFloor) {
    Floor();
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, hit, 10.0f));
    // The centre starts at 5 and stops one radius above the floor's top, so it travels 4.5. That
    // is also why the cast of length 4 at the end finds nothing.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    // A box turned 45 degrees about z reaches down with its corner.
    ASSERT_TRUE(Physics::BoxCast({0, 5, 0}, {0.5f, 0.5f, 0.5f}, {0, -1, 0}, hit,
                                 engine::Quaternion::Euler(0, 0, 45), 10.0f));
    EXPECT_NEAR(hit.distance, 5.0f - 0.70710678f, 5e-3f);  // corners are rounded by 5 mm
    // The lower end of the capsule's axis is at y = 5, so the reckoning is the sphere's: 5 - 0.5 =
    // 4.5. Measured from the upper end it would be 5.5.
    ASSERT_TRUE(Physics::CapsuleCast({0, 5, 0}, {0, 6, 0}, 0.5f, {0, -1, 0}, hit, 10.0f));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, hit, 4.0f));
}

// One filter setting and the names it lets through, listed from near to far. The global flag
// matters only where triggers is UseGlobal; the two override cases set it the opposite way to
// prove that.
struct FilterCase {
    const char* name;
    int mask;
    QueryTriggerInteraction triggers;
    bool globalHitsTriggers;
    Names expected;
};

// Four boxes in one line, each standing for one property, so the names that come back show which
// filter acted. The expected lists show that the default mask leaves out layer 2 while AllLayers
// includes it.
TEST_F(QueryTest, LayerMasksAndTriggerModes) {
    GameObject* onEight = Box("OnEight", {0, 0, 2}, {1, 1, 1});
    onEight->SetLayer(8);
    Box("Trigger", {0, 0, 4}, {1, 1, 1}, true);
    Box("Solid", {0, 0, 6}, {1, 1, 1});
    GameObject* ignored = Box("IgnoreRaycast", {0, 0, 8}, {1, 1, 1});
    ignored->SetLayer(2);
    const FilterCase cases[] = {
        {"defaults",
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         true,
         {"OnEight", "Trigger", "Solid"}},
        {"global off",
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         false,
         {"OnEight", "Solid"}},
        {"collide overrides",
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::Collide,
         false,
         {"OnEight", "Trigger", "Solid"}},
        {"ignore overrides",
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::Ignore,
         true,
         {"OnEight", "Solid"}},
        {"only layer 8", 1 << 8, QueryTriggerInteraction::UseGlobal, true, {"OnEight"}},
        {"all layers",
         Physics::AllLayers,
         QueryTriggerInteraction::Ignore,
         true,
         {"OnEight", "Solid", "IgnoreRaycast"}},
    };
    for (const FilterCase& c : cases) {
        // Set anew for each case, because the value would otherwise carry over from the one
        // before.
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        EXPECT_EQ(NamesOf(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 20.0f, c.mask, c.triggers)),
                  c.expected)
            << c.name;
        // Ray and sphere casts must filter alike, so both are held to the same list.
        EXPECT_EQ(NamesOf(Physics::SphereCastAll({0, 0, 0}, 0.1f, {0, 0, 1}, 20.0f, c.mask, c.triggers)),
                  c.expected)
            << c.name;
    }
}

TEST_F(QueryTest, DisabledCollidersAndInactiveObjectsAreNotFound) {
    GameObject* a = Box("A", {0, 0, 2}, {1, 1, 1});
    GameObject* b = Box("B", {0, 0, 4}, {1, 1, 1});
    Box("C", {0, 0, 6}, {1, 1, 1});
    a->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    b->SetActive(false);
    EXPECT_EQ(NamesOf(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 20.0f)), (Names{"C"}));
    // The sphere spans z from 1.8 to 4.2 and would touch both A and B. C starts at 5.5, out of
    // reach, so the list must be empty.
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 0, 3}, 1.2f)), (Names{}));
}

TEST_F(QueryTest, ClosestPointBoundsAndSingleColliderRaycast) {
    GameObject* go = GameObject::Create("Capsule");
    go->transform()->SetPosition({1, 0, 0});
    go->transform()->SetLocalScale({2, 2, 2});
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 2.0f;
    // Direction 0 lays the capsule along x. With scale 2 the radius becomes 1 and the height 4, so
    // around x = 1 it runs from -1 to 3, which gives the closest points and the extents (2, 1, 1)
    // below.
    capsule->direction = 0;
    EXPECT_EQ(capsule->ClosestPoint({1.5f, 0.2f, 0}), Vector3(1.5f, 0.2f, 0)) << "inside: the point itself";
    EXPECT_EQ(capsule->ClosestPoint({1, 5, 0}), Vector3(1, 1, 0));
    EXPECT_EQ(capsule->ClosestPoint({10, 0, 0}), Vector3(3, 0, 0));
    EXPECT_EQ(capsule->bounds().center, Vector3(1, 0, 0));
    EXPECT_EQ(capsule->bounds().extents, Vector3(2, 1, 1));
    RaycastHit hit;
    // Asks this collider alone. The side is at y = 1, so the ray from 5 travels 4 and one of
    // length 3 falls short.
    ASSERT_TRUE(capsule->Raycast(Ray({1, 5, 0}, {0, -1, 0}), hit, 10.0f));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_FALSE(capsule->Raycast(Ray({1, 5, 0}, {0, -1, 0}), hit, 3.0f));

    GameObject* cube = Box("Turned", {0, 0, 0}, {2, 2, 2});
    cube->transform()->SetRotation(engine::Quaternion::Euler(0, 45, 0));
    auto* box = cube->GetComponent<engine::BoxCollider>();
    // Turned 45 degrees about y, the half width of 1 reaches the square root of 2 along x. The
    // height is along the axis of the turn and does not change.
    EXPECT_NEAR(box->bounds().extents.x, 1.41421356f, 1e-4f);
    EXPECT_NEAR(box->bounds().extents.y, 1.0f, 1e-4f);
}

TEST_F(QueryTest, MeshCollidersFromSceneData) {
    GameObject* ground = GameObject::Create("Ground");
    auto* mesh = ground->AddComponent<engine::MeshCollider>();
    mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Both triangles are wound so that their normals, by the cross product of the first two edges,
    // point up towards the ray from above.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    GameObject* rock = GameObject::Create("Rock");
    rock->transform()->SetPosition({0, 3, 0});
    auto* hull = rock->AddComponent<engine::MeshCollider>();
    hull->convex = true;
    // A convex collider needs only points here, no triangle list. The tip at local y = 1 is at
    // world y = 4, the closest point to (0, 10, 0).
    hull->vertices = {{0, 1, 0}, {1, -1, 1}, {-1, -1, 1}, {0, -1, -1}};
    RaycastHit hit;
    // At x = 2 and z = 2 the ray passes beside the rock, which reaches only 1 unit from its
    // centre, and lands on the ground.
    ASSERT_TRUE(Physics::Raycast({2, 5, 2}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), mesh);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_EQ(hull->ClosestPoint({0, 3, 0}), Vector3(0, 3, 0));
    EXPECT_NEAR(hull->ClosestPoint({0, 10, 0}).y, 4.0f, 1e-3f);
    EXPECT_EQ(mesh->ClosestPoint({1, 2, 1}), Vector3(1, 0, 1));

    testing_support::LogCapture log;
    GameObject* broken = GameObject::Create("Broken");
    auto* bad = broken->AddComponent<engine::MeshCollider>();
    bad->vertices = {{0, 0, 0}};
    // Indices 5 and 9 point past the single vertex, so nothing can be built from this list. The
    // collider must report that in the log and not crash.
    bad->triangles = {0, 5, 9};
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f, 1 << 31));
    // Makes the world take in the new collider without a step, so the message is due before the
    // next check.
    Physics::SyncTransforms();
    EXPECT_TRUE(log.Contains("no usable triangles"));
}

}  // namespace

namespace {

TEST_F(QueryTest, ZeroOrNegativeSizesWarnAndStayUsable) {
    // Must be in place before the first query, since the warnings are expected from taking in the
    // colliders below.
    testing_support::LogCapture log;
    GameObject* flat = Box("Flat", {0, 0, 3}, {2, 0, 2});
    GameObject* ball = Ball("Ball", {0, 0, 6}, -0.5f, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject(), flat);
    // The zero height becomes something very thin, not a default size: the top is still within a
    // thousandth of y = 0.
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
    EXPECT_TRUE(log.Contains("box size must be above zero"));
    EXPECT_TRUE(log.Contains("sphere radius must be above zero"));
    // Shows only that the sphere with the negative radius can still be found around its centre,
    // not what radius it ends up with.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 6}, 0.6f));
    (void)ball;
}

}  // namespace
