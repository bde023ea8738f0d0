#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes 8-bit RGB or RGBA PNG images. The image data goes in stored (uncompressed) deflate blocks:
// files are larger than a compressor would make them, but any viewer reads them and no library is needed.
class PngWriter {
public:
    // `pixels` holds `channels` (3 or 4) bytes per pixel, rows bottom first as textures keep them.
    // Empty on bad arguments, with a message.
    static std::vector<uint8_t> Encode(int width, int height, int channels,
                                       const std::vector<uint8_t>& pixels);
    // Writes the bytes, making the folder when needed; false with a message when it cannot.
    static bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
    static uint32_t Adler32(const uint8_t* data, size_t size);
};

}  // namespace engine
