#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// A connection the mesh cannot walk (a jump, a ladder, a slide). Its ends are the start and end
// transforms when set, else startPoint and endPoint in the link object's local space. A cost modifier
// above 0 multiplies the link's length in path costs.
class OffMeshLink : public Component {
public:
    Handle<Transform> startTransform;
    Handle<Transform> endTransform;
    Vector3 startPoint;
    Vector3 endPoint = Vector3::forward();
    bool biDirectional = true;
    int area = 2;
    float costModifier = -1.0f;

    Vector3 startPosition() const;
    Vector3 endPosition() const;
};

}  // namespace engine
