/*
 * Builds a PNG in memory and puts it on disk as two separate steps. Encode flips the rows, wraps
 * them in a zlib stream of stored blocks and frames the result as chunks, each closed by a CRC. A
 * failed Encode returns an empty vector, which WriteFile refuses, so the two can be chained
 * without a check between them.
 */
#include "engine/render/PngWriter.h"

#include <array>
#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"

namespace engine {

namespace {
// Entry n is the CRC remainder of the single byte n after eight shift steps, which lets Crc32 take
// a byte at a time. The table is built once, on the first call.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Most significant byte first, as PNG chunks and the zlib checksum need: 258 becomes 0, 0, 1, 2.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// The length counts the data alone, while the CRC covers type and data but not the length. The 13
// bytes of IHDR give a length of 13, a CRC over 17 bytes and 25 bytes in all.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, PngWriter::Crc32(out.data() + typeAt, out.size() - typeAt));
}
}  // namespace

uint32_t PngWriter::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    // Inverting on entry undoes the inversion on return, so passing an earlier result as crc
    // continues the sum over a further piece of data.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = CrcTable()[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t PngWriter::Adler32(const uint8_t* data, size_t size) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < size; ++i) {
        // Both sums stay below 65521, so each fits its 16-bit half of the result. A single byte 5
        // gives a = 6 and b = 6, hence 0x00060006; no data gives 1.
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> PngWriter::Encode(int width, int height, int channels,
                                       const std::vector<uint8_t>& pixels) {
    // The signs are checked before the product, and the cast makes the multiplication run in
    // size_t, where an int could overflow.
    if (width < 1 || height < 1 || (channels != 3 && channels != 4) ||
        pixels.size() != static_cast<size_t>(width) * height * channels) {
        Debug::LogError("PNG encode: " + std::to_string(width) + "x" + std::to_string(height) + " with " +
                        std::to_string(channels) + " channels does not match " +
                        std::to_string(pixels.size()) + " bytes of pixels");
        return {};
    }
    // Scanlines top first, each behind filter byte 0 (none).
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * height);
    // Counts down because the input has its bottom row first and PNG wants the top row first.
    for (int y = height - 1; y >= 0; --y) {
        raw.push_back(0);
        const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * y);
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }

    std::vector<uint8_t> zlib = {0x78, 0x01};
    size_t at = 0;
    do {
        // A stored block holds its length in 16 bits, so longer data is split: 70000 bytes make
        // blocks of 65535 and 4465, and only the second is marked as last.
        const size_t len = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + len == raw.size();
        zlib.push_back(last ? 1 : 0);
        // Length, then its complement, both low byte first, unlike the big-endian numbers
        // elsewhere in the format. For 4465 (0x1171) the bytes are 71 11 8E EE.
        zlib.push_back(static_cast<uint8_t>(len));
        zlib.push_back(static_cast<uint8_t>(len >> 8));
        zlib.push_back(static_cast<uint8_t>(~len));
        zlib.push_back(static_cast<uint8_t>(~len >> 8));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + len));
        at += len;
    } while (at < raw.size());
    // The checksum is taken over the scanlines, filter bytes included, not over the block headers.
    PutU32(zlib, Adler32(raw.data(), raw.size()));

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header, static_cast<uint32_t>(height));
    header.push_back(8);                      // bits per channel
    header.push_back(channels == 4 ? 6 : 2);  // colour type: RGBA or RGB
    header.push_back(0);                      // deflate
    header.push_back(0);                      // adaptive filtering
    header.push_back(0);                      // not interlaced
    // IHDR has to be the first chunk and IEND, which is empty, the last.
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

bool PngWriter::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        Debug::LogError(path + ": no image to write");
        return false;
    }
    std::error_code error;
    const std::filesystem::path file(path);
    // A bare file name has no parent, and error then keeps its initial success value.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        Debug::LogError(path + ": cannot make the folder: " + error.message());
        return false;
    }
    // Written beside and renamed, so a failed write never leaves half an image under the name.
    const std::string temporary = path + ".part";
    {
        // The inner scope closes the stream, flushing its buffer, before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            Debug::LogError(path + ": cannot be written");
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // Replaces a file already present under the final name.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        // The message is logged first because the removal below overwrites error.
        Debug::LogError(path + ": cannot be written: " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace engine
