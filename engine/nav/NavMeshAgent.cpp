/*
 * Joins an agent component to the crowd simulation of the NavMeshWorld service. Enabling registers
 * the agent and disabling unregisters it; in between, queries and commands go through World() to
 * the crowd, which is handed the agent itself as the key. When World() gives null, queries answer
 * with a neutral value and commands do nothing or return false.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/detail/CrowdSimulation.h"

namespace engine {

namespace {
// Constructing this object does the registering. _slot is not among the fields, as it only means
// something while the agent is enabled.
const TypeRegistration<NavMeshAgent> registration("NavMeshAgent", [](auto& t) {
    t.template Base<Component>();
    t.Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("baseOffset", &NavMeshAgent::baseOffset)
        .Field("avoidancePriority", &NavMeshAgent::avoidancePriority)
        .Field("autoTraverseOffMeshLink", &NavMeshAgent::autoTraverseOffMeshLink)
        .Field("areaMask", &NavMeshAgent::areaMask)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("isStopped", &NavMeshAgent::isStopped)
        .Method("ResetPath", &NavMeshAgent::ResetPath)
        .Method("CompleteOffMeshLink", &NavMeshAgent::CompleteOffMeshLink);
});
}  // namespace

NavMeshWorld* NavMeshAgent::World() const {
    if (_slot < 0) return nullptr;
    NavMeshWorld* world = Engine::Current().FindService<NavMeshWorld>();
    // Built before it is handed out, so callers can query the mesh at once.
    if (world) world->EnsureBuilt();
    return world;
}

void NavMeshAgent::OnEnable() {
    // Goes to the service directly: World() would return null here, since _slot is still negative
    // before registration.
    Engine::Current().Service<NavMeshWorld>().crowd().Register(*this);
}

void NavMeshAgent::OnDisable() {
    // Avoids World(), which would build the mesh just to take an agent out. The service may
    // already be gone, hence the null test.
    if (NavMeshWorld* world = Engine::Current().FindService<NavMeshWorld>()) world->crowd().Unregister(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavMeshWorld* world = World();
    return world && world->crowd().SetDestination(*this, target);
}

Vector3 NavMeshAgent::destination() const {
    NavMeshWorld* world = World();
    return world ? world->crowd().Destination(*this) : transform()->position();
}

bool NavMeshAgent::pathPending() const {
    NavMeshWorld* world = World();
    return world && world->crowd().PathPending(*this);
}

bool NavMeshAgent::hasPath() const {
    NavMeshWorld* world = World();
    return world && world->crowd().HasPath(*this);
}

float NavMeshAgent::remainingDistance() const {
    NavMeshWorld* world = World();
    // 0 also stands for no world or no path, so check pathPending() and hasPath() before reading
    // it as arrival.
    return world ? world->crowd().RemainingDistance(*this) : 0.0f;
}

Vector3 NavMeshAgent::velocity() const {
    NavMeshWorld* world = World();
    return world ? world->crowd().Velocity(*this) : Vector3::zero();
}

Vector3 NavMeshAgent::desiredVelocity() const {
    NavMeshWorld* world = World();
    return world ? world->crowd().DesiredVelocity(*this) : Vector3::zero();
}

Vector3 NavMeshAgent::nextPosition() const {
    NavMeshWorld* world = World();
    // The fallback is the transform's own position, with baseOffset not taken off.
    return world ? world->crowd().NextPosition(*this) : transform()->position();
}

bool NavMeshAgent::isOnNavMesh() const {
    NavMeshWorld* world = World();
    return world && world->crowd().IsOnNavMesh(*this);
}

bool NavMeshAgent::isOnOffMeshLink() const {
    NavMeshWorld* world = World();
    return world && world->crowd().IsOnOffMeshLink(*this);
}

OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const {
    NavMeshWorld* world = World();
    return world ? world->crowd().LinkData(*this) : OffMeshLinkData{};
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavMeshWorld* world = World();
    // The caller gives a transform position, the crowd works on the mesh: with a baseOffset of 1,
    // a height of 3 is passed on as 2.
    return world && world->crowd().Warp(*this, position - Vector3::up() * baseOffset);
}

void NavMeshAgent::ResetPath() {
    if (NavMeshWorld* world = World()) world->crowd().ResetPath(*this);
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
    // Cleared ahead of the early return, so a failed call leaves an empty, invalid path and not
    // the corners of an earlier one.
    path.ClearCorners();
    NavMeshWorld* world = World();
    if (!world || !world->crowd().IsOnNavMesh(*this)) return false;
    // Starts from the crowd's position on the mesh, since the transform may be offset from it or,
    // with updatePosition off, elsewhere.
    return world->CalculatePath(world->crowd().NextPosition(*this), target, areaMask, path);
}

void NavMeshAgent::CompleteOffMeshLink() {
    if (NavMeshWorld* world = World()) world->crowd().CompleteOffMeshLink(*this);
}

}  // namespace engine
