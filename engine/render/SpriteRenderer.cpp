/*
 * Registers the sprite renderer's name, base type and two fields during static initialisation; it
 * holds no other logic.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<SpriteRenderer> registration("SpriteRenderer", [](auto& t) {
    t.template Base<Renderer>();
    t.Field("sprite", &SpriteRenderer::sprite).Field("color", &SpriteRenderer::color);
});
}  // namespace

}  // namespace engine
