/*
 * Shared fixture for the navigation tests: it starts an engine, offers the scene in pieces and
 * runs frames until a condition holds. The pieces just create objects, and the mesh comes from a
 * later bake, so a test can alter a source or the link in between; MakeScene places everything and
 * bakes at once. The members link and linkObject are null until MakeGapAndLink has run.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/OffMeshLink.h"
#include "support/EngineTestSupport.h"

namespace nav_test {

using engine::GameObject;
using engine::Vector3;

// A 20 x 20 m floor around the origin with a wall along the z axis (x -0.25..0.25, z -7..7) and, past a
// 2 m gap to the east, an 8 x 8 m floor around (16, 0, 0), joined by a jump link across the gap at z = 0.
class NavScene : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override { Start(); }

    engine::NavMeshSource* Source(const std::string& name, engine::NavMeshSourceShape shape,
                                  const Vector3& position, const Vector3& size, int area = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* source = go->AddComponent<engine::NavMeshSource>();
        source->shape = shape;
        source->size = size;
        source->area = area;
        return source;
    }

    void MakeFloorAndWall() {
        Source("Floor", engine::NavMeshSourceShape::Quad, {0, 0, 0}, {20, 0, 20});
        // The position is the box's centre, so a 2 m high wall at y = 1 stands on the floor.
        Source("Wall", engine::NavMeshSourceShape::Box, {0, 1, 0}, {0.5f, 2, 14});
    }

    void MakeGapAndLink() {
        Source("Island", engine::NavMeshSourceShape::Quad, {16, 0, 0}, {8, 0, 8});
        linkObject = GameObject::Create("Jump link");
        linkObject->transform()->SetPosition({11, 0, 0});
        link = linkObject->AddComponent<engine::OffMeshLink>();
        // Both points are relative to the object at x = 11, which puts them at x = 9.7 and 12.3,
        // 0.3 m above the floors. They lie slightly outside the walkable edges near 9.5 and 12.5,
        // so the bake has to move them onto the mesh.
        link->startPoint = {-1.3f, 0.3f, 0};
        link->endPoint = {1.3f, 0.3f, 0};
        link->area = engine::NavMesh::JumpArea;
    }

    void MakeScene() {
        MakeFloorAndWall();
        MakeGapAndLink();
        world().Build();
    }

    engine::NavMeshWorld& world() { return engine->Service<engine::NavMeshWorld>(); }

    engine::NavMeshAgent* Agent(const Vector3& at, const std::string& name = "Agent") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<engine::NavMeshAgent>();
    }

    // A path still being computed does not count as arrival. The end of a partial path does, so
    // this alone does not prove that the destination was reached.
    static bool Arrived(const engine::NavMeshAgent& agent) {
        return !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance;
    }

    // Steps 60 fps frames until `done` holds; false when `seconds` pass first.
    bool RunUntil(const std::function<bool()>& done, float seconds = 30.0f) {
        // The limit is simulated time: 30 seconds are 1800 steps. A step comes before the check,
        // so at least one frame passes even if the condition already holds.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            engine->Step(1.0 / 60.0);
            if (done()) return true;
        }
        return false;
    }

    static float Flat(const Vector3& a, const Vector3& b) {
        return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
    }

    GameObject* linkObject = nullptr;
    engine::OffMeshLink* link = nullptr;
};

}  // namespace nav_test
