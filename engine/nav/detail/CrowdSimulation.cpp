/*
 * Moves the registered agents over the mesh with a Detour crowd, keeping one Record per agent.
 * Step first takes in moved transforms, finds pending paths and passes parameters to the crowd,
 * then updates it and reads the results back, handling arrival, link entry and transforms. Paths
 * are found here, and the crowd gets just the stretch up to the first off-mesh link; a link is
 * crossed outside the crowd, after which the rest is found anew. A record is in the crowd
 * (crowdIndex at least 0), on a link, or off the mesh. Detach must precede the end of the mesh,
 * and Attach must follow the next bake.
 */
#include "engine/nav/detail/CrowdSimulation.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/nav/detail/NavMeshState.h"

namespace engine::nav_detail {

namespace {
constexpr int kMaxPathPolys = 4096;
constexpr int kMaxCorners = 512;
// Within this of its end an agent with no stopping distance is put on the end and counts as there.
constexpr float kArrivalTolerance = 0.05f;
// How far around a destination (or a path end) the mesh is looked for.
constexpr Vector3 kPointSearchExtents{2.0f, 2.0f, 2.0f};
// The crowd brakes within two radii of a stretch's end; this far it is made to keep its speed instead.
constexpr float kMaxBrakeCompensation = 10.0f;

// Leaves height out; Step checks height separately, with a wider tolerance, when an agent nears a
// link.
float Distance2D(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Radius 0.5 and height 2 search {1, 2, 1}; the floors keep tiny agents from missing a mesh
// slightly off their position.
Vector3 PlaceExtents(const NavMeshAgent& agent) {
    const float reach = std::max(agent.radius * 2.0f, 0.5f);
    return {reach, std::max(agent.height, 1.0f), reach};
}
}  // namespace

CrowdSimulation::CrowdSimulation(NavMeshState& state, const NavMeshSettings& settings)
    : _state(state), _settings(settings) {}

// NavMeshWorld declares its state before its crowd, so this runs while the state still exists.
CrowdSimulation::~CrowdSimulation() {
    dtFreeCrowd(_crowd);
}

CrowdSimulation::Record* CrowdSimulation::Find(const NavMeshAgent& agent) {
    // Slots are reused, so the number alone proves nothing: the record must be in use and point
    // back at this very agent. An unregistered agent gives null.
    if (agent._slot < 0 || agent._slot >= static_cast<int>(_records.size())) return nullptr;
    Record& r = _records[static_cast<size_t>(agent._slot)];
    return r.used && r.agent.get() == &agent ? &r : nullptr;
}

const CrowdSimulation::Record* CrowdSimulation::Find(const NavMeshAgent& agent) const {
    return const_cast<CrowdSimulation*>(this)->Find(agent);
}

// --- the mesh coming and going ---

void CrowdSimulation::Detach() {
    // The records stay, so Attach can put the same agents on the next mesh; what referred to the
    // old one is dropped.
    for (Record& r : _records) {
        r.crowdIndex = -1;
        r.onLink = false;
        ClearPath(r);
    }
    dtFreeCrowd(_crowd);
    _crowd = nullptr;
    _filterMasks.clear();
}

void CrowdSimulation::Attach() {
    // With no mesh _crowd stays null, and the other methods test for that.
    if (!_state.ready()) return;
    _crowd = dtAllocCrowd();
    if (!_crowd ||
        !_crowd->init(std::max(_settings.maxAgents, 1), std::max(_settings.agentRadius, 2.0f), _state.mesh)) {
        Debug::LogError("navigation: the crowd could not be set up; agents stay off the mesh");
        dtFreeCrowd(_crowd);
        _crowd = nullptr;
        return;
    }
    // One avoidance set per band of priority: the less important an agent, the more it weighs a coming
    // collision against keeping its own course, so it is the one that gives way.
    for (int band = 0; band < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++band) {
        dtObstacleAvoidanceParams avoidance;
        // The copy supplies the one field not assigned below, the grid size, from the crowd's own
        // defaults.
        std::memcpy(&avoidance, _crowd->getObstacleAvoidanceParams(0), sizeof(avoidance));
        // Runs from 0.5 in the first band to 1.5 in the last, so weightToi goes from 1.25 to 3.75
        // and weightSide from 0.375 to 1.125.
        const float yielding = 0.5f + static_cast<float>(band) / (DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS - 1);
        avoidance.velBias = 0.5f;
        avoidance.weightDesVel = 2.0f;
        avoidance.weightCurVel = 0.75f;
        avoidance.weightSide = 0.75f * yielding;
        avoidance.weightToi = 2.5f * yielding;
        avoidance.horizTime = 2.5f;
        avoidance.adaptiveDivs = 7;
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = 2;
        _crowd->setObstacleAvoidanceParams(band, &avoidance);
    }
    // Takes slot 0 for all areas before any agent is placed, because FilterSlot falls back to slot
    // 0 when the slots run out.
    FilterSlot(NavMesh::AllAreas);
    for (Record& r : _records) {
        NavMeshAgent* agent = r.agent.get();
        if (!r.used || !agent) continue;
        // Records hold positions on the mesh surface; the transform sits baseOffset above. A
        // transform at height 3 with offset 1 is looked up at height 2.
        Place(r, *agent, agent->transform()->position() - Vector3::up() * agent->baseOffset);
    }
}

// --- membership ---

void CrowdSimulation::Register(NavMeshAgent& agent) {
    if (Find(agent)) return;
    int slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<int>(_records.size());
        _records.emplace_back();
    }
    Record& r = _records[static_cast<size_t>(slot)];
    // A reused slot still holds the last agent's data, so it is reset in full.
    r = Record();
    r.used = true;
    r.agent = &agent;
    agent._slot = slot;
    r.position = agent.transform()->position() - Vector3::up() * agent.baseOffset;
    // Without a crowd the agent just waits in its record until Attach places it.
    if (_crowd) Place(r, agent, r.position);
}

void CrowdSimulation::Unregister(NavMeshAgent& agent) {
    Record* r = Find(agent);
    if (!r) return;
    // Leaves the crowd before the slot is handed back, or the crowd would go on simulating an
    // agent no record knows.
    Remove(*r);
    r->used = false;
    r->agent = nullptr;
    _freeSlots.push_back(agent._slot);
    agent._slot = -1;
}

// Maps an area mask to one of the crowd's filters, adding it on first use: all areas, 5 and 5
// again give slots 0, 1 and 1. A slot stays taken while the crowd lives, even if no agent uses its
// mask any more. A new mask needs a crowd, since the filter is edited inside it.
int CrowdSimulation::FilterSlot(int areaMask) {
    for (size_t i = 0; i < _filterMasks.size(); ++i)
        if (_filterMasks[i] == areaMask) return static_cast<int>(i);
    if (_filterMasks.size() >= static_cast<size_t>(DT_CROWD_MAX_QUERY_FILTER_TYPE)) {
        if (!_filterWarned)
            Debug::LogWarning("navigation: more than " + std::to_string(DT_CROWD_MAX_QUERY_FILTER_TYPE) +
                              " different agent area masks; the extra ones walk on all areas");
        _filterWarned = true;
        return 0;
    }
    _filterMasks.push_back(areaMask);
    const int slot = static_cast<int>(_filterMasks.size() - 1);
    _state.MakeFilter(areaMask, *_crowd->getEditableFilter(slot));
    return slot;
}

const dtQueryFilter* CrowdSimulation::FilterOf(const Record& r) const {
    return _crowd->getFilter(r.filterSlot);
}

// Puts the agent on the mesh near a position, or leaves it off the mesh and returns false. Path
// and destination are not touched, which lets CompleteLink and SyncFromTransform carry on to the
// old destination; callers that fail to place a moving agent clear the path themselves.
bool CrowdSimulation::Place(Record& r, NavMeshAgent& agent, const Vector3& position) {
    // Removed first, so a record never owns two crowd agents.
    Remove(r);
    if (!_crowd) return false;
    if (agent.areaMask != r.filterMask || r.filterMask == -1) {
        r.filterSlot = FilterSlot(agent.areaMask);
        r.filterMask = agent.areaMask;
    }
    Vector3 nearest;
    if (!_state.FindNearest(position, PlaceExtents(agent), *FilterOf(r), nearest)) return false;
    const dtCrowdAgentParams params = ParamsOf(r, agent);
    const int index = _crowd->addAgent(Ptr(nearest), &params);
    if (index < 0) {
        Debug::LogWarning("navigation: the crowd is full (" + std::to_string(_settings.maxAgents) +
                          " agents); " + agent.gameObject()->name() + " stays off the mesh");
        return false;
    }
    r.crowdIndex = index;
    // This value matches no step's serial in practice, so the next RemainingDistance measures
    // again instead of using its cache.
    r.remainingSerial = ~std::uint64_t{0};
    // Read back from the crowd, which may settle the agent slightly off the point it was given.
    r.position = ToVector(_crowd->getAgent(index)->npos);
    r.velocity = r.desiredVelocity = Vector3::zero();
    return true;
}

// Leaves the path fields alone, because EnterLink takes the agent out of the crowd and still needs
// them.
void CrowdSimulation::Remove(Record& r) {
    if (_crowd && r.crowdIndex >= 0) _crowd->removeAgent(r.crowdIndex);
    r.crowdIndex = -1;
}

// Changes the record only; a caller whose agent stays in the crowd must also reset the crowd's
// move target. The destination keeps its old value, and Destination ignores it while no path is
// set or pending.
void CrowdSimulation::ClearPath(Record& r) {
    r.pathPending = r.hasPath = r.arrived = r.atEnd = r.stopApplied = false;
    r.linkRef = 0;
    r.beyond = 0.0f;
    r.remaining = 0.0f;
    r.remainingSerial = ~std::uint64_t{0};
    r.velocity = r.desiredVelocity = Vector3::zero();
}

dtCrowdAgentParams CrowdSimulation::ParamsOf(const Record& r, const NavMeshAgent& agent) const {
    dtCrowdAgentParams p;
    // Zeroes the fields not set below, such as the separation weight.
    std::memset(&p, 0, sizeof(p));
    p.radius = std::max(agent.radius, 0.01f);
    p.height = std::max(agent.height, 0.01f);
    p.maxAcceleration = std::max(agent.acceleration, 0.0f);
    p.maxSpeed = std::max(agent.speed, 0.0f);
    // A radius of 0.5 looks for neighbours within 6 and shortens its path within 15.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    const bool moving = r.hasPath && !r.arrived && !r.stopApplied && !r.pathPending;
    // Arrived or stopped agents keep their path but are given no speed, so they brake and stand.
    if (r.arrived || r.stopApplied) p.maxSpeed = 0.0f;
    // Standing agents skip steering and avoidance; the others still steer around them.
    p.updateFlags = moving ? (DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                              DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO)
                           : 0;
    // Integer division spreads priorities 0 to 99 over the avoidance sets made in Attach: with 8
    // sets, 0 gives 0, 50 gives 4 and 99 gives 7.
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(agent.avoidancePriority, 0, 99) *
                                                         DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS / 100);
    p.queryFilterType = static_cast<unsigned char>(r.filterSlot);
    return p;
}

