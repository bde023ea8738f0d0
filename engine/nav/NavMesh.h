#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct NavMeshHit;
class NavMeshPath;

// Queries on the scene's navigation mesh. Area masks hold one bit per area number (bit 2 = jump, ...).
class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int WalkableArea = 0;
    static constexpr int NotWalkableArea = 1;
    static constexpr int JumpArea = 2;
    static constexpr int LadderArea = 4;
    static constexpr int SlideArea = 5;
    // Area numbers run 0..AreaCount-1.
    static constexpr int AreaCount = 16;

    // The nearest mesh point within maxDistance of the source, on an area of the mask.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);
    // Walks the mesh surface from source toward target; true when an edge stops it (hit.position is there).
    // A source off the mesh counts as blocked at once.
    static bool Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit,
                        int areaMask);
    // True when a complete or partial path exists; the corners run from source to the reachable end.
    static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                              NavMeshPath& path);
    // The nearest boundary of the mesh around the source (hit.distance, hit.position, hit.normal).
    static bool FindClosestEdge(const Vector3& sourcePosition, NavMeshHit& hit, int areaMask);
    // A random mesh point within `radius` (horizontally) of center, reachable from it, drawn from the
    // engine's random source.
    static bool RandomPoint(const Vector3& center, float radius, int areaMask, Vector3& result);
};

}  // namespace engine
