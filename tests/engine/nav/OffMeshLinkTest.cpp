/*
 * Follows agents from the main floor to the island over the jump link, and checks what the link
 * does to paths and distances. WalkToIsland bakes the scene and sends an agent off; the tests then
 * wait for it to step onto the link and look at it there. One-way and broken links are set up by
 * hand instead, since they must be changed before the bake.
 */
#include <gtest/gtest.h>

#include "NavTestScene.h"
#include "engine/nav/NavMeshPath.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using nav_test::NavScene;

class OffMeshLinkTest : public NavScene {
protected:
    engine::NavMeshAgent* WalkToIsland(bool autoTraverse) {
        MakeScene();
        auto* agent = Agent({5, 0, -8});
        agent->autoTraverseOffMeshLink = autoTraverse;
        engine->Step(0.0);
        // This is an EXPECT because the ASSERT macros return without a value and so cannot be used
        // in a function that returns the agent.
        EXPECT_TRUE(agent->SetDestination({16, 0, 2}));
        return agent;
    }
};

TEST_F(OffMeshLinkTest, WithoutAutoTraverseTheAgentWaitsOnTheLinkUntilCompleted) {
    auto* agent = WalkToIsland(false);
    ASSERT_TRUE(RunUntil([&] { return agent->isOnOffMeshLink(); }, 20.0f));

    // A copy is needed: the end position is compared after CompleteOffMeshLink, when the agent's
    // own data is no longer valid.
    const engine::OffMeshLinkData data = agent->currentOffMeshLinkData();
    ASSERT_TRUE(data.valid);
    // The link was placed at x = 9.7 and 12.3; the ends reported are the ones on the walkable
    // edges, 0.5 m in from the floors' borders at 10 and 12.
    EXPECT_LT(Flat(data.startPos, {9.5f, 0, 0}), 0.3f);
    EXPECT_LT(Flat(data.endPos, {12.5f, 0, 0}), 0.3f);
    EXPECT_EQ(data.offMeshLink.get(), link);
    EXPECT_EQ(data.owner.get(), linkObject);
    EXPECT_EQ(data.area, engine::NavMesh::JumpArea);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(Flat(agent->transform()->position(), data.startPos), 1e-3f);
    EXPECT_FALSE(Arrived(*agent));

    Frames(60);
    EXPECT_TRUE(agent->isOnOffMeshLink());
    EXPECT_LT(Flat(agent->transform()->position(), data.startPos), 1e-3f);

    // Game code carries it across; the agent leaves the transform alone meanwhile.
    const Vector3 mid = (data.startPos + data.endPos) * 0.5f + Vector3(0, 1.5f, 0);
    agent->transform()->SetPosition(mid);
    Frames(5);
    // The comparison is exact, so even pulling the agent down to the mesh would fail here.
    EXPECT_EQ(agent->transform()->position(), mid);

    agent->CompleteOffMeshLink();
    EXPECT_FALSE(agent->isOnOffMeshLink());
    EXPECT_FALSE(agent->currentOffMeshLinkData().valid);
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), data.endPos), 1e-3f);
    // The path outlives the crossing, so the agent walks on without a new SetDestination.
    EXPECT_TRUE(agent->hasPath());
    ASSERT_TRUE(RunUntil([&] { return Arrived(*agent); }, 20.0f));
    EXPECT_LT(Flat(agent->transform()->position(), {16, 0, 2}), 0.06f);
}

TEST_F(OffMeshLinkTest, WithAutoTraverseTheAgentCrossesAtItsSpeed) {
    auto* agent = WalkToIsland(true);
    agent->speed = 2.0f;
    ASSERT_TRUE(RunUntil([&] { return agent->isOnOffMeshLink(); }, 20.0f));
    const engine::OffMeshLinkData data = agent->currentOffMeshLinkData();
    const float length = Vector3::Distance(data.startPos, data.endPos);
    int frames = 0;
    // The crossing is about 3 m at 2 m/s, so some 90 frames; the cap of 600 ends the loop if the
    // agent never gets off.
    while (agent->isOnOffMeshLink() && frames < 600) {
        engine->Step(1.0 / 60.0);
        ++frames;
        // The step that leaves the link is not measured, as the agent is no longer crossing after
        // it.
        if (agent->isOnOffMeshLink()) {
            EXPECT_NEAR(agent->velocity().magnitude(), 2.0f, 1e-3f);
        }
    }
    EXPECT_NEAR(frames / 60.0f, length / 2.0f, 2.0f / 60.0f);
    ASSERT_TRUE(RunUntil([&] { return Arrived(*agent); }, 20.0f));
    EXPECT_LT(Flat(agent->transform()->position(), {16, 0, 2}), 0.06f);
}

TEST_F(OffMeshLinkTest, RemainingDistanceCountsTheLinkAndWhatLiesBeyond) {
    auto* agent = WalkToIsland(false);
    engine->Step(1.0 / 60.0);
    const float total = agent->remainingDistance();
    // To the link start (about 9.6 m), over the 3 m link, then 4.3 m to the point.
    EXPECT_GT(total, 15.0f);
    ASSERT_TRUE(RunUntil([&] { return agent->isOnOffMeshLink(); }, 20.0f));
    EXPECT_NEAR(agent->remainingDistance(), 3.0f + Flat({12.5f, 0, 0}, {16, 0, 2}), 0.4f);
}

TEST_F(OffMeshLinkTest, OneWayLinkIsNotWalkedBackwards) {
    MakeFloorAndWall();
    MakeGapAndLink();
    // MakeScene would have baked the link as two-way already, so the parts are placed one by one
    // and the flag is set before Build.
    link->biDirectional = false;
    world().Build();
    engine::NavMeshPath path;
    EXPECT_TRUE(engine::NavMesh::CalculatePath({5, 0, 0}, {16, 0, 0}, engine::NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    EXPECT_TRUE(engine::NavMesh::CalculatePath({16, 0, 0}, {5, 0, 0}, engine::NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathPartial);
}

TEST_F(OffMeshLinkTest, AgentWhoseMaskLacksTheLinkAreaCannotCross) {
    auto* agent = WalkToIsland(false);
    agent->areaMask = engine::NavMesh::AllAreas & ~(1 << engine::NavMesh::JumpArea);
    // WalkToIsland has already planned a path with the full mask. Asking again plans one with the
    // new mask.
    ASSERT_TRUE(agent->SetDestination({16, 0, 2}));
    bool crossed = false;
    // The path ends where the floor does, short of the gap; the agent stops there.
    ASSERT_TRUE(RunUntil(
        [&] {
            crossed = crossed || agent->isOnOffMeshLink();
            return Arrived(*agent);
        },
        20.0f));
    EXPECT_FALSE(crossed);
    EXPECT_LT(agent->transform()->position().x, 10.0f);
    // The walkable edge is near x = 9.5, so this shows that the agent did walk up to it.
    EXPECT_GT(agent->transform()->position().x, 8.5f);
}

TEST_F(OffMeshLinkTest, LinkWithAnEndOffTheMeshIsLeftOutWithAMessage) {
    testing_support::LogCapture log;
    MakeFloorAndWall();
    GameObject* go = GameObject::Create("Broken link");
    auto* broken = go->AddComponent<engine::OffMeshLink>();
    broken->startPoint = {5, 0, 5};
    broken->endPoint = {40, 0, 40};
    world().Build();
    // The message carries the object's name, and the floor is baked without the link.
    EXPECT_TRUE(log.Contains("Broken link"));
    EXPECT_TRUE(world().hasMesh());
}

}  // namespace
