#pragma once

#include "engine/core/Component.h"

namespace engine {

// The base of game scripts: a component with routines and delayed calls by name.
class MonoBehaviour : public Component {};

}  // namespace engine
