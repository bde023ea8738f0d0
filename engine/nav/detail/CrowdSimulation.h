#pragma once

#include <DetourCrowd.h>

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/nav/OffMeshLinkData.h"

namespace engine {
class NavMeshAgent;
class NavMeshPath;
class NavMeshSettings;
}  // namespace engine

namespace engine::nav_detail {

struct NavMeshState;

// The agents of a world over Detour's crowd. Paths are found here in full when an agent asks (so a path
// is ready at the next update, however long), then handed to the crowd one stretch at a time: up to the
// next off-mesh link, which the agent crosses outside the crowd, or to the destination.
class CrowdSimulation {
public:
    CrowdSimulation(NavMeshState& state, const NavMeshSettings& settings);
    ~CrowdSimulation();
    CrowdSimulation(const CrowdSimulation&) = delete;
    CrowdSimulation& operator=(const CrowdSimulation&) = delete;

    // Around a new bake: Detach takes every agent off the old mesh, Attach puts them on the new one.
    void Detach();
    void Attach();

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);

    bool SetDestination(NavMeshAgent& agent, const Vector3& target);
    Vector3 Destination(const NavMeshAgent& agent) const;
    bool PathPending(const NavMeshAgent& agent) const;
    bool HasPath(const NavMeshAgent& agent) const;
    float RemainingDistance(const NavMeshAgent& agent);
    Vector3 Velocity(const NavMeshAgent& agent) const;
    Vector3 DesiredVelocity(const NavMeshAgent& agent) const;
    Vector3 NextPosition(const NavMeshAgent& agent) const;
    bool IsOnNavMesh(const NavMeshAgent& agent) const;
    bool IsOnOffMeshLink(const NavMeshAgent& agent) const;
    OffMeshLinkData LinkData(const NavMeshAgent& agent) const;
    bool Warp(NavMeshAgent& agent, const Vector3& position);
    void ResetPath(NavMeshAgent& agent);
    void CompleteOffMeshLink(NavMeshAgent& agent);

    // One frame of every agent.
    void Step(float deltaTime);

private:
    struct Record {
        Handle<NavMeshAgent> agent;
        bool used = false;
        int crowdIndex = -1;
        int filterSlot = 0;
        int filterMask = -1;

        bool pathPending = false;
        bool hasPath = false;
        bool arrived = false;
        bool atEnd = false;
        bool stopApplied = false;
        Vector3 destination;
        dtPolyRef destinationRef = 0;
        Vector3 pathEnd;
        Vector3 legTarget;
        dtPolyRef linkRef = 0;  // the link ending the current stretch, 0 when it ends at the path's end
        Vector3 linkStart;
        Vector3 linkEnd;
        float beyond = 0.0f;  // path length past the current stretch

        bool onLink = false;
        Vector3 position;  // on the mesh, no base offset
        Vector3 velocity;
        Vector3 desiredVelocity;
        Vector3 written;     // the transform position last written
        Vector3 writtenNav;  // the mesh position it was written from
        bool writtenValid = false;

        float remaining = 0.0f;
        std::uint64_t remainingSerial = ~std::uint64_t{0};
    };

    Record* Find(const NavMeshAgent& agent);
    const Record* Find(const NavMeshAgent& agent) const;
    bool Place(Record& r, NavMeshAgent& agent, const Vector3& position);
    void Remove(Record& r);
    void ClearPath(Record& r);
    int FilterSlot(int areaMask);
    const dtQueryFilter* FilterOf(const Record& r) const;
    void ComputePath(Record& r, NavMeshAgent& agent);
    void Arrive(Record& r, NavMeshAgent& agent);
    void EnterLink(Record& r, NavMeshAgent& agent);
    void StepLink(Record& r, NavMeshAgent& agent, float deltaTime);
    void CompleteLink(Record& r, NavMeshAgent& agent);
    void SyncFromTransform(Record& r, NavMeshAgent& agent);
    void SyncToTransform(Record& r, NavMeshAgent& agent, float deltaTime);
    void WriteTransform(Record& r, NavMeshAgent& agent);
    dtCrowdAgentParams ParamsOf(const Record& r, const NavMeshAgent& agent) const;
    float CorridorLength(const Record& r) const;

    NavMeshState& _state;
    const NavMeshSettings& _settings;
    dtCrowd* _crowd = nullptr;
    std::vector<Record> _records;
    std::vector<int> _freeSlots;
    std::vector<int> _filterMasks;
    bool _filterWarned = false;
    std::uint64_t _serial = 0;
    float _lastDelta = 0.0f;
};

}  // namespace engine::nav_detail
