#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class OffMeshLink;

// The link an agent is standing on: where it enters and leaves, the link component and its object
// (which may carry a spline for ladders and slides), and the link's area number.
struct OffMeshLinkData {
    bool valid = false;
    Vector3 startPos;
    Vector3 endPos;
    Handle<OffMeshLink> offMeshLink;
    Handle<GameObject> owner;
    int area = 0;
};

}  // namespace engine
