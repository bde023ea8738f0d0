/*
 * Bakes small navigation scenes and checks the outcome by sampling points, asking for paths and
 * walking agents over the mesh. Scenes made in code are placed first and then baked, by Build or
 * by the first frame. The tests of config and scene files write their JSON first and then call
 * Restart, so that the new engine starts with those files in place.
 */
#include <gtest/gtest.h>

#include "NavTestScene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace {

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshHit;
using engine::Vector3;
using nav_test::NavScene;

class NavMeshBuildTest : public NavScene {
protected:
    // A fresh engine over the asset files the test has just written.
    void Restart() {
        // Pointers and references taken from the old engine are dead after this, so a test has to
        // fetch world() and create its objects after the call.
        engine.reset();
        Start();
    }
};

TEST_F(NavMeshBuildTest, SceneWithNothingWalkableBakesAnEmptyMesh) {
    auto* agent = Agent({0, 0, 0});
    world().Build();
    // built() tells that a bake has run, hasMesh() that it produced something; a scene without
    // sources gives true and false.
    EXPECT_TRUE(world().built());
    EXPECT_FALSE(world().hasMesh());
    Frames(3);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    EXPECT_FALSE(agent->Warp({1, 0, 1}));
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 100.0f, NavMesh::AllAreas));
    engine::NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
}

TEST_F(NavMeshBuildTest, AgentsEnabledBeforeTheBakeArePutOnTheMeshByIt) {
    auto* agent = Agent({-5, 0, 3});
    MakeFloorAndWall();
    world().Build();
    EXPECT_TRUE(agent->isOnNavMesh());
    auto* off = Agent({-5, 0, 30}, "Far away");
    EXPECT_FALSE(off->isOnNavMesh());
}

TEST_F(NavMeshBuildTest, FirstFrameBakesWhenNothingAskedForIt) {
    MakeFloorAndWall();
    auto* agent = Agent({-5, 0, 3});
    EXPECT_FALSE(world().built());
    // A frame of zero length is enough to set off the bake, and no time passes in which the agent
    // could walk.
    engine->Step(0.0);
    EXPECT_TRUE(world().built());
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavMeshBuildTest, SteepAndNotWalkableGeometryBlocksWithoutBeingWalkable) {
    MakeFloorAndWall();
    // A 2 m high, 4 x 4 m block of area 1 and a ramp steeper than the slope limit.
    Source("Crate", engine::NavMeshSourceShape::Box, {-5, 1, -5}, {4, 2, 4}, NavMesh::NotWalkableArea);
    auto* ramp = Source("Ramp", engine::NavMeshSourceShape::Mesh, {5, 0, 5}, {1, 1, 1});
    // It rises 4 m over a 4 m run, from z = -2 to z = 2, which is 45 degrees.
    ramp->vertices = {{-2, 0, -2}, {-2, 4, 2}, {2, 4, 2}, {2, 0, -2}};
    ramp->triangles = {0, 1, 2, 0, 2, 3};
    world().Build();
    NavMeshHit hit;
    // This is the crate's top, at 1 + 2 / 2 = 2 m, and the next point is the middle of the ramp.
    // The floor lies 2 m below both, out of the 0.5 m reach, so it cannot answer in their place.
    EXPECT_FALSE(NavMesh::SamplePosition({-5, 2, -5}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({5, 2, 5}, hit, 0.5f, NavMesh::AllAreas));
    // The floor under the crate is blocked as well. The crate covers x -7..-3 and z -7..-3, so
    // open floor is at least 2 m away.
    EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, -5}, hit, 0.5f, NavMesh::AllAreas));
}

TEST_F(NavMeshBuildTest, GentleMeshRampIsWalkedUp) {
    Source("Floor", engine::NavMeshSourceShape::Quad, {0, 0, 0}, {20, 0, 20});
    auto* ramp = Source("Ramp", engine::NavMeshSourceShape::Mesh, {0, 0, 0}, {1, 1, 1});
    // 20 degrees, rising toward +z from z = 10 to z = 18, then a deck.
    ramp->vertices = {{-3, 0, 10}, {-3, 2.91f, 18}, {3, 2.91f, 18},
                      {3, 0, 10},  {-3, 2.91f, 24}, {3, 2.91f, 24}};
    // The deck's two triangles reuse vertices 1 and 2, the top of the ramp, so the surfaces share
    // that edge.
    ramp->triangles = {0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2};
    world().Build();
    auto* agent = Agent({0, 0, 0});
    engine->Step(0.0);
    ASSERT_TRUE(agent->SetDestination({0, 2.91f, 21}));
    ASSERT_TRUE(RunUntil([&] { return Arrived(*agent); }));
    EXPECT_NEAR(agent->transform()->position().y, 2.91f, 0.1f);
}

