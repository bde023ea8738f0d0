/*
 * Registers the outline component and its profile asset, and copies a profile's settings into a
 * component. Refreshing draws nothing here; it only moves counters.
 */
#include "engine/render/Outline.h"

#include "engine/core/TypeRegistration.h"
#include "engine/render/OutlineProfile.h"

namespace engine {

namespace {
const TypeRegistration<OutlineProfile> profileRegistration("OutlineProfile", [](auto& t) {
    t.template Base<ScriptableObject>();
    t.Field("strength", &OutlineProfile::strength)
        .Field("overlay", &OutlineProfile::overlay)
        .Field("color", &OutlineProfile::color)
        .Field("ignoreObjectVisibility", &OutlineProfile::ignoreObjectVisibility);
});

const TypeRegistration<Outline> registration("Outline", [](auto& t) {
    t.template Base<Component>();
    t.Field("strength", &Outline::strength)
        .Field("overlay", &Outline::overlay)
        .Field("color", &Outline::color)
        .Field("ignoreObjectVisibility", &Outline::ignoreObjectVisibility)
        .Field("profile", &Outline::profile)
        .Method("SetHighlighted", &Outline::SetHighlighted)
        .Method("Refresh", &Outline::Refresh);
});
}  // namespace

// Copies the values once, so later edits to the profile do not reach this outline until it is
// loaded again. A null source changes nothing, and only the profile's name is kept, not a pointer
// to it.
void Outline::LoadProfile(const OutlineProfile* source) {
    if (!source) return;
    strength = source->strength;
    overlay = source->overlay;
    color = source->color;
    ignoreObjectVisibility = source->ignoreObjectVisibility;
    profile = source->name();
}

void Outline::Refresh(bool discardCachedMeshes) {
    ++_refreshCount;
    // Counted on top of the refresh: one call with true and one with false add two refreshes and
    // one rebuild.
    if (discardCachedMeshes) ++_meshRebuildCount;
}

}  // namespace engine
