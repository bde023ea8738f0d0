/*
 * Registers the pool settings types and their fields by name during static initialization, so that
 * they can be filled from data.
 */
#include "engine/core/PoolSettings.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<PoolEntry> entryRegistration("PoolEntry", [](auto& t) {
    t.Field("prefab", &PoolEntry::prefab)
        .Field("preload", &PoolEntry::preload)
        .Field("capacity", &PoolEntry::capacity);
});
const TypeRegistration<PoolSettings> settingsRegistration("PoolSettings", [](auto& t) {
    // The template keyword is required because the type of t depends on the lambda's auto
    // parameter.
    t.template Base<ScriptableObject>();
    t.Field("pools", &PoolSettings::pools);
});
}  // namespace

}  // namespace engine