TEST_F(NavMeshBuildTest, BadSourceDataIsReportedAndTheRestBakes) {
    testing_support::LogCapture log;
    MakeFloorAndWall();
    auto* broken = Source("Broken mesh", engine::NavMeshSourceShape::Mesh, {0, 0, 0}, {1, 1, 1});
    broken->vertices = {{0, 0, 0}, {1, 0, 0}};
    // Wrong in two ways: index 7 with just two vertices, and four indices where triangles need a
    // multiple of three.
    broken->triangles = {0, 1, 7, 0};
    Source("Odd area", engine::NavMeshSourceShape::Quad, {30, 0, 0}, {6, 0, 6}, 40);
    world().Build();
    EXPECT_TRUE(log.Contains("Broken mesh"));
    EXPECT_TRUE(log.Contains("names a vertex"));
    EXPECT_TRUE(log.Contains("area 40"));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, 3}, hit, 0.5f, NavMesh::AllAreas));
    // The quad is kept in spite of its area number and can be found through the walkable bit.
    EXPECT_TRUE(NavMesh::SamplePosition({30, 0, 0}, hit, 0.5f, 1 << NavMesh::WalkableArea));
}

TEST_F(NavMeshBuildTest, SettingsComeFromTheConfigFile) {
    assets.Write("config/NavMeshSettings.json",
                 R"({"type": "NavMeshSettings", "agentRadius": 1.0, "tileSize": 16, "cellHeight": -1})");
    testing_support::LogCapture log;
    Restart();
    EXPECT_FLOAT_EQ(world().settings().agentRadius, 1.0f);
    EXPECT_EQ(world().settings().tileSize, 16);
    // The -1 from the file is not taken over: the setting reads 0.1 and the log names the key,
    // while the other two values apply.
    EXPECT_FLOAT_EQ(world().settings().cellHeight, 0.1f);
    EXPECT_TRUE(log.Contains("cellHeight"));
    MakeScene();
    // A wider agent keeps a metre off the wall.
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit, NavMesh::AllAreas));
    // The wall's face at -0.25 less the 1 m radius gives -1.25. The tolerance ends at -0.95, so
    // the -0.75 of a 0.5 m radius would fail.
    EXPECT_NEAR(hit.position.x, -1.25f, 0.3f);
    // 4 m tiles: the walk and the link cross many tile borders.
    auto* agent = Agent({5, 0, -8});
    agent->radius = 1.0f;
    engine->Step(0.0);
    ASSERT_TRUE(agent->SetDestination({16, 0, 2}));
    ASSERT_TRUE(RunUntil([&] { return Arrived(*agent); }));
    EXPECT_LT(Flat(agent->transform()->position(), {16, 0, 2}), 0.06f);
}

TEST_F(NavMeshBuildTest, SceneLoadBakesFromTheSceneFile) {
    assets.Write("scenes/build.json", R"({"scenes": ["park"]})");
    // The ground ends at x = 10 and the island starts at 16 - 4 = 12. The island's box is 1 m high
    // and centred 0.5 m down, which puts its top level with the ground. The link finds its ends
    // through the ids of its child objects, 5 and 6.
    assets.Write("scenes/park.json", R"({"objects": [
      {"id": 1, "name": "Ground", "components": [
        {"type": "NavMeshSource", "fields": {"shape": "Quad", "size": [20, 0, 20]}}]},
      {"id": 2, "name": "Island", "position": [16, 0, 0], "components": [
        {"type": "NavMeshSource", "fields": {"shape": "Box", "size": [8, 1, 8], "center": [0, -0.5, 0]}}]},
      {"id": 3, "name": "Jump", "components": [
        {"type": "OffMeshLink", "id": 4, "fields": {"startTransform": {"ref": 5}, "endTransform": {"ref": 6},
                                           "area": 2, "biDirectional": false}}],
       "children": [{"id": 5, "name": "From", "position": [9.6, 0, 0]}, {"id": 6, "name": "To", "position": [12.4, 0, 0]}]},
      {"id": 7, "name": "Walker", "position": [0, 0, 0], "components": [
        {"type": "NavMeshAgent", "id": 8, "fields": {"speed": 5, "stoppingDistance": 0.5, "autoTraverseOffMeshLink": true}}]}
    ]})");
    Restart();
    engine->scenes().LoadScene(0);
    Frames(5);
    ASSERT_TRUE(world().hasMesh());
    GameObject* walker = GameObject::Find("Walker");
    ASSERT_NE(walker, nullptr);
    auto* agent = walker->GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->speed, 5.0f);
    EXPECT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({17, 0, 1}));
    bool crossed = false;
    ASSERT_TRUE(RunUntil([&] {
        // Once set, the flag stays set, because the agent has left the link again by the time it
        // arrives.
        crossed = crossed || agent->isOnOffMeshLink();
        return Arrived(*agent);
    }));
    EXPECT_TRUE(crossed);
    EXPECT_LE(Flat(agent->transform()->position(), {17, 0, 1}), 0.5f);
}

}  // namespace
