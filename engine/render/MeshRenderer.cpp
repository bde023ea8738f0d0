/*
 * Registers MeshRenderer by name with Renderer as its base, adding no fields of its own.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<MeshRenderer> registration("MeshRenderer",
                                                  [](auto& t) { t.template Base<Renderer>(); });
}  // namespace

}  // namespace engine
