/*
 * Bakes by copying the shared mesh's vertices and triangles into the caller's mesh; the count and
 * frame are recorded even when there is no source.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<SkinnedMeshRenderer> registration("SkinnedMeshRenderer",
                                                         [](auto& t) { t.template Base<Renderer>(); });
}  // namespace

void SkinnedMeshRenderer::BakeMesh(Mesh& target) {
    ++_bakeCount;
    _lastBakeFrame = Engine::Current().clock().frameCount();
    // Cleared first, so without a source the target doesn't keep an earlier bake.
    target.Clear();
    if (const Mesh* source = sharedMesh.get()) {
        target.SetVertices(source->vertices());
        target.SetTriangles(source->triangles());
    }
}

}  // namespace engine
