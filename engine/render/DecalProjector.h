#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Material;
template <class T>
class TypeRegistration;

// Projects a material onto what lies below it (scorch marks, puddles). Headless nothing is projected;
// its settings are kept and every change made through it is recorded in `calls`.
class DecalProjector : public Component {
public:
    Material* material = nullptr;
    Vector3 size{1.0f, 1.0f, 1.0f};
    float drawDistance = 1000.0f;

    float fadeFactor() const { return _fadeFactor; }
    void SetFadeFactor(float fade);  // clamped to 0..1
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    const MaterialPropertyBlock& propertyBlock() const { return _block; }
    const std::vector<std::string>& calls() const { return _calls; }

private:
    static const TypeRegistration<DecalProjector> _registration;

    float _fadeFactor = 1.0f;
    MaterialPropertyBlock _block;
    std::vector<std::string> _calls;
};

}  // namespace engine
