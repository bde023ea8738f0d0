/*
 * A pure contract: implementers supply a rigid body, a yes-or-no check and callbacks for the start
 * and stop of levitation.
 */
#pragma once

namespace engine {
class Rigidbody;
}

// Something the levitation tool can lift.
class ILevitated {
public:
    virtual ~ILevitated() = default;
    virtual engine::Rigidbody* LevitateRgBody() const = 0;
    virtual bool CanBeLevitated() const = 0;
    virtual void OnStartLevitating() = 0;
    virtual void OnStopLevitating() = 0;
};
