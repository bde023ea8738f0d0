/*
 * Registers NamesList as a ScriptableObject whose list is reachable as "names".
 */
#include "framework/utils/NamesList.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<NamesList> registration("NamesList", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
    t.Field("names", &NamesList::names);
});
}  // namespace
