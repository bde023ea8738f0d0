#pragma once

#include <cstdint>
#include <string>

class NumberFormatExtension {
public:
    // Short counts: 1234567 → "1.2M", 12345 → "12.3k", below 10000 the plain number.
    static std::string ToShortK(std::int64_t value);
};
