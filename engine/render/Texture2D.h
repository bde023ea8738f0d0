#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTextureFormat.h"

namespace engine {

// A texture in memory: 3 (RGB24) or 4 (RGBA32) bytes per pixel, rows bottom first. Headless there is
// no GPU copy, so Apply only counts the uploads the game asked for.
class Texture2D : public Object {
public:
    // Sizes below one pixel become 1x1, with a message.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    int width() const { return _width; }
    int height() const { return _height; }
    TextureFormat format() const { return _format; }
    int channels() const { return _format == TextureFormat::RGB24 ? 3 : 4; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    const std::vector<uint8_t>& rawData() const { return _pixels; }

    // Copies `source` (in pixels) of the active render texture to (destX, destY); parts outside either
    // are skipped. Without an active render texture nothing is read (the screen has no pixels headless).
    void ReadPixels(const Rect& source, int destX, int destY);
    void Apply() { ++_applyCount; }
    int applyCount() const { return _applyCount; }

    std::vector<uint8_t> EncodeToPNG() const;

private:
    int _width;
    int _height;
    TextureFormat _format;
    std::vector<uint8_t> _pixels;
    int _applyCount = 0;
};

}  // namespace engine
