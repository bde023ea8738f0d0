/*
 * Fits a raw image's rectangle to the pixel size that the sprite catalog holds for its texture
 * name, leaving it as it was when the name is empty or unknown.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalog.h"

namespace engine {

void RawImage::SetNativeSize() {
    if (texture.empty()) return;
    const std::optional<Vector2> size = SpriteCatalog::Current().Size(texture);
    if (!size) {
        Debug::LogWarning("RawImage " + gameObject()->name() + ": size of texture \"" + texture +
                          "\" is not known");
        return;
    }
    RectTransform* rt = rectTransform();
    // With both anchors on one point the parent's size adds nothing, so the size delta set next is
    // the whole size.
    rt->SetAnchorMax(rt->anchorMin());
    // A 200 x 100 texture with uvWidth 0.5 and uvHeight 1 gives a 100 x 100 rectangle.
    rt->SetSizeDelta({size->x * uvWidth, size->y * uvHeight});
}

namespace {
const TypeRegistration<RawImage> registration("RawImage", [](auto& t) {
    t.template Base<Graphic>();
    t.Field("texture", &RawImage::texture)
        .Field("uvX", &RawImage::uvX)
        .Field("uvY", &RawImage::uvY)
        .Field("uvWidth", &RawImage::uvWidth)
        .Field("uvHeight", &RawImage::uvHeight)
        .Method("SetNativeSize", &RawImage::SetNativeSize);
});
}  // namespace

}  // namespace engine
