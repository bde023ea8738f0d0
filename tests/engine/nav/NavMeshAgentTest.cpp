/*
 * Walks agents over a navigation mesh with a wall in the middle, using a shared scene fixture. The
 * usual course is to make the scene, add an agent, step once with zero time so that it is on the
 * mesh, set a destination and then run frames until it arrives. A first destination leaves its
 * path pending until the next step. The agent's simulated position and its transform normally move
 * together; several tests separate them on purpose. The last tests send the destination again on
 * every frame, as a follower would.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestScene.h"
#include "engine/nav/NavMeshPath.h"

namespace {

using engine::Vector3;
using nav_test::NavScene;

using NavMeshAgentTest = NavScene;

TEST_F(NavMeshAgentTest, WalksAroundTheWallAndArrivalHolds) {
    MakeScene();
    auto* agent = Agent({-5, 0, 0});
    engine->Step(0.0);
    ASSERT_TRUE(agent->isOnNavMesh());

    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    // The path is not computed until the next step. Until then the agent must not count as
    // arrived, or code polling in the same frame would finish at once.
    EXPECT_TRUE(agent->pathPending());
    EXPECT_FALSE(Arrived(*agent));
    engine->Step(1.0 / 60.0);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    // The straight line is 10 m; around either end of the wall it is well over 15.
    const float first = agent->remainingDistance();
    // A detour by way of |z| = 7 has two legs of sqrt(25 + 49), about 8.6 each, so roughly 17.
    EXPECT_GT(first, 15.0f);

    float previous = first;
    float maxAbsX = 0.0f;
    bool decreasing = true;
    // Samples once per simulated second for at most 30 seconds. The remaining distance must fall
    // from each sample to the next, which rules out wandering or turning back.
    for (int second = 0; second < 30 && !Arrived(*agent); ++second) {
        Frames(60);
        const float now = agent->remainingDistance();
        decreasing = decreasing && now < previous;
        previous = now;
        // Start and goal both have z = 0, so a large |z| on the way shows that the agent went past
        // an end of the wall.
        maxAbsX = std::max(maxAbsX, std::abs(agent->transform()->position().z));
    }
    EXPECT_TRUE(decreasing);
    EXPECT_GT(maxAbsX, 7.0f);  // it went round an end of the wall
    ASSERT_TRUE(Arrived(*agent));
    EXPECT_LT(Flat(agent->transform()->position(), {5, 0, 0}), 0.06f);

    // Arrival must last: further frames may neither clear it nor set the agent moving again.
    Frames(30);
    EXPECT_TRUE(Arrived(*agent));
    EXPECT_LT(agent->velocity().magnitude(), 0.01f);
}

TEST_F(NavMeshAgentTest, PathToItsOwnSpotHasNoDistanceLeftOnceComputed) {
    MakeScene();
    auto* agent = Agent({-5, 0, 3});
    // With no stopping distance there is no slack to hide behind, so the remaining distance has to
    // be exactly 0 once the path is known.
    agent->stoppingDistance = 0.0f;
    engine->Step(0.0);
    ASSERT_TRUE(agent->SetDestination(agent->transform()->position()));
    EXPECT_TRUE(agent->pathPending());
    engine->Step(1.0 / 60.0);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_TRUE(Arrived(*agent));
}

TEST_F(NavMeshAgentTest, StopsOnceWithinItsStoppingDistance) {
    MakeScene();
    auto* agent = Agent({-8, 0, 3});
    agent->stoppingDistance = 2.0f;
    engine->Step(0.0);
    ASSERT_TRUE(agent->SetDestination({-2, 0, 3}));
    ASSERT_TRUE(RunUntil([&] { return Arrived(*agent); }));
    // The agent may count as arrived while it is still braking, so it gets a second to settle
    // before its resting place is recorded.
    Frames(60);
    const Vector3 rest = agent->transform()->position();
    Frames(60);
    EXPECT_LT(Vector3::Distance(rest, agent->transform()->position()), 1e-3f);
    const float gap = Flat(rest, {-2, 0, 3});
    EXPECT_LE(gap, 2.0f);
    EXPECT_GT(gap, 1.0f);  // braked near the stopping line, did not walk on to the point
    EXPECT_TRUE(Arrived(*agent));
}

TEST_F(NavMeshAgentTest, DestinationOffTheMeshIsRefusedAndTheAgentKeepsStill) {
    MakeScene();
    auto* agent = Agent({-5, 0, 3});
    engine->Step(0.0);
    // The first point lies beyond the mesh sideways. The second is straight above the agent but 10
    // up, so height counts as well as the ground position.
    EXPECT_FALSE(agent->SetDestination({0, 0, 40}));
    EXPECT_FALSE(agent->SetDestination({-5, 10, 3}));
    Frames(30);
    // A refused request leaves nothing behind: no pending path and no old one to walk.
    EXPECT_FALSE(agent->pathPending());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(Flat(agent->transform()->position(), {-5, 0, 3}), 1e-3f);
}

TEST_F(NavMeshAgentTest, WarpMovesOntoTheMeshAndDropsThePath) {
    MakeScene();
    auto* agent = Agent({-5, 0, 3});
    engine->Step(0.0);
    ASSERT_TRUE(agent->SetDestination({5, 0, 3}));
    Frames(10);
    // The point is 0.3 above the ground, and the agent is set down on the mesh beneath it.
    ASSERT_TRUE(agent->Warp({-6, 0.3f, -4}));
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {-6, 0, -4}), 0.15f);
    EXPECT_FALSE(agent->hasPath());
    // The frames after the warp show that the old destination no longer pulls the agent away.
    Frames(30);
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {-6, 0, -4}), 0.15f);

    // No mesh lies near this point, so the warp reports failure.
    EXPECT_FALSE(agent->Warp({60, 0, 60}));
}

TEST_F(NavMeshAgentTest, DisabledAgentLeavesTheTransformToCode) {
    MakeScene();
    auto* agent = Agent({-5, 0, 3});
    engine->Step(0.0);
    ASSERT_TRUE(agent->SetDestination({-5, 0, -5}));
    Frames(20);
    agent->SetEnabled(false);
    // Disabling takes effect at once, with no step in between.
    EXPECT_FALSE(agent->isOnNavMesh());
    agent->transform()->SetPosition({-3, 0, 8});
    Frames(60);
    // Compared exactly, since a disabled agent must not write to the transform at all.
    EXPECT_EQ(agent->transform()->position(), Vector3(-3, 0, 8));

    agent->SetEnabled(true);
    // Enabling puts the agent back on the mesh straight away, at the place the transform was moved
    // to. The earlier path is gone, so a new destination has to be set.
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    ASSERT_TRUE(agent->SetDestination({-6, 0, 8}));
    ASSERT_TRUE(RunUntil([&] { return Arrived(*agent); }));
}

TEST_F(NavMeshAgentTest, TransformMovedByCodeCarriesTheAgentAlong) {
    MakeScene();
    auto* agent = Agent({-8, 0, -3});
    engine->Step(0.0);
    ASSERT_TRUE(agent->SetDestination({-2, 0, -3}));
    Frames(30);
    // The transform is moved behind the agent's back, without Warp. On the next step the agent
    // takes over the new place instead of pulling the transform back.
    agent->transform()->SetPosition({-8, 0, 5});
    engine->Step(1.0 / 60.0);
    EXPECT_LT(Flat(agent->nextPosition(), {-8, 0, 5}), 0.2f);
    // No new destination is set: the one given before the move still stands and is reached from
    // the new place.
    ASSERT_TRUE(RunUntil([&] { return Arrived(*agent); }));
    EXPECT_LT(Flat(agent->transform()->position(), {-2, 0, -3}), 0.06f);
}

TEST_F(NavMeshAgentTest, StoppedAgentBrakesKeepsItsPathAndGoesOnWhenReleased) {
    MakeScene();
    auto* agent = Agent({-8, 0, -3});
    engine->Step(0.0);
    ASSERT_TRUE(agent->SetDestination({-2, 0, -3}));
    Frames(30);
    // Unlike ResetPath, this brakes the agent but keeps its path, so it is at rest without having
    // arrived.
    agent->isStopped = true;
    Frames(60);
    EXPECT_LT(agent->velocity().magnitude(), 0.01f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(Arrived(*agent));
    const Vector3 held = agent->transform()->position();
    Frames(30);
    EXPECT_LT(Vector3::Distance(held, agent->transform()->position()), 1e-3f);

    // Clearing the flag is enough to go on; the destination need not be set again.
    agent->isStopped = false;
    ASSERT_TRUE(RunUntil([&] { return Arrived(*agent); }));
}

TEST_F(NavMeshAgentTest, ResetPathStopsTheWalk) {
    MakeScene();
    auto* agent = Agent({-8, 0, -3});
    engine->Step(0.0);
    ASSERT_TRUE(agent->SetDestination({-2, 0, -3}));
    Frames(20);
    agent->ResetPath();
    // The path is dropped within the call, and without one the remaining distance reads 0. That
    // value alone therefore does not mean the goal was reached.
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    Frames(60);
    EXPECT_LT(agent->velocity().magnitude(), 0.01f);
    // The walk was 6 long and ran for just 20 frames, so the agent must come to rest well short of
    // the goal.
    EXPECT_GT(Flat(agent->transform()->position(), {-2, 0, -3}), 1.0f);
}

TEST_F(NavMeshAgentTest, CalculatePathGivesCornersAroundTheWallWithoutMoving) {
    MakeScene();
    auto* agent = Agent({-5, 0, 0});
    engine->Step(0.0);
    engine::NavMeshPath path;
    // The answer is ready when the call returns, without a step, and goes into the caller's path
    // alone; the agent still has no path of its own afterwards.
    ASSERT_TRUE(agent->CalculatePath({5, 0, 0}, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    // The start, the goal and at least one bend at the wall.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(Flat(path.corners.front(), {-5, 0, 0}), 0.05f);
    EXPECT_LT(Flat(path.corners.back(), {5, 0, 0}), 0.05f);
    EXPECT_GT(path.Length(), 15.0f);
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavMeshAgentTest, TurnsToFaceWhereItWalks) {
    MakeScene();
    auto* agent = Agent({-8, 0, -3});
    engine->Step(0.0);
    ASSERT_TRUE(agent->SetDestination({-8, 0, 5}));
    Frames(90);
    // Forward started as +z and the walk is along +z; now walk back along -z.
    ASSERT_TRUE(agent->SetDestination({-8, 0, -6}));
    Frames(120);
    // Below -0.9 means facing within about 26 degrees of -z.
    EXPECT_LT(agent->transform()->forward().z, -0.9f);

    // The next walk leads back along +z, opposite to the current facing, so any turning would show
    // clearly.
    agent->updateRotation = false;
    const Vector3 facing = agent->transform()->forward();
    ASSERT_TRUE(agent->SetDestination({-8, 0, 5}));
    Frames(90);
    EXPECT_LT(Vector3::Distance(facing, agent->transform()->forward()), 1e-4f);
}

TEST_F(NavMeshAgentTest, WithoutUpdatePositionOnlyTheSimulatedPositionMoves) {
    MakeScene();
    auto* agent = Agent({-8, 0, -3});
    agent->updatePosition = false;
    engine->Step(0.0);
    ASSERT_TRUE(agent->SetDestination({-2, 0, -3}));
    Frames(60);
    // The transform must stay exactly where it was put, while nextPosition moves on by more than a
    // metre. Code that moves the object itself can read it from there.
    EXPECT_EQ(agent->transform()->position(), Vector3(-8, 0, -3));
    EXPECT_GT(agent->nextPosition().x, -7.0f);
}

TEST_F(NavMeshAgentTest, BaseOffsetRaisesTheTransformAboveTheMesh) {
    MakeScene();
    // The transform starts one unit up to match the offset, which puts the agent's base at ground
    // level.
    auto* agent = Agent({-8, 1, -3});
    agent->baseOffset = 1.0f;
    engine->Step(0.0);
    ASSERT_TRUE(agent->SetDestination({-4, 0, -3}));
    ASSERT_TRUE(RunUntil([&] { return Arrived(*agent); }));
    // The offset itself must hold tightly. The absolute height gets more room, because the mesh
    // need not match the ground exactly.
    EXPECT_NEAR(agent->transform()->position().y - agent->nextPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(agent->transform()->position().y, 1.0f, 0.15f);
}

TEST_F(NavMeshAgentTest, AgentsPassingEachOtherDoNotEndInsideEachOther) {
    MakeScene();
    auto* a = Agent({-8, 0, 3}, "A");
    auto* b = Agent({-2, 0, 3}, "B");
    engine->Step(0.0);
    ASSERT_TRUE(a->SetDestination({-2, 0, 3}));
    ASSERT_TRUE(b->SetDestination({-8, 0, 3}));
    float closest = 100.0f;
    const bool both = RunUntil([&] {
        // The gap is sampled each time the condition is evaluated, so the closest approach on the
        // way is kept and not just the final one.
        closest = std::min(closest, Flat(a->transform()->position(), b->transform()->position()));
        return Arrived(*a) && Arrived(*b);
    });
    EXPECT_TRUE(both);
    // Radii 0.5 each: they may brush, but never pass through each other.
    EXPECT_GT(closest, 0.8f);
    // The goals are 6 apart, so this shows that the two really changed places.
    EXPECT_GT(Flat(a->transform()->position(), b->transform()->position()), 5.0f);
}

TEST_F(NavMeshAgentTest, AgentStandingInTheWayIsWalkedAround) {
    MakeScene();
    auto* walker = Agent({-8, 0, 3}, "Walker");
    // Stands halfway along the walker's straight line and has no destination, so the walker has to
    // go round.
    auto* stander = Agent({-5, 0, 3}, "Stander");
    engine->Step(0.0);
    ASSERT_TRUE(walker->SetDestination({-2, 0, 3}));
    float closest = 100.0f;
    ASSERT_TRUE(RunUntil([&] {
        closest = std::min(closest, Flat(walker->transform()->position(), stander->transform()->position()));
        return Arrived(*walker);
    }));
    EXPECT_GT(closest, 0.8f);
}

}  // namespace

namespace {

using engine::Vector3;
using nav_test::NavScene;

// The same scene fixture under its own name, since the test framework names a suite after its
// fixture class.
class FollowTest : public NavScene {};

TEST_F(FollowTest, ReAimingEveryFrameAtATargetNearbyKeepsNothingPendingAndArrives) {
    MakeScene();
    auto* agent = Agent({-8, 0, -3});
    engine->Step(0.0);
    Vector3 target(-4, 0, -3);
    ASSERT_TRUE(agent->SetDestination(target));
    // The first request does go pending; this step settles it, so that the loop watches later
    // requests only.
    engine->Step(1.0 / 60.0);
    // The target drifts a little each frame, as a followed object would; the agent is told every frame.
    bool everPending = false;
    for (int i = 0; i < 60; ++i) {
        target.z += 0.01f;
        ASSERT_TRUE(agent->SetDestination(target));
        // Read after the request and before the step, the moment at which a path still waiting to
        // be computed would show. If each small correction left one pending, a follower would
        // never count as arrived.
        everPending = everPending || agent->pathPending();
        engine->Step(1.0 / 60.0);
    }
    EXPECT_FALSE(everPending);
    ASSERT_TRUE(RunUntil([&] {
        // The destination is sent again before each check, so arrival must hold up against a
        // request made in the same frame.
        agent->SetDestination(target);
        return Arrived(*agent);
    }));
    EXPECT_LT(Flat(agent->transform()->position(), target), 0.06f);
}

TEST_F(FollowTest, FollowingItsOwnSpotArrivesOnTheNextTick) {
    MakeScene();
    auto* agent = Agent({-5, 0, 3});
    engine->Step(0.0);
    ASSERT_TRUE(agent->SetDestination(agent->transform()->position()));
    engine->Step(1.0 / 60.0);
    // The first request needed a step; from then on, asking for the spot it stands on must count
    // as arrived at once, before the next step.
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_TRUE(agent->SetDestination(agent->transform()->position()));
        EXPECT_TRUE(Arrived(*agent));
        engine->Step(1.0 / 60.0);
    }
}

}  // namespace