// --- paths ---

bool CrowdSimulation::SetDestination(NavMeshAgent& agent, const Vector3& target) {
    // Accepts the target if there is mesh near it and leaves the path search to the next Step, so
    // true does not promise that the target can be reached. Agents off the mesh are refused,
    // unless they are crossing a link.
    Record* r = Find(agent);
    if (!r || !_crowd || (r->crowdIndex < 0 && !r->onLink)) return false;
    // The filter is brought up to date first, because the search for the target below goes through
    // it.
    if (agent.areaMask != r->filterMask) {
        r->filterSlot = FilterSlot(agent.areaMask);
        r->filterMask = agent.areaMask;
        if (r->crowdIndex >= 0) {
            const dtCrowdAgentParams params = ParamsOf(*r, agent);
            _crowd->updateAgentParameters(r->crowdIndex, &params);
        }
    }
    Vector3 nearest;
    const dtPolyRef ref = _state.FindNearest(target, kPointSearchExtents, *FilterOf(*r), nearest);
    if (!ref) return false;
    // Re-aimed within the polygon it already walks to (a followed target, re-set every tick): move the
    // path's end instead of finding the path again, so nothing is pending and arrival can be seen.
    if (r->hasPath && !r->pathPending && !r->onLink && r->crowdIndex >= 0 && !r->linkRef &&
        ref == r->destinationRef) {
        // A shift of up to 0.025 is ignored, and an agent that has arrived is not set moving again
        // by it.
        if (Vector3::Distance(nearest, r->destination) <= kArrivalTolerance * 0.5f) return true;
        dtCrowdAgent* ag = _crowd->getEditableAgent(r->crowdIndex);
        if (ag->corridor.moveTargetPosition(Ptr(nearest), _state.query, FilterOf(*r))) {
            r->destination = nearest;
            // The corridor may stop short of the requested point, so its own end is the one
            // recorded.
            r->pathEnd = r->legTarget = ToVector(ag->corridor.getTarget());
            // The crowd keeps a second copy of the target and would replan toward the old one if
            // it were not moved too.
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            r->arrived = r->atEnd = false;
            r->remainingSerial = ~std::uint64_t{0};
            return true;
        }
    }
    r->destination = nearest;
    r->destinationRef = ref;
    // On a link hasPath is raised below even if there was no path, because CompleteLink calls
    // ComputePath just when it is set.
    r->arrived = r->atEnd = false;
    // A destination given while crossing a link is walked to once the link is done.
    if (!r->onLink)
        r->pathPending = true;
    else
        r->hasPath = true;
    return true;
}

