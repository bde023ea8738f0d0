#pragma once

#include "engine/render/ShaderProperties.h"

namespace engine {

// Per-renderer overrides of material values, set without making a material copy.
class MaterialPropertyBlock : public ShaderProperties {};

}  // namespace engine
