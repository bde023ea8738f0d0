#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// 128-bit identifier. New ones are version-4 random GUIDs drawn from the engine Random source; text is
// 36 characters, lower-case hex in 8-4-4-4-12 groups, bytes in order.
class Guid {
public:
    constexpr Guid() = default;
    explicit Guid(const std::array<std::uint8_t, 16>& bytes) : _bytes(bytes) {}

    static Guid NewGuid();
    static constexpr Guid Empty() { return {}; }
    // Accepts the 36-character hyphenated form, optionally in braces, or 32 bare hex digits, either case,
    // with surrounding spaces. Anything else fails and leaves result empty.
    static bool TryParse(std::string_view text, Guid& result);

    std::string ToString() const;
    const std::array<std::uint8_t, 16>& bytes() const { return _bytes; }

    bool operator==(const Guid&) const = default;

private:
    std::array<std::uint8_t, 16> _bytes{};
};

}  // namespace engine
