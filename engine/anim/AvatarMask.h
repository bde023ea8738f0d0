#pragma once

#include <string>
#include <vector>

#include "engine/core/ScriptableObject.h"

namespace engine {

// The bones a layer is limited to (assets/config/<name>.json, {"type": "AvatarMask", "transforms":
// ["Head/Jaw", ...]}). Headless nothing is posed, so a mask is only stored on its layer.
class AvatarMask : public ScriptableObject {
public:
    std::vector<std::string> transforms;
};

}  // namespace engine
