/*
 * Puts questions to a baked mesh through the static NavMesh calls and compares the answers with
 * distances worked out from the scene's layout. The first tests bake the full scene with wall,
 * island and link; the AreaMaskTest ones use the floor and wall with a strip of another area,
 * baked in SetUp. An area mask has one bit per area number, so 1 << 3 allows area 3 alone and ~(1
 * << 3) shuts it out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestScene.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshModifierVolume.h"
#include "engine/nav/NavMeshPath.h"

namespace {

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshHit;
using engine::Vector3;
using nav_test::NavScene;

using NavMeshQueryTest = NavScene;

TEST_F(NavMeshQueryTest, SamplePositionSnapsOntoTheMeshWithinTheDistanceOnly) {
    MakeScene();
    struct Case {
        Vector3 point;
        float maxDistance;
        int mask;
        bool found;
    };
    // The floor ends at z = 10 and its walkable edge lies about 0.5 m further in. From (0, 0, 11)
    // that is some 1.5 m, inside the 2 m reach; from (0, 0, 13) it is some 3.5 m, too far.
    const Case cases[] = {
        {{3, 1.0f, 3}, 2.0f, NavMesh::AllAreas, true},   // above the floor
        {{3, 5.0f, 3}, 2.0f, NavMesh::AllAreas, false},  // too high above it
        {{3, 5.0f, 3}, 6.0f, NavMesh::AllAreas, true},    {{0, 40, 0}, 100.0f, NavMesh::AllAreas, true},
        {{0, 0, 13}, 2.0f, NavMesh::AllAreas, false},      // past the floor's edge
        {{0, 0, 11}, 2.0f, NavMesh::AllAreas, true},       // near the edge, inside the distance
        {{3, 0, 3}, 2.0f, 1 << NavMesh::JumpArea, false},  // the floor is not a jump area
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        const bool found = NavMesh::SamplePosition(c.point, hit, c.maxDistance, c.mask);
        EXPECT_EQ(found, c.found) << c.point.x << " " << c.point.y << " " << c.point.z;
        // The result's own flag has to agree with the return value on a miss too.
        EXPECT_EQ(hit.hit, c.found);
        if (!found) continue;
        // This also covers (0, 40, 0), straight above the wall: the point found is on the floor,
        // not on the wall's top at 2 m.
        EXPECT_NEAR(hit.position.y, 0.0f, 0.06f);
        EXPECT_LE(hit.distance, c.maxDistance);
        EXPECT_EQ(hit.mask, 1 << NavMesh::WalkableArea);
    }
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({3, 1, 3}, hit, 2.0f, NavMesh::AllAreas));
    EXPECT_LT(Flat(hit.position, {3, 0, 3}), 1e-3f);
}

TEST_F(NavMeshQueryTest, RaycastStopsAtTheWallsEdge) {
    MakeScene();
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    // The wall's face is at -0.25; the walkable edge keeps the agent radius off it.
    EXPECT_NEAR(hit.position.x, -0.75f, 0.3f);
    EXPECT_NEAR(hit.position.z, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    // From x = -5 to the walkable edge at -0.75 is 4.25 m.
    EXPECT_NEAR(hit.distance, 4.25f, 0.3f);

    // True means blocked, so a clear ray returns false. It still fills in the position, with the
    // ray's end point.
    ASSERT_FALSE(NavMesh::Raycast({-5, 0, 3}, {-2, 0, -3}, hit, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_LT(Flat(hit.position, {-2, 0, -3}), 1e-3f);

    // Off the mesh counts as blocked where it starts.
    EXPECT_TRUE(NavMesh::Raycast({0, 0, 40}, {0, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_EQ(hit.position, Vector3(0, 0, 40));
}

TEST_F(NavMeshQueryTest, ClosestEdgeIsTheWallsWalkableEdge) {
    MakeScene();
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::FindClosestEdge({-2, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.distance, 1.25f, 0.3f);
    EXPECT_NEAR(hit.position.x, -0.75f, 0.3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.1f);  // from the edge back toward the point
    EXPECT_FALSE(NavMesh::FindClosestEdge({0, 0, 40}, hit, NavMesh::AllAreas));
}

TEST_F(NavMeshQueryTest, RandomPointLiesWithinTheRadiusAndRepeatsForItsSeed) {
    MakeScene();
    const Vector3 center(-5, 0, 3);
    engine::Random::InitState(17);
    std::vector<Vector3> first;
    for (int i = 0; i < 20; ++i) {
        Vector3 p;
        ASSERT_TRUE(NavMesh::RandomPoint(center, 3.0f, NavMesh::AllAreas, p));
        EXPECT_LE(Flat(p, center), 3.0f);
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition(p, hit, 0.1f, NavMesh::AllAreas));
        first.push_back(p);
    }
    EXPECT_GT(Vector3::Distance(first[0], first[1]), 1e-3f);
    // Seeding again must replay the same points. The first loop also calls SamplePosition between
    // draws and this one does not, so the points match only while sampling takes nothing from
    // Random.
    engine::Random::InitState(17);
    for (int i = 0; i < 20; ++i) {
        Vector3 p;
        ASSERT_TRUE(NavMesh::RandomPoint(center, 3.0f, NavMesh::AllAreas, p));
        EXPECT_EQ(p, first[static_cast<size_t>(i)]);
    }
    Vector3 p;
    EXPECT_FALSE(NavMesh::RandomPoint({0, 0, 40}, 3.0f, NavMesh::AllAreas, p));
}

TEST_F(NavMeshQueryTest, PathAcrossTheGapGoesOverTheLink) {
    MakeScene();
    engine::NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({5, 0, -8}, {16, 0, 2}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    bool overGap = false;
    // A corner west of x = 10 followed by one east of x = 12 is a segment that spans the whole
    // gap, which the link alone can provide.
    for (size_t i = 1; i < path.corners.size(); ++i)
        overGap = overGap || (path.corners[i - 1].x < 10 && path.corners[i].x > 12);
    EXPECT_TRUE(overGap);

    // Without the jump area the island is out of reach: the path stops at the floor's edge.
    ASSERT_TRUE(NavMesh::CalculatePath({5, 0, -8}, {16, 0, 2}, ~(1 << NavMesh::JumpArea), path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, 10.0f);

    EXPECT_FALSE(NavMesh::CalculatePath({5, 0, -8}, {0, 0, 40}, NavMesh::AllAreas, path));
    // The path object still held the corners of the call before, so a failed call has to clear
    // them.
    EXPECT_TRUE(path.corners.empty());
}

// A strip of area 3 across the north gap past the wall's end; agents that may not walk it go south.
class AreaMaskTest : public NavScene {
protected:
    void SetUp() override {
        NavScene::SetUp();
        MakeFloorAndWall();
        GameObject* go = GameObject::Create("Mud");
        go->transform()->SetPosition({0, 0, 8.5f});
        auto* volume = go->AddComponent<engine::NavMeshModifierVolume>();
        // Centred on z = 8.5 and 3 m deep, the volume covers z 7..10, from the wall's end to the
        // floor's edge. With x -2..2 it leaves no way past it on the north side.
        volume->size = {4, 2, 3};
        volume->area = 3;
        world().Build();
    }
};

TEST_F(AreaMaskTest, VolumeGivesItsAreaToTheMeshInside) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 8.5f}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << 3);
    // With area 3 masked out, the nearest other floor is beyond x = -2 or x = 2, out of the 0.5 m
    // reach.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 8.5f}, hit, 0.5f, ~(1 << 3)));
}

TEST_F(AreaMaskTest, AgentKeepsOffAnAreaOutsideItsMask) {
    auto* free = Agent({-5, 0, 5}, "Free");
    auto* kept = Agent({-5, 0, 4}, "Kept");
    // The mask is set before SetDestination so that the path is planned with it.
    kept->areaMask = NavMesh::AllAreas & ~(1 << 3);
    engine->Step(0.0);
    ASSERT_TRUE(free->SetDestination({5, 0, 5}));
    ASSERT_TRUE(kept->SetDestination({5, 0, 4}));
    float freeMaxZ = -100.0f, keptMinZ = 100.0f, keptMaxZ = -100.0f;
    // The way round the south end is about 25 m against about 11 m through the strip, and the wait
    // has to last until both agents arrive.
    ASSERT_TRUE(RunUntil(
        [&] {
            freeMaxZ = std::max(freeMaxZ, free->transform()->position().z);
            keptMinZ = std::min(keptMinZ, kept->transform()->position().z);
            keptMaxZ = std::max(keptMaxZ, kept->transform()->position().z);
            return Arrived(*free) && Arrived(*kept);
        },
        40.0f));
    EXPECT_GT(freeMaxZ, 7.0f);   // the short way, through the strip
    EXPECT_LT(keptMinZ, -7.0f);  // the long way round the south end
    EXPECT_LT(keptMaxZ, 6.9f);
}

TEST_F(AreaMaskTest, NotWalkableVolumeCutsTheMeshOut) {
    GameObject* go = GameObject::Create("Fence");
    go->transform()->SetPosition({0, 0, -8.5f});
    auto* volume = go->AddComponent<engine::NavMeshModifierVolume>();
    volume->size = {4, 2, 3};
    volume->area = NavMesh::NotWalkableArea;
    // SetUp has already baked once; the fence takes effect through this second bake, which keeps
    // the mud strip as well.
    world().Build();
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, -8.5f}, hit, 0.5f, NavMesh::AllAreas));
    engine::NavMeshPath path;
    // North is mud, south is fenced: nothing joins the halves for a walker that avoids mud.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, ~(1 << 3), path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathPartial);
}

}  // namespace
