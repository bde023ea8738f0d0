#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Number text in the fixed en-US culture (also the "current" one): ',' groups thousands, '.' marks
// decimals, '-' leads negatives. Formatting rounds the exact binary value half away from zero, and a
// result that rounds to zero never carries a '-'.
//
// Formats: "N"/"n"[digits] (grouped, 2 decimals by default), "F"/"f"[digits] (ungrouped, 2 by default),
// "D"/"d"[digits] (integers zero-padded to digits, '-' before the padding). An empty format, "D" on a double
// and any other standard letter give the plain text (shortest round-trip for doubles, decimal for
// integers). Anything else is a custom pattern: '0' a digit that always shows, '#' a digit shown only
// when significant, the first '.' the decimal point, ',' between integer placeholders turns on grouping and
// ',' right before the point (or the end) divides by 1000 each. Other characters before the first
// placeholder are printed in front of the number, all others after it.
class NumberFormat {
public:
    static std::string Format(double value, std::string_view format);
    static std::string Format(std::int64_t value, std::string_view format);
    static std::string Format(int value, std::string_view format) {
        return Format(static_cast<std::int64_t>(value), format);
    }

    // Shortest text that parses back to the same value (std::to_chars): "0.1", "1e+20", "inf", "nan".
    static std::string ToShortestString(float value);
    static std::string ToShortestString(double value);

    // Price text by ISO 4217 code from a small table: USD "$1.99", EUR "€1.99", JPY "¥199", VND "199 ₫"...
    // A code not in the table gives the number with 2 decimals, a space and the code: "1.99 XXX".
    static std::string FormatCurrency(double value, std::string_view isoCode);
    // The symbol of a currency of that table ("$", "₫"), or nullopt for a code it does not hold.
    static std::optional<std::string> CurrencySymbol(std::string_view isoCode);

    // Invariant parsing: optional surrounding white space, optional sign, digits with an optional '.'
    // fraction and, for floats, an optional exponent. Garbage, trailing junk, thousands separators,
    // "inf"/"nan" and (for integers) overflow fail and leave result unchanged. Floats too large come back
    // as ±infinity, too small as ±0.
    static bool TryParse(std::string_view text, float& result);
    static bool TryParse(std::string_view text, double& result);
    static bool TryParse(std::string_view text, int& result);
    static bool TryParse(std::string_view text, std::int64_t& result);
};

}  // namespace engine