// Finds the route to the destination and hands the crowd its first leg. The agent must be in the
// crowd. If the route uses a link, the leg ends at the link's start and the length after that is
// kept in beyond. If nothing is found, the path is dropped and the agent stands.
void CrowdSimulation::ComputePath(Record& r, NavMeshAgent& agent) {
    r.pathPending = false;
    dtCrowdAgent* ag = _crowd->getEditableAgent(r.crowdIndex);
    const dtQueryFilter* filter = FilterOf(r);
    const dtPolyRef startRef = ag->corridor.getFirstPoly();
    const Vector3 start = ToVector(ag->npos);

    static thread_local std::vector<dtPolyRef> polys(kMaxPathPolys);
    int count = 0;
    // Without a start polygon count stays 0 and is handled like a failed search.
    if (startRef)
        _state.query->findPath(startRef, r.destinationRef, Ptr(start), Ptr(r.destination), filter,
                               polys.data(), &count, kMaxPathPolys);
    if (count == 0) {
        ClearPath(r);
        _crowd->resetMoveTarget(r.crowdIndex);
        return;
    }
    // If the route stops short, the agent walks to the closest point of the last polygon. The
    // destination stays as asked, and pathEnd holds the point really walked to.
    Vector3 end = r.destination;
    if (polys[static_cast<size_t>(count - 1)] != r.destinationRef)
        _state.query->closestPointOnPoly(polys[static_cast<size_t>(count - 1)], Ptr(r.destination), Ptr(end),
                                         nullptr);
    r.pathEnd = end;

    int linkAt = -1;
    // Starts at 1 because the end points below are looked up from the polygon before the link.
    for (int i = 1; i < count; ++i)
        if (_state.IsLink(polys[static_cast<size_t>(i)])) {
            linkAt = i;
            break;
        }
    r.linkRef = 0;
    r.beyond = 0.0f;
    r.legTarget = end;
    int legCount = count;
    if (linkAt > 0) {
        r.linkRef = polys[static_cast<size_t>(linkAt)];
        // Detour orders the two points by the polygon the agent comes from, so linkStart is the
        // near end even when a two-way link is taken backwards.
        _state.mesh->getOffMeshConnectionPolyEndPoints(polys[static_cast<size_t>(linkAt - 1)], r.linkRef,
                                                       Ptr(r.linkStart), Ptr(r.linkEnd));
        r.legTarget = r.linkStart;
        // With 7 polygons and the link at index 3, the leg is polygons 0 to 2; the part after the
        // link is searched again by CompleteLink.
        legCount = linkAt;

        static thread_local std::vector<float> corners(kMaxCorners * 3);
        static thread_local std::vector<unsigned char> flags(kMaxCorners);
        static thread_local std::vector<dtPolyRef> refs(kMaxCorners);
        int cornerCount = 0;
        // Runs over the whole route, link included, to measure what lies past the leg.
        _state.query->findStraightPath(Ptr(start), Ptr(end), polys.data(), count, corners.data(),
                                       flags.data(), refs.data(), &cornerCount, kMaxCorners);
        int from = -1;
        for (int i = 0; i < cornerCount; ++i)
            if ((flags[static_cast<size_t>(i)] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
                refs[static_cast<size_t>(i)] == r.linkRef) {
                from = i;
                break;
            }
        if (from >= 0) {
            // Adds up from the link's start, so beyond contains the link's own length as well as
            // the walk after it.
            for (int i = from; i + 1 < cornerCount; ++i)
                r.beyond +=
                    dtVdist(&corners[static_cast<size_t>(i) * 3], &corners[static_cast<size_t>(i + 1) * 3]);
        } else {
            // The link's corner may be missing when the route has more corners than the buffer
            // holds; straight lines then serve as an estimate.
            r.beyond = Vector3::Distance(r.linkStart, r.linkEnd) + Vector3::Distance(r.linkEnd, end);
        }
    }

    // The crowd walks this stretch; past its corridor capacity it finds the rest on its own.
    const int corridorCount = std::min(legCount, 256);
    ag->corridor.setCorridor(Ptr(r.legTarget), polys.data(), corridorCount);
    // Names the last polygon of the whole leg even when the corridor was cut at 256, which is how
    // the crowd can tell that its corridor stops short.
    ag->targetRef = polys[static_cast<size_t>(legCount - 1)];
    dtVcopy(ag->targetPos, Ptr(r.legTarget));
    // Written straight into the agent so the crowd takes the corridor as finished and starts no
    // search of its own; the replan and queue fields are reset for the same reason.
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0.0f;
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->partial = polys[static_cast<size_t>(count - 1)] != r.destinationRef;

    r.hasPath = true;
    r.arrived = r.atEnd = false;
    r.stopApplied = false;
    r.remainingSerial = ~std::uint64_t{0};
    // Step sets this flag before calling here, when a first path did not count yet, so it is set
    // again from the agent.
    r.stopApplied = agent.isStopped;
}

// Measures the pulled-taut route from the agent to the end of its current leg. What lies past a
// link is not included; RemainingDistance adds it.
float CrowdSimulation::CorridorLength(const Record& r) const {
    const dtCrowdAgent* ag = _crowd->getAgent(r.crowdIndex);
    static thread_local std::vector<float> corners(kMaxCorners * 3);
    int cornerCount = 0;
    _state.query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                   ag->corridor.getPathCount(), corners.data(), nullptr, nullptr,
                                   &cornerCount, kMaxCorners);
    float length = 0.0f;
    for (int i = 0; i + 1 < cornerCount; ++i)
        length += dtVdist(&corners[static_cast<size_t>(i) * 3], &corners[static_cast<size_t>(i + 1) * 3]);
    return length;
}

