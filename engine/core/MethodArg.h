#pragma once

#include <string>
#include <variant>

#include "engine/core/Handle.h"

namespace engine {

// The one constant argument a scene-bound call, a message or a clip event can carry.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Handle<Object>>;

}  // namespace engine
