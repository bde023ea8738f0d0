/*
 * Registers the bake settings by field name and repairs unusable values. Validate tests each field
 * by itself and passes the verdict to Keep, which leaves a good value alone or warns and puts in
 * the default.
 */
#include "engine/nav/NavMeshSettings.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<NavMeshSettings> registration("NavMeshSettings", [](auto& t) {
    t.Field("agentRadius", &NavMeshSettings::agentRadius)
        .Field("agentHeight", &NavMeshSettings::agentHeight)
        .Field("agentMaxSlope", &NavMeshSettings::agentMaxSlope)
        .Field("agentStepHeight", &NavMeshSettings::agentStepHeight)
        .Field("cellSize", &NavMeshSettings::cellSize)
        .Field("cellHeight", &NavMeshSettings::cellHeight)
        .Field("tileSize", &NavMeshSettings::tileSize)
        .Field("maxAgents", &NavMeshSettings::maxAgents);
});

template <class T>
void Keep(T& value, bool ok, T fallback, const char* source, const char* field) {
    if (ok) return;
    // Logged before the assignment, because the message quotes the rejected value.
    Debug::LogWarning(std::string(source) + ": " + field + " " + std::to_string(value) +
                      " cannot bake a navigation mesh; using " + std::to_string(fallback));
    value = fallback;
}
}  // namespace

void NavMeshSettings::Validate(const char* source) {
    // A fresh instance supplies the fallbacks, so they follow the initialisers in the class.
    const NavMeshSettings d;
    // The conditions state what is acceptable, so a NaN fails the comparison and is replaced too.
    Keep(agentRadius, agentRadius > 0.0f, d.agentRadius, source, "agentRadius");
    Keep(agentHeight, agentHeight > 0.0f, d.agentHeight, source, "agentHeight");
    // Flat ground alone, 0, is allowed; a vertical 90 is not.
    Keep(agentMaxSlope, agentMaxSlope >= 0.0f && agentMaxSlope < 90.0f, d.agentMaxSlope, source,
         "agentMaxSlope");
    Keep(agentStepHeight, agentStepHeight >= 0.0f, d.agentStepHeight, source, "agentStepHeight");
    Keep(cellSize, cellSize >= 0.01f, d.cellSize, source, "cellSize");
    Keep(cellHeight, cellHeight >= 0.01f, d.cellHeight, source, "cellHeight");
    // Both ends are accepted: 16 and 1024 stay, 15 and 1025 fall back.
    Keep(tileSize, tileSize >= 16 && tileSize <= 1024, d.tileSize, source, "tileSize");
    Keep(maxAgents, maxAgents >= 1 && maxAgents <= 65536, d.maxAgents, source, "maxAgents");
}

}  // namespace engine
