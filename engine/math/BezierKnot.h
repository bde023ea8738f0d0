#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A spline knot. The tangents are offsets from the knot's position in the knot's own frame: the curve
// leaving the knot has its second control point at position + rotation * tangentOut, the curve arriving
// has its third at position + rotation * tangentIn. A knot whose curve runs along its local +Z has
// tangentIn pointing back (-Z) and tangentOut forward (+Z).
struct BezierKnot {
    Vector3 position;
    Vector3 tangentIn;
    Vector3 tangentOut;
    Quaternion rotation;

    constexpr BezierKnot() = default;
    constexpr explicit BezierKnot(const Vector3& position_) : position(position_) {}
    constexpr BezierKnot(const Vector3& position_, const Vector3& tangentIn_, const Vector3& tangentOut_,
                         const Quaternion& rotation_ = Quaternion::identity())
        : position(position_), tangentIn(tangentIn_), tangentOut(tangentOut_), rotation(rotation_) {}

    Vector3 OutControlPoint() const { return position + rotation * tangentOut; }
    Vector3 InControlPoint() const { return position + rotation * tangentIn; }
};

}  // namespace engine
