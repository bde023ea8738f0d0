#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/OffMeshLinkData.h"

namespace engine {

struct NavMeshHit;
class NavMeshAgent;
class NavMeshPath;

namespace nav_detail {
struct NavMeshState;
class CrowdSimulation;
}  // namespace nav_detail

// The scene's navigation mesh and the crowd of agents walking on it. The mesh is baked when a scene
// finishes loading (or on Build()) from the active NavMeshSource, NavMeshModifierVolume and OffMeshLink
// components; sources added later take part in the next build. The crowd steps every agent once per
// frame in the Navigation phase.
class NavMeshWorld : public EngineService {
public:
    explicit NavMeshWorld(Engine& engine);
    ~NavMeshWorld() override;

    // Bakes the mesh from the scene as it is now and puts every enabled agent back on it (paths dropped).
    void Build();
    // Baked at least once (a scene with nothing walkable bakes an empty mesh).
    bool built() const { return _built; }
    bool hasMesh() const;
    int polygonCount() const;
    const NavMeshSettings& settings() const { return _settings; }

    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
    bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);
    bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
    bool FindClosestEdge(const Vector3& source, NavMeshHit& hit, int areaMask);
    bool RandomPoint(const Vector3& center, float radius, int areaMask, Vector3& result);

    // The agents' side; NavMeshAgent forwards here.
    nav_detail::CrowdSimulation& crowd();
    void EnsureBuilt();

private:
    void ReadSettings();
    void Update();

    Engine& _engine;
    NavMeshSettings _settings;
    std::unique_ptr<nav_detail::NavMeshState> _state;
    std::unique_ptr<nav_detail::CrowdSimulation> _crowd;
    bool _built = false;
};

}  // namespace engine
