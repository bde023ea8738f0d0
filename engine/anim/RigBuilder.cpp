/*
 * Collects the constraints of the layers' rigs into one flat list, each with its layer's index.
 * Build, Rebuild and OnEnable fill the list through Gather, and Clear empties it. EffectiveWeight
 * finds a constraint in the list but reads weights and active flags live.
 */
#include "engine/anim/RigBuilder.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<RigLayer> layerRegistration("RigLayer", [](auto& t) {
    t.Field("rig", &RigLayer::rig).Field("active", &RigLayer::active);
});

const TypeRegistration<RigBuilder> registration("RigBuilder", [](auto& t) {
    t.template Base<Component>();
    t.Field("layers", &RigBuilder::layers);
});
}  // namespace

bool RigBuilder::Build() {
    const bool built = Gather();
    if (!built) Debug::LogWarning("rig builder on \"" + gameObject()->name() + "\" has no rig to build");
    return built;
}

bool RigBuilder::Gather() {
    _constraints.clear();
    bool anyRig = false;
    for (size_t i = 0; i < layers.size(); ++i) {
        Rig* rig = layers[i].rig.get();
        if (!rig) continue;
        anyRig = true;
        // Layers that are switched off are gathered too, so turning one on later needs no rebuild.
        for (RigConstraint* c : rig->FindConstraints())
            _constraints.push_back({Handle<RigConstraint>(c), static_cast<int>(i)});
    }
    _built = anyRig;
    return anyRig;
}

void RigBuilder::Clear() {
    _constraints.clear();
    _built = false;
}

bool RigBuilder::Rebuild() {
    Clear();
    return Build();
}

float RigBuilder::EffectiveWeight(const RigConstraint& constraint) const {
    for (const Built& b : _constraints) {
        if (b.constraint.get() != &constraint) continue;
        // The layer list can shrink after the build, leaving a stored index past its end.
        if (b.layer >= static_cast<int>(layers.size())) return 0.0f;
        const RigLayer& layer = layers[b.layer];
        const Rig* rig = layer.rig.get();
        if (!layer.active || !rig) return 0.0f;
        // A constraint at 0.5 in a rig at 0.5 acts with 0.25.
        return constraint.weight * rig->weight;
    }
    return 0.0f;
}

}  // namespace engine
