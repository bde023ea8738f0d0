/*
 * Registers the physics settings and edits the matrix of which layers collide. OnEnable turns
 * ignoredLayerPairs, given as names or numbers, into cleared matrix bits through ResolveLayer and
 * SetLayersCollide. Entries it cannot use are skipped with a warning, and two numeric settings are
 * put back in range.
 */
#include "engine/physics/PhysicsSettings.h"

#include <cctype>

#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<PhysicsSettings> registration("PhysicsSettings", [](auto& t) {
    t.template Base<ScriptableObject>();
    t.Field("gravity", &PhysicsSettings::gravity)
        .Field("defaultSolverIterations", &PhysicsSettings::defaultSolverIterations)
        .Field("bounceThreshold", &PhysicsSettings::bounceThreshold)
        .Field("sleepThreshold", &PhysicsSettings::sleepThreshold)
        .Field("defaultContactOffset", &PhysicsSettings::defaultContactOffset)
        .Field("queriesHitTriggers", &PhysicsSettings::queriesHitTriggers)
        .Field("ignoredLayerPairs", &PhysicsSettings::ignoredLayerPairs);
});

// A layer by name, or by its number written as text; -1 when neither.
int ResolveLayer(const std::string& text) {
    // Names come first, so a layer named "7" wins over layer number 7.
    const int byName = LayerMask::NameToLayer(text);
    if (byName >= 0) return byName;
    // At most two digits get through, so stoi cannot overflow; "31" gives 31 and "32" gives -1.
    if (text.empty() || text.size() > 2) return -1;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    const int number = std::stoi(text);
    return number <= 31 ? number : -1;
}
}  // namespace

// Keeps the matrix symmetric: for layers 3 and 5, bit 5 of row 3 and bit 3 of row 5 change
// together. The masking wraps indices into 0 to 31, so 33 means 1.
void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
    a &= 31;
    b &= 31;
    if (collide) {
        _collides[a] |= 1u << b;
        _collides[b] |= 1u << a;
    } else {
        _collides[a] &= ~(1u << b);
        _collides[b] &= ~(1u << a);
    }
}

void PhysicsSettings::OnEnable() {
    for (const auto& pair : ignoredLayerPairs) {
        if (pair.size() != 2) {
            Debug::LogWarning(
                "PhysicsSettings: ignoredLayerPairs entries need two layers; one entry skipped");
            continue;
        }
        const int a = ResolveLayer(pair[0]);
        const int b = ResolveLayer(pair[1]);
        if (a < 0 || b < 0) {
            Debug::LogWarning("PhysicsSettings: unknown layer \"" + (a < 0 ? pair[0] : pair[1]) +
                              "\" in ignoredLayerPairs; that pair still collides");
            continue;
        }
        SetLayersCollide(a, b, false);
    }
    // Written as a negated test so that NaN is replaced too.
    if (!(defaultContactOffset > 0.0f)) {
        Debug::LogWarning("PhysicsSettings: defaultContactOffset must be above 0; 0.01 used");
        defaultContactOffset = 0.01f;
    }
    if (defaultSolverIterations < 1) {
        Debug::LogWarning("PhysicsSettings: defaultSolverIterations must be at least 1; 6 used");
        defaultSolverIterations = 6;
    }
}

}  // namespace engine
