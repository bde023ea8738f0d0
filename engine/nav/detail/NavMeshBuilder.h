#pragma once

#include <DetourNavMesh.h>

#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class NavMeshSettings;
}

namespace engine::nav_detail {

// Everything a bake reads, gathered from the scene in world space.
struct BuildInput {
    struct Volume {
        std::vector<float> footprint;  // convex outline, x y z per corner (y unused)
        float minY = 0.0f;
        float maxY = 0.0f;
        unsigned char recastArea = 0;
    };
    struct Link {
        std::string name;
        Vector3 start;
        Vector3 end;
        bool biDirectional = true;
        unsigned char detourArea = 0;
        unsigned short flags = 0;
        unsigned int userId = 0;
        bool usable = true;  // cleared when an end lies off the mesh
    };

    std::vector<float> vertices;  // x y z
    std::vector<int> triangles;
    std::vector<unsigned char> triangleAreas;  // Recast area ids
    std::vector<Volume> volumes;
    std::vector<Link> links;

    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, unsigned char recastArea);
};

// Recast area id of a game area number: not-walkable is Recast's null area, others shift up by one.
unsigned char RecastAreaOf(int gameArea);

// Bakes a tiled mesh; null when nothing walkable came out. Link ends are snapped onto the mesh in
// place; links whose ends find no mesh are reported and marked unusable.
dtNavMesh* BuildNavMesh(BuildInput& input, const NavMeshSettings& settings);

}  // namespace engine::nav_detail
