#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/OffMeshLinkData.h"

namespace engine {

class NavMeshPath;
class NavMeshWorld;
namespace nav_detail {
class CrowdSimulation;
}

// An agent steered over the navigation mesh by the crowd, once per frame in the Navigation phase.
// The plain fields are read every frame, so game code writes them directly. While enabled and on the
// mesh, the agent owns its transform's position (updatePosition) and heading (updateRotation); moving
// the transform from code puts the agent there. Disabling it leaves the crowd and frees the transform.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;     // the transform sits this far above the mesh
    int avoidancePriority = 50;  // 0 most important .. 99 least; less important agents give way
    bool autoTraverseOffMeshLink = true;
    int areaMask = NavMesh::AllAreas;
    bool updatePosition = true;
    bool updateRotation = true;
    bool isStopped = false;  // brakes to a stop and keeps the path

    // False when the agent is not on the mesh or nothing of the mesh lies near the target. The path is
    // computed at the next agent update; until then pathPending() holds.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const;
    bool pathPending() const;
    bool hasPath() const;
    // Along the path corners (link crossings included); 0 without a path.
    float remainingDistance() const;
    Vector3 velocity() const;
    Vector3 desiredVelocity() const;
    // Where the simulation has the agent (on the mesh, base offset not added).
    Vector3 nextPosition() const;
    bool isOnNavMesh() const;
    bool isOnOffMeshLink() const;
    OffMeshLinkData currentOffMeshLinkData() const;

    // Moves the agent to the mesh point nearest `position` and drops its path.
    bool Warp(const Vector3& position);
    void ResetPath();
    // Corners from the agent to the target over its own area mask; does not change the agent's path.
    bool CalculatePath(const Vector3& target, NavMeshPath& path) const;
    // Ends the link the agent stands on: it is put at the link's end and walks on to its destination.
    void CompleteOffMeshLink();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class nav_detail::CrowdSimulation;
    // The world, built when first asked; null while the agent is not enabled.
    NavMeshWorld* World() const;

    int _slot = -1;  // the world's record of this agent while enabled
};

}  // namespace engine
