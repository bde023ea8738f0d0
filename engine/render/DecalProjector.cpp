/*
 * Keeps a decal's fade and property overrides and logs each setter call as text, in call order.
 */
#include "engine/render/DecalProjector.h"

#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"

namespace engine {

// A static member rather than a file-local constant, so that the lambda may name the private
// _fadeFactor.
const TypeRegistration<DecalProjector> DecalProjector::_registration("DecalProjector", [](auto& t) {
    t.template Base<Component>();
    t.Field("material", &DecalProjector::material)
        .Field("size", &DecalProjector::size)
        .Field("drawDistance", &DecalProjector::drawDistance)
        .Field("fadeFactor", &DecalProjector::_fadeFactor)
        .Method("SetFadeFactor", &DecalProjector::SetFadeFactor);
});

void DecalProjector::SetFadeFactor(float fade) {
    _fadeFactor = Mathf::Clamp01(fade);
    // Logs the clamped value with six decimals: a fade of 1.5 is recorded as "SetFadeFactor
    // 1.000000".
    _calls.push_back("SetFadeFactor " + std::to_string(_fadeFactor));
}

void DecalProjector::SetPropertyBlock(const MaterialPropertyBlock& block) {
    _block = block;
    _calls.push_back("SetPropertyBlock");
}

}  // namespace engine
