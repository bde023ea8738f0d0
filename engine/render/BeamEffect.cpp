/*
 * Registers the component with its two switch methods callable by name; each sets the on state and
 * appends its own name to a log that only grows.
 */
#include "engine/render/BeamEffect.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<BeamEffect> registration("BeamEffect", [](auto& t) {
    t.template Base<Component>();
    t.Method("PrepareEnable", &BeamEffect::PrepareEnable)
        .Method("PrepareDisable", &BeamEffect::PrepareDisable);
});
}  // namespace

void BeamEffect::PrepareEnable() {
    _on = true;
    _calls.push_back("PrepareEnable");
}

void BeamEffect::PrepareDisable() {
    _on = false;
    _calls.push_back("PrepareDisable");
}

}  // namespace engine
