/*
 * Samples the summed impulses at this object's current position and scales them by gain. Nothing
 * is stored between calls, so the caller adds the offset to its own pose.
 */
#include "engine/render/ImpulseListener.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/render/ImpulseManager.h"

namespace engine {

namespace {
const TypeRegistration<ImpulseListener> registration("ImpulseListener", [](auto& t) {
    t.template Base<Component>();
    t.Field("gain", &ImpulseListener::gain);
});
}  // namespace

Vector3 ImpulseListener::Offset() const {
    if (!isActiveAndEnabled()) return Vector3::zero();
    return Engine::Current().Service<ImpulseManager>().OffsetAt(transform()->position()) * gain;
}

}  // namespace engine
