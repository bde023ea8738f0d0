#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws a fixed mesh; the mesh itself is scene data the headless engine does not need.
class MeshRenderer : public Renderer {};

}  // namespace engine
