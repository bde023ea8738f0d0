/*
 * Implements the render target as a byte buffer that comes into being on first write. Clear and
 * SetPixel go through Create, while GetPixel reads without allocating. The active target is held
 * by a service of the current engine, and the codec at the end lets object fields refer to a
 * texture either as an asset or as a live instance.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistration.h"
#include "engine/render/detail/PixelByte.h"

namespace engine {

namespace {
const EnumRegistration<RenderTextureFormat> formatNames({{"ARGB32", 0}, {"Default", 7}});

const TypeRegistration<RenderTexture> registration("RenderTexture", [](auto& t) {
    t.template Base<ScriptableObject>();
    t.Field("width", &RenderTexture::width)
        .Field("height", &RenderTexture::height)
        .Field("depth", &RenderTexture::depth)
        .Field("format", &RenderTexture::format);
});

// The active target belongs to the running engine, so a test never sees another's.
class ActiveRenderTarget : public EngineService {
public:
    explicit ActiveRenderTarget(Engine&) {}
    // A handle, so that a destroyed target reads as null, the same as the screen.
    Handle<RenderTexture> active;
};

}  // namespace

RenderTexture::RenderTexture(int width_, int height_, int depth_, RenderTextureFormat format_)
    : width(width_), height(height_), depth(depth_), format(format_) {}

bool RenderTexture::Create() {
    // An existing buffer is kept as it is, whatever width and height now say. Pixel indices come
    // from those fields, so changing the size requires Release first.
    if (IsCreated()) return true;
    if (width < 1 || height < 1) {
        Debug::LogError("render texture \"" + name() + "\" of " + std::to_string(width) + "x" +
                        std::to_string(height) + " cannot be created");
        return false;
    }
    // Zero bytes make every pixel transparent black. The casts keep the product out of int range
    // limits; 512x512 takes 1048576 bytes.
    _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    return true;
}

void RenderTexture::Clear(const Color& color) {
    if (!Create()) return;
    // The colour is converted once and then copied to each pixel.
    const uint8_t rgba[4] = {detail::PixelByte(color.r), detail::PixelByte(color.g),
                             detail::PixelByte(color.b), detail::PixelByte(color.a)};
    for (size_t i = 0; i < _pixels.size(); i += 4)
        std::copy(rgba, rgba + 4, _pixels.begin() + static_cast<std::ptrdiff_t>(i));
}

Color RenderTexture::GetPixel(int x, int y) const {
    // Reading outside the image, or before there is a buffer, gives the clear colour and no
    // message.
    if (!IsCreated() || x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
    // Rows follow each other without padding: at width 256, pixel (3, 2) starts at (2 * 256 + 3) *
    // 4 = 2060.
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {_pixels[i] / 255.0f, _pixels[i + 1] / 255.0f, _pixels[i + 2] / 255.0f, _pixels[i + 3] / 255.0f};
}

void RenderTexture::SetPixel(int x, int y, const Color& color) {
    // Create is tested first, so even a write outside the image allocates the buffer before it is
    // ignored.
    if (!Create() || x < 0 || y < 0 || x >= width || y >= height) return;
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    _pixels[i] = detail::PixelByte(color.r);
    _pixels[i + 1] = detail::PixelByte(color.g);
    _pixels[i + 2] = detail::PixelByte(color.b);
    _pixels[i + 3] = detail::PixelByte(color.a);
}

RenderTexture* RenderTexture::active() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->Service<ActiveRenderTarget>().active.get() : nullptr;
}

// Without a current engine the call does nothing, and active() then reads null.
void RenderTexture::SetActive(RenderTexture* texture) {
    if (Engine* engine = Engine::TryCurrent()) engine->Service<ActiveRenderTarget>().active = texture;
}

void FieldCodec<Handle<RenderTexture>>::Read(const nlohmann::json& j, Handle<RenderTexture>& v,
                                             ReadContext& c) {
    // Copies of objects name a texture made in code by its instance.
    if (j.is_object() && j.contains("instance")) {
        // A reference that resolves to another type leaves the handle null through the
        // dynamic_cast.
        v = dynamic_cast<RenderTexture*>(c.ResolveReference(j));
        return;
    }
    RenderTexture* texture = nullptr;
    FieldCodec<RenderTexture*>::Read(j, texture, c);
    v = texture;
}

nlohmann::json FieldCodec<Handle<RenderTexture>>::Write(const Handle<RenderTexture>& v, WriteContext& c) {
    RenderTexture* texture = v.get();
    // An empty name is what marks a texture as having no asset to refer to. A named texture, or
    // null, is written by the plain pointer codec.
    if (texture && texture->name().empty()) return c.ReferenceTo(texture);
    return FieldCodec<RenderTexture*>::Write(texture, c);
}

}  // namespace engine
