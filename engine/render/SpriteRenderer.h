#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A flat image in the world; the sprite is known by name.
class SpriteRenderer : public Renderer {
public:
    std::string sprite;
    Color color = Color::white();
};

}  // namespace engine
