/*
 * Shortens counts by dividing them and leaving the rounding to one decimal to the formatter.
 */
#include "framework/utils/NumberFormatExtension.h"

#include "engine/math/NumberFormat.h"

std::string NumberFormatExtension::ToShortK(std::int64_t value) {
    if (value > 999999) {
        const float millions = static_cast<float>(value) / 1000000.0f;
        return engine::NumberFormat::Format(static_cast<double>(millions), "0.#") + "M";
    }
    // Negative values of any size end here too, so -50000 stays "-50000".
    if (value < 10000) return std::to_string(value);
    const float thousands = static_cast<float>(value) / 1000.0f;
    return engine::NumberFormat::Format(static_cast<double>(thousands), "0.#") + "k";
}
