/*
 * Registers the component and the names of its enum values with the engine, exposing the type
 * field by name.
 */
#include "framework/physics/Ground.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::EnumRegistration<GroundType> groundTypeNames({{"None", -1}, {"Road", 0}, {"Grass", 1}});
const engine::TypeRegistration<Ground> registration("Ground", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("type", &Ground::type);
});
}  // namespace
