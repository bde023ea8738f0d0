/*
 * Keeps a texture as one tightly packed byte array and moves pixels between it, float colours and
 * the active render texture. A pixel starts at (y * width + x) * channels; the constructor raises
 * both sizes to at least one before it allocates, so there is always a pixel to read. ReadPixels
 * depends on which render texture is active at the time of the call.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/detail/PixelByte.h"

namespace engine {

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : _width(width), _height(height), _format(format) {
    if (_width < 1 || _height < 1) {
        Debug::LogError("texture of " + std::to_string(width) + "x" + std::to_string(height) +
                        " is made 1x1 instead");
        _width = std::max(1, _width);
        _height = std::max(1, _height);
    }
    _pixels.assign(static_cast<size_t>(_width) * _height * channels(), 0);
    // New pixels are opaque black: every fourth byte, from index 3, is alpha.
    if (channels() == 4)
        for (size_t i = 3; i < _pixels.size(); i += 4)
            _pixels[i] = 255;
}

Color Texture2D::GetPixel(int x, int y) const {
    // Reads outside take the nearest edge pixel, while SetPixel ignores writes outside.
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const size_t i = (static_cast<size_t>(y) * _width + x) * channels();
    return {_pixels[i] / 255.0f, _pixels[i + 1] / 255.0f, _pixels[i + 2] / 255.0f,
            channels() == 4 ? _pixels[i + 3] / 255.0f : 1.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    const size_t i = (static_cast<size_t>(y) * _width + x) * channels();
    _pixels[i] = detail::PixelByte(color.r);
    _pixels[i + 1] = detail::PixelByte(color.g);
    _pixels[i + 2] = detail::PixelByte(color.b);
    if (channels() == 4) _pixels[i + 3] = detail::PixelByte(color.a);
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    RenderTexture* from = RenderTexture::active();
    if (!from) {
        Debug::LogWarning("ReadPixels without an active render texture reads nothing");
        return;
    }
    if (!from->Create()) return;
    // Floor, not a plain cast, so a negative origin goes down: -0.5 starts at -1, not 0. The size
    // is cut instead, so a width of 2.9 copies 2 columns.
    const int x0 = static_cast<int>(std::floor(source.x)), y0 = static_cast<int>(std::floor(source.y));
    const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    const std::vector<uint8_t>& src = from->pixels();
    const int n = channels();
    for (int y = 0; y < h; ++y) {
        const int sy = y0 + y, dy = destY + y;
        if (sy < 0 || sy >= from->height || dy < 0 || dy >= _height) continue;
        for (int x = 0; x < w; ++x) {
            const int sx = x0 + x, dx = destX + x;
            if (sx < 0 || sx >= from->width || dx < 0 || dx >= _width) continue;
            // The source has 4 bytes per pixel, the target n; with RGB24 the alpha byte is left
            // behind. In a source 10 wide, pixel (2, 1) starts at byte 48.
            const size_t s = (static_cast<size_t>(sy) * from->width + sx) * 4;
            const size_t d = (static_cast<size_t>(dy) * _width + dx) * n;
            std::copy(src.begin() + static_cast<std::ptrdiff_t>(s),
                      src.begin() + static_cast<std::ptrdiff_t>(s + n),
                      _pixels.begin() + static_cast<std::ptrdiff_t>(d));
        }
    }
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    return PngWriter::Encode(_width, _height, channels(), _pixels);
}

}  // namespace engine
