/*
 * Static front for navigation queries: each call looks up the current engine's NavMeshWorld and
 * passes its arguments and result straight through. No state is kept here, so the answers,
 * including what is written to the output parameters, come wholly from that service.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

namespace {
// Fetched anew on each call; a stored reference could outlive the engine it came from or miss a
// change of the current one.
NavMeshWorld& World() {
    return Engine::Current().Service<NavMeshWorld>();
}
}  // namespace

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    return World().SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}

bool NavMesh::Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit,
                      int areaMask) {
    return World().Raycast(sourcePosition, targetPosition, hit, areaMask);
}

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path) {
    return World().CalculatePath(sourcePosition, targetPosition, areaMask, path);
}

bool NavMesh::FindClosestEdge(const Vector3& sourcePosition, NavMeshHit& hit, int areaMask) {
    return World().FindClosestEdge(sourcePosition, hit, areaMask);
}

bool NavMesh::RandomPoint(const Vector3& center, float radius, int areaMask, Vector3& result) {
    return World().RandomPoint(center, radius, areaMask, result);
}

}  // namespace engine
