#pragma once

#include "engine/core/ScriptableObject.h"

namespace engine {

// How the navigation mesh is baked: the agent it is made for and the voxel grid. Read from
// assets/config/NavMeshSettings.json when present; these defaults otherwise.
class NavMeshSettings : public ScriptableObject {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxSlope = 45.0f;  // degrees
    float agentStepHeight = 0.4f;
    float cellSize = 0.25f;   // horizontal voxel size, metres
    float cellHeight = 0.1f;  // vertical voxel size, metres
    int tileSize = 128;       // cells along a tile side
    int maxAgents = 1024;     // crowd capacity

    // Replaces values that cannot bake (non-positive sizes, slopes outside 0..90) with defaults, reporting
    // each.
    void Validate(const char* source);
};

}  // namespace engine
