#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class Physics2DWorld;

// A flat overlap sensor in the world XY plane (z is ignored). 2D colliders only tell overlaps:
// each fixed step every pair is tested, and both objects hear enter once, stay, and exit once, through
// ITriggerListener2D. Disabling or destroying one forgets its pairs without an exit.
class Collider2D : public Component {
public:
    Vector2 offset;

    // The shape in world XY: centre, and for boxes the half size and the turn about z (radians).
    struct Footprint {
        Vector2 center;
        bool circle = true;
        float radius = 0.0f;
        Vector2 half;
        float angle = 0.0f;
    };
    virtual Footprint footprint() const = 0;
    bool OverlapPoint(const Vector2& point) const;
    static bool Overlaps(const Footprint& a, const Footprint& b);

    void OnEnable() override;
    void OnDisable() override;

protected:
    Vector2 WorldCenter() const;
    float WorldAngle() const;

private:
    Physics2DWorld* _world = nullptr;
};

}  // namespace engine
