#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Material;
template <class T>
class TypeRegistration;

// Base of everything that would draw: enabled flag (the component's), a material, per-renderer
// property overrides and bounds. Headless nothing is drawn; the state is what the game reads back.
class Renderer : public Component {
public:
    // Bounds in the object's own space; a unit cube until set.
    Bounds localBounds{Vector3::zero(), Vector3::one()};

    Renderer();
    ~Renderer() override;

    // The renderer's own copy once `material()` made one, else the shared material.
    Material* sharedMaterial() const;
    // Drops any own copy.
    void SetSharedMaterial(Material* material);
    // The renderer's own copy of the shared material, made on first use; edits touch this renderer only.
    // Null when it has no material.
    Material* material();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    // Copies the renderer's overrides into `block` (empty when none were set).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _block; }
    bool HasPropertyBlock() const { return !_block.isEmpty(); }

    // The local bounds carried to the world as an axis-aligned box.
    Bounds bounds() const;

private:
    static const TypeRegistration<Renderer> _registration;

    Material* _sharedMaterial = nullptr;
    std::unique_ptr<Material> _instance;
    MaterialPropertyBlock _block;
};

}  // namespace engine