// Measures once per step and then answers from the cache until _serial changes or the cached
// serial is reset. It gives 0 when there is no path, and also while a first path is pending, so
// callers need PathPending to tell that from arrival.
float CrowdSimulation::RemainingDistance(const NavMeshAgent& agent) {
    Record* r = Find(agent);
    if (!r || !r->hasPath) return 0.0f;
    if (r->pathPending || r->remainingSerial == _serial) return r->remaining;
    if (r->onLink) {
        const float link = Vector3::Distance(r->linkStart, r->linkEnd);
        // beyond includes the whole link, so its length comes off. With a link of 4 and 6 to walk
        // after it, beyond is 10; one unit into the link, 3 + (10 - 4) = 9 remain.
        r->remaining = Vector3::Distance(r->position, r->linkEnd) + std::max(r->beyond - link, 0.0f);
    } else if (r->crowdIndex < 0 || !_crowd) {
        return r->remaining;
    } else if (r->arrived && r->atEnd) {
        const float d = Vector3::Distance(r->position, r->pathEnd);
        // Rounds tiny leftovers to exactly 0 for code that compares with zero.
        r->remaining = d < 1e-3f ? 0.0f : d;
    } else {
        r->remaining = CorridorLength(*r) + r->beyond;
    }
    r->remainingSerial = _serial;
    return r->remaining;
}

