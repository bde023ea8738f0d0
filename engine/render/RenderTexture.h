#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"
#include "engine/core/ScriptableObject.h"
#include "engine/math/Color.h"
#include "engine/render/RenderTextureFormat.h"

namespace engine {

// A render target. Headless it is a plain RGBA buffer (row 0 at the bottom) that a camera's Render
// clears to its background colour, since nothing else is drawn. Made in code with a size, or named in
// scene data as an asset: assets/config/<name>.json {"type": "RenderTexture", "width": 512, ...}.
class RenderTexture : public ScriptableObject {
public:
    int width = 256;
    int height = 256;
    int depth = 24;  // bits of the depth buffer: 0, 16, 24 or 32
    RenderTextureFormat format = RenderTextureFormat::ARGB32;

    RenderTexture() = default;
    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::ARGB32);

    // Allocates the buffer (also done on first use). False, with a message, for a size below one pixel.
    bool Create();
    void Release() { _pixels.clear(); }
    bool IsCreated() const { return !_pixels.empty(); }

    void Clear(const Color& color);
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Four bytes per pixel, RGBA, rows bottom first.
    const std::vector<uint8_t>& pixels() const { return _pixels; }

    // The target that pixel reads come from; null is the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* texture);

private:
    std::vector<uint8_t> _pixels;
};

// Scene fields name a render texture asset: "PhotoRT" or {"asset": "PhotoRT"}; the handle reads null
// once a texture made in code is gone.
template <>
struct FieldCodec<Handle<RenderTexture>> {
    static void Read(const nlohmann::json& j, Handle<RenderTexture>& v, ReadContext& c);
    static nlohmann::json Write(const Handle<RenderTexture>& v, WriteContext& c);
};

}  // namespace engine
