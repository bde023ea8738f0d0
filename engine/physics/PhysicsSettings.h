#pragma once

#include <string>
#include <vector>

#include "engine/core/ScriptableObject.h"
#include "engine/math/Vector3.h"

namespace engine {

// The project's physics settings, read from assets/config/PhysicsSettings.json when the physics
// world starts (code defaults when the file is absent). The layer collision matrix is given as the
// pairs of layers that do not collide, each a pair of layer names or numbers.
class PhysicsSettings : public ScriptableObject {
public:
    Vector3 gravity = {0.0f, -9.81f, 0.0f};
    int defaultSolverIterations = 6;
    float bounceThreshold = 2.0f;        // relative speed below which nothing bounces
    float sleepThreshold = 0.005f;       // kinetic energy per unit mass below which bodies sleep
    float defaultContactOffset = 0.01f;  // colliders closer than this touch
    bool queriesHitTriggers = true;
    std::vector<std::vector<std::string>> ignoredLayerPairs;

    void OnEnable() override;

    bool LayersCollide(int a, int b) const { return (_collides[a & 31] & (1u << (b & 31))) != 0; }
    void SetLayersCollide(int a, int b, bool collide);

private:
    unsigned _collides[32] = {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu,
                              0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu,
                              0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu,
                              0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu,
                              0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu,
                              0xffffffffu, 0xffffffffu};
};

}  // namespace engine
