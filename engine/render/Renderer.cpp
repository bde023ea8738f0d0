/*
 * Switches a renderer between a borrowed shared material and an owned clone, and derives world
 * bounds from the local box. Once material() has cloned, the clone hides the shared one until
 * SetSharedMaterial drops it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/render/Material.h"

namespace engine {

const TypeRegistration<Renderer> Renderer::_registration("Renderer", [](auto& t) {
    t.template Base<Component>();
    t.Field("sharedMaterial", &Renderer::_sharedMaterial);
});

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

Material* Renderer::sharedMaterial() const {
    return _instance ? _instance.get() : _sharedMaterial;
}

void Renderer::SetSharedMaterial(Material* material) {
    _instance.reset();
    _sharedMaterial = material;
}

Material* Renderer::material() {
    if (!_instance && _sharedMaterial) _instance = _sharedMaterial->Clone();
    return _instance.get();
}

Bounds Renderer::bounds() const {
    const Transform* t = transform();
    const Vector3 lo = localBounds.min(), hi = localBounds.max();
    Bounds world(t->TransformPoint(lo), Vector3::zero());
    // Corner 0 (all lows) seeded the box, so the bits of 1 to 7 pick the rest: 5 is high x, low y,
    // high z. Rotation can make any corner the extreme.
    for (int corner = 1; corner < 8; ++corner)
        world.Encapsulate(t->TransformPoint(
            {(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z}));
    return world;
}

}  // namespace engine
