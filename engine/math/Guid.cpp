/*
 * Creates random identifiers and converts them to and from text. Formatting and parsing both walk
 * the 16 bytes in storage order and place hyphens before bytes 4, 6, 8 and 10, so ToString output
 * parses back to the same value.
 */
#include "engine/math/Guid.h"

#include "engine/math/Random.h"

namespace engine {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

Guid Guid::NewGuid() {
    std::array<std::uint8_t, 16> bytes{};
    for (int word = 0; word < 4; ++word) {
        // Each 32-bit draw fills four bytes, lowest first: 0x11223344 is stored as 44 33 22 11.
        const std::uint32_t draw = Random::NextUInt();
        for (int i = 0; i < 4; ++i)
            bytes[word * 4 + i] = static_cast<std::uint8_t>(draw >> (8 * i));
    }
    // Replaces the high half of the byte and keeps the low one, so 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    // Fixes the top two bits, so 0xFF becomes 0xBF. With the version bits, 122 of the 128 bits
    // stay random.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(bytes);
}

std::string Guid::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(kDigits[_bytes[i] >> 4]);
        text.push_back(kDigits[_bytes[i] & 0x0F]);
    }
    return text;
}

bool Guid::TryParse(std::string_view text, Guid& result) {
    // Cleared first, so each failing return leaves the result empty.
    result = Empty();
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
    const bool hyphenated = text.size() == 36;
    // The lengths accepted here keep the unchecked indexing below in bounds: pos ends at exactly
    // 32 or 36.
    if (!hyphenated && text.size() != 32) return false;

    std::array<std::uint8_t, 16> bytes{};
    std::size_t pos = 0;
    for (int i = 0; i < 16; ++i) {
        if (hyphenated && (i == 4 || i == 6 || i == 8 || i == 10)) {
            if (text[pos] != '-') return false;
            ++pos;
        }
        const int high = HexValue(text[pos]);
        const int low = HexValue(text[pos + 1]);
        if (high < 0 || low < 0) return false;
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
        pos += 2;
    }
    result = Guid(bytes);
    return true;
}

}  // namespace engine