void CrowdSimulation::ResetPath(NavMeshAgent& agent) {
    Record* r = Find(agent);
    // A crossing cannot be called off here; the agent keeps its path until it is over the link.
    if (!r || r->onLink) return;
    ClearPath(*r);
    if (_crowd && r->crowdIndex >= 0) _crowd->resetMoveTarget(r->crowdIndex);
}

// Marks the path as walked but keeps it, and ParamsOf then gives the agent no speed. With a
// stopping distance of 0.05 or more it brakes where it is, and atEnd stays false.
void CrowdSimulation::Arrive(Record& r, NavMeshAgent& agent) {
    r.arrived = true;
    r.remainingSerial = ~std::uint64_t{0};
    dtCrowdAgent* ag = _crowd->getEditableAgent(r.crowdIndex);
    if (agent.stoppingDistance < kArrivalTolerance) {
        // Put it on the end itself, so the distance left reads 0.
        ag->corridor.movePosition(Ptr(r.pathEnd), _state.query, FilterOf(r));
        dtVcopy(ag->npos, ag->corridor.getPos());
        // Any speed left over would carry it off the end again in the next update.
        dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
        dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
        dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
        r.atEnd = true;
        r.position = ToVector(ag->npos);
        r.velocity = r.desiredVelocity = Vector3::zero();
    }
}

