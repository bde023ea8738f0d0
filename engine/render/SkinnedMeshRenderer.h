#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// A mesh deformed by a skeleton. Headless there is no skinning: a bake copies the mesh as it is and is
// counted, so code that bakes every frame can be checked.
class SkinnedMeshRenderer : public Renderer {
public:
    Handle<Mesh> sharedMesh;

    // Writes the current pose into `target` (the unposed mesh headless; empty without one).
    void BakeMesh(Mesh& target);
    int bakeCount() const { return _bakeCount; }
    int64_t lastBakeFrame() const { return _lastBakeFrame; }

private:
    int _bakeCount = 0;
    int64_t _lastBakeFrame = -1;
};

}  // namespace engine