// --- off-mesh links ---

void CrowdSimulation::EnterLink(Record& r, NavMeshAgent& agent) {
    // Out of the crowd, so the crowd cannot hold the agent to the mesh while it crosses. hasPath
    // stays set for CompleteLink.
    Remove(r);
    r.onLink = true;
    r.remainingSerial = ~std::uint64_t{0};
    r.position = r.linkStart;
    r.velocity = r.desiredVelocity = Vector3::zero();
    // Step skips SyncToTransform after this call, so the transform is written here.
    if (agent.updatePosition) WriteTransform(r, agent);
}

void CrowdSimulation::StepLink(Record& r, NavMeshAgent& agent, float deltaTime) {
    // The agent waits on the link until CompleteOffMeshLink is called.
    if (!agent.autoTraverseOffMeshLink) {
        r.velocity = r.desiredVelocity = Vector3::zero();
        return;
    }
    const Vector3 before = r.position;
    // At speed 3.5 and a step of 0.02 this moves 0.07 along the straight line to the link's end.
    r.position = Vector3::MoveTowards(r.position, r.linkEnd, std::max(agent.speed, 0.0f) * deltaTime);
    r.velocity = r.desiredVelocity = deltaTime > 0.0f ? (r.position - before) / deltaTime : Vector3::zero();
    if (agent.updatePosition) WriteTransform(r, agent);
    // The limit is a squared distance, so it stands for 0.0001 units.
    if ((r.position - r.linkEnd).sqrMagnitude() < 1e-8f) CompleteLink(r, agent);
}

void CrowdSimulation::CompleteLink(Record& r, NavMeshAgent& agent) {
    r.onLink = false;
    r.linkRef = 0;
    const Vector3 end = r.linkEnd;
    // If there is no mesh near the link's end, the agent drops its path and stays off the mesh.
    if (!Place(r, agent, end)) {
        ClearPath(r);
        return;
    }
    if (agent.updatePosition) WriteTransform(r, agent);
    // The route is found from the new position to the same destination, or to one set during the
    // crossing; it may lead to another link.
    if (r.hasPath) ComputePath(r, agent);
}

void CrowdSimulation::CompleteOffMeshLink(NavMeshAgent& agent) {
    Record* r = Find(agent);
    if (!r || !r->onLink) return;
    // Ends the crossing wherever the agent was on it, so it jumps to the link's end.
    r->position = r->linkEnd;
    CompleteLink(*r, agent);
}

OffMeshLinkData CrowdSimulation::LinkData(const NavMeshAgent& agent) const {
    OffMeshLinkData data;
    const Record* r = Find(agent);
    if (!r || !r->onLink) return data;
    data.valid = true;
    data.startPos = r->linkStart;
    data.endPos = r->linkEnd;
    // The end points are valid even when no link record is found; the component, owner and area
    // then keep their defaults.
    if (const LinkRecord* link = _state.LinkOf(r->linkRef)) {
        data.offMeshLink = link->link;
        data.owner = link->link ? link->link->gameObject() : nullptr;
        data.area = link->area;
    }
    return data;
}

// --- transforms ---

void CrowdSimulation::WriteTransform(Record& r, NavMeshAgent& agent) {
    Transform* t = agent.transform();
    t->SetPosition(r.position + Vector3::up() * agent.baseOffset);
    // Read back after the write, so rounding in the transform does not look like a move by other
    // code in SyncFromTransform.
    r.written = t->position();
    r.writtenNav = r.position;
    r.writtenValid = true;
}

void CrowdSimulation::SyncFromTransform(Record& r, NavMeshAgent& agent) {
    if (!agent.updatePosition) {
        // Nothing is written in this mode, so an old value must not be compared once
        // updatePosition is turned on again.
        r.writtenValid = false;
        return;
    }
    if (!r.writtenValid) return;
    const Vector3 now = agent.transform()->position();
    // Moves of up to 0.0001 units are taken as noise.
    if ((now - r.written).sqrMagnitude() <= 1e-8f) return;
    // Moved by code: the agent goes where its transform went and finds its way again from there.
    const bool hadPath = r.hasPath;
    if (!Place(r, agent, now - Vector3::up() * agent.baseOffset)) {
        ClearPath(r);
        r.writtenValid = false;
        return;
    }
    // Cleared so that SyncToTransform writes the transform again at the spot on the mesh where the
    // agent ended up.
    r.writtenValid = false;
    // An agent that had arrived stays where it was put instead of walking back.
    if (hadPath && !r.arrived) r.pathPending = true;
}

void CrowdSimulation::SyncToTransform(Record& r, NavMeshAgent& agent, float deltaTime) {
    // Writes just when the mesh position changed or no earlier write counts, which spares standing
    // agents a transform update.
    if (agent.updatePosition && (!r.writtenValid || !(r.writtenNav == r.position))) WriteTransform(r, agent);
    if (!agent.updateRotation || deltaTime <= 0.0f) return;
    // Height is dropped so that slopes do not tilt the agent, and below a speed of 0.01 the
    // heading is too unsteady to turn to.
    const Vector3 flat(r.velocity.x, 0.0f, r.velocity.z);
    if (flat.sqrMagnitude() < 1e-4f) return;
    Transform* t = agent.transform();
    t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(flat),
                                             agent.angularSpeed * deltaTime));
}

// Drops the path and any link crossing before looking for the new place. If there is no mesh
// there, the agent is left off the mesh, without its path, and its transform is not moved.
bool CrowdSimulation::Warp(NavMeshAgent& agent, const Vector3& position) {
    Record* r = Find(agent);
    if (!r || !_crowd) return false;
    r->onLink = false;
    ClearPath(*r);
    if (!Place(*r, agent, position)) return false;
    if (agent.updatePosition) WriteTransform(*r, agent);
    return true;
}

// --- the frame ---

void CrowdSimulation::Step(float deltaTime) {
    // Makes the remaining distances measured in the last step stale.
    ++_serial;
    _lastDelta = deltaTime;
    if (!_crowd) return;
    for (size_t i = 0; i < _records.size(); ++i) {
        Record& r = _records[i];
        if (!r.used) continue;
        NavMeshAgent* agent = r.agent.get();
        if (!agent) {
            // The agent is gone without having been unregistered, so its crowd place and slot are
            // reclaimed here.
            Remove(r);
            r.used = false;
            _freeSlots.push_back(static_cast<int>(i));
            continue;
        }
        if (r.onLink) {
            StepLink(r, *agent, deltaTime);
            continue;
        }
        if (r.crowdIndex < 0) continue;
        SyncFromTransform(r, *agent);
        // Checked again because SyncFromTransform may have found no mesh at the new position.
        if (r.crowdIndex < 0) continue;
        if (agent->areaMask != r.filterMask) {
            r.filterSlot = FilterSlot(agent->areaMask);
            r.filterMask = agent->areaMask;
            if (r.hasPath && !r.arrived) r.pathPending = true;
        }
        r.stopApplied = agent->isStopped && r.hasPath;
        // Comes before ParamsOf, which reads the path flags that ComputePath sets.
        if (r.pathPending) ComputePath(r, *agent);

        dtCrowdAgentParams params = ParamsOf(r, *agent);
        // The crowd slows down toward the end of a stretch; past a link start, or without auto-braking,
        // the agent should keep its speed, so the slow-down is paid back.
        const dtCrowdAgent* ag = _crowd->getAgent(r.crowdIndex);
        if (r.hasPath && !r.arrived && ag->ncorners > 0 &&
            (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
            // With radius 0.5 the crowd slows down within 1 unit. At distance 0.25 it would use a
            // quarter of the speed, so maxSpeed is multiplied by 4; at 0.05 the factor 20 is
            // capped at 10, leaving half speed. A stopped agent's 0 stays 0.
            const float d = dtVdist2D(ag->npos, &ag->cornerVerts[(ag->ncorners - 1) * 3]);
            const float slowDown = params.radius * 2.0f;
            if ((r.linkRef || !agent->autoBraking) && d < slowDown)
                params.maxSpeed *= std::min(slowDown / std::max(d, 1e-4f), kMaxBrakeCompensation);
            // Avoidance keeps a radius off the mesh edge, where link starts and many destinations lie; the
            // last steps go straight (agents still push each other apart).
            if (d < params.radius * 2.25f) params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
        }
        _crowd->updateAgentParameters(r.crowdIndex, &params);
    }

    // With no time passing the crowd is left alone, but the loop below still runs.
    if (deltaTime > 0.0f) _crowd->update(deltaTime, nullptr);

    for (Record& r : _records) {
        NavMeshAgent* agent = r.agent.get();
        if (!r.used || !agent || r.onLink || r.crowdIndex < 0) continue;
        const dtCrowdAgent* ag = _crowd->getAgent(r.crowdIndex);
        r.position = ToVector(ag->npos);
        r.velocity = ToVector(ag->vel);
        r.desiredVelocity = ToVector(ag->dvel);
        if (r.hasPath && !r.arrived && !r.pathPending && !r.stopApplied) {
            // The distance includes the part beyond a link, so an agent at a link's start has
            // normally not arrived. With stopping distance 5, 1 to the link and 3 beyond, it stops
            // without crossing.
            if (RemainingDistance(*agent) <= std::max(agent->stoppingDistance, kArrivalTolerance)) {
                Arrive(r, *agent);
            } else if (r.linkRef) {
                // One and a half steps of travel, so a fast agent cannot pass the start between
                // two steps: speed 10 at 0.05 gives 0.75, while speed 3.5 at 0.02 falls back to
                // 0.15.
                const float reach = std::max(0.15f, std::max(agent->speed, 0.0f) * deltaTime * 1.5f);
                if (Distance2D(r.position, r.linkStart) <= reach &&
                    std::abs(r.position.y - r.linkStart.y) <= std::max(agent->height, 1.0f)) {
                    EnterLink(r, *agent);
                    continue;
                }
            }
        }
        SyncToTransform(r, *agent, deltaTime);
    }
}

// --- reads ---

Vector3 CrowdSimulation::Destination(const NavMeshAgent& agent) const {
    const Record* r = Find(agent);
    if (!r) return agent.transform()->position();
    // A destination is a point on the mesh, without baseOffset. With no path the agent's own
    // position is given instead, at transform height.
    return r->hasPath || r->pathPending ? r->destination : r->position + Vector3::up() * agent.baseOffset;
}

bool CrowdSimulation::PathPending(const NavMeshAgent& agent) const {
    const Record* r = Find(agent);
    return r && r->pathPending;
}

// Stays true after arrival, until the path is cleared.
bool CrowdSimulation::HasPath(const NavMeshAgent& agent) const {
    const Record* r = Find(agent);
    return r && r->hasPath;
}

// Gives the value kept in the record, so it also works on a link, where StepLink sets it and the
// crowd has no agent to ask.
Vector3 CrowdSimulation::Velocity(const NavMeshAgent& agent) const {
    const Record* r = Find(agent);
    return r ? r->velocity : Vector3::zero();
}

Vector3 CrowdSimulation::DesiredVelocity(const NavMeshAgent& agent) const {
    const Record* r = Find(agent);
    return r ? r->desiredVelocity : Vector3::zero();
}

// The point is on the mesh, without baseOffset; an unregistered agent gets its plain transform
// position.
Vector3 CrowdSimulation::NextPosition(const NavMeshAgent& agent) const {
    const Record* r = Find(agent);
    return r ? r->position : agent.transform()->position();
}

bool CrowdSimulation::IsOnNavMesh(const NavMeshAgent& agent) const {
    const Record* r = Find(agent);
    // An agent crossing a link has left the crowd but still counts as on the mesh.
    return r && (r->crowdIndex >= 0 || r->onLink);
}

bool CrowdSimulation::IsOnOffMeshLink(const NavMeshAgent& agent) const {
    const Record* r = Find(agent);
    return r && r->onLink;
}

}  // namespace engine::nav_detail
