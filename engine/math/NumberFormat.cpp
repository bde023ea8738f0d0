/*
 * Turns numbers into text and text into numbers without using the locale. For formatting, a value
 * becomes a Decimal of exact digits, which is scaled, rounded and grouped as strings, so no
 * further binary rounding creeps in. The sign travels apart from the digits and is added last,
 * once rounding has shown whether anything but zero is left. Parsing trims the text, checks its
 * form and hands the digits to std::from_chars, writing the caller's result only on success. The
 * functions share no mutable state; the currency table is constant.
 */
#include "engine/math/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// A number as exact decimal digits.
struct Decimal {
    // Kept apart from the digits because a value such as -0.004 may round to zero and then has to
    // lose its sign.
    bool negative = false;
    std::string integer;   // no leading zeros; empty for 0
    std::string fraction;  // no trailing zeros
};

// Needs a finite value, since infinity and NaN have no digits to split; callers check first. The
// largest double has 309 integer digits, so with the point and 1074 decimals it takes 1384
// characters and fits the buffer.
Decimal FromDouble(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    // 1074 fraction digits write any double exactly, so rounding below sees its true binary value.
    std::array<char, 1500> buffer;
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                       std::chars_format::fixed, 1074);
    const std::string_view text(buffer.data(), written.ptr - buffer.data());
    const std::size_t point = text.find('.');
    d.integer = std::string(text.substr(0, point));
    d.fraction = point == std::string_view::npos ? std::string() : std::string(text.substr(point + 1));
    // For 0.5 the integer text is "0", which has no nonzero digit, so it is erased whole and
    // leaves the empty string that stands for 0.
    d.integer.erase(0, d.integer.find_first_not_of('0') == std::string::npos
                           ? d.integer.size()
                           : d.integer.find_first_not_of('0'));
    // When all digits are zeros the search gives npos, and npos + 1 wraps to 0, so the whole
    // fraction is erased.
    d.fraction.erase(d.fraction.find_last_not_of('0') + 1);
    return d;
}

Decimal FromInteger(std::int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // Negating in unsigned arithmetic also covers the smallest int64, whose magnitude
    // 9223372036854775808 does not fit the signed type.
    std::uint64_t magnitude =
        d.negative ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (magnitude != 0) d.integer = std::to_string(magnitude);
    return d;
}

// Looks at the digits instead of testing for empty strings, because rounding pads the fraction to
// something like "00".
bool IsZero(const Decimal& d) {
    return d.integer.find_first_not_of('0') == std::string::npos &&
           d.fraction.find_first_not_of('0') == std::string::npos;
}

// Shifts the decimal point left by 3 per step.
void DivideByThousands(Decimal& d, int steps) {
    // Moves digits as text, so nothing is lost: "1234567" becomes "1234" and "567" after one step.
    // A short integer is padded first, so "5" moves over as "005" and gives 0.005.
    for (int i = 0; i < steps; ++i) {
        std::string moved;
        if (d.integer.size() >= 3) {
            moved = d.integer.substr(d.integer.size() - 3);
            d.integer.resize(d.integer.size() - 3);
        } else {
            moved = std::string(3 - d.integer.size(), '0') + d.integer;
            d.integer.clear();
        }
        d.fraction = moved + d.fraction;
    }
    // Restores the rule of no trailing zeros: 1000 divided once would otherwise keep the fraction
    // "000".
    d.fraction.erase(d.fraction.find_last_not_of('0') + 1);
}

// Half away from zero on the exact digits; the fraction comes back exactly `decimals` long.
void RoundAwayFromZero(Decimal& d, int decimals) {
    if (static_cast<int>(d.fraction.size()) <= decimals) {
        d.fraction.append(decimals - d.fraction.size(), '0');
        return;
    }
    // With exact digits and ties going away from zero, the first dropped digit decides alone.
    // 0.125 to 2 decimals gives 0.13, but 2.675 is stored slightly below its written value, has a
    // 4 there and gives 2.67.
    const bool up = d.fraction[decimals] >= '5';
    d.fraction.resize(decimals);
    if (!up) return;
    // Joining both parts lets a carry cross the decimal point. For 9.996 to 2 decimals, "999"
    // turns into "000", gets a leading 1, and "1000" splits into "10" and "00". For 0.7 to 0
    // decimals the string is empty, i starts at -1, and the inserted 1 is the whole result.
    std::string digits = d.integer + d.fraction;
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9')
        digits[i--] = '0';
    if (i < 0) {
        digits.insert(digits.begin(), '1');
    } else {
        ++digits[i];
    }
    // Splitting from the right keeps the fraction at its fixed length even when the carry added a
    // digit.
    d.integer = digits.substr(0, digits.size() - decimals);
    d.fraction = digits.substr(digits.size() - decimals);
}

std::string Grouped(const std::string& digits) {
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // Counts the digits still to come, so groups align at the right end: with 7 digits, commas
        // fall before indexes 1 and 4, as in 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// Rounded to `decimals` and written without its sign; tells whether a '-' belongs in front.
std::string FixedText(Decimal d, int decimals, bool group, bool& negative) {
    RoundAwayFromZero(d, decimals);
    // Has to follow the rounding: -0.004 to 2 decimals is "0.00" and must not report a sign. d is
    // a copy, so the caller's digits stay unrounded.
    negative = d.negative && !IsZero(d);
    std::string integer = d.integer.empty() ? "0" : d.integer;
    std::string text = group ? Grouped(integer) : integer;
    if (decimals > 0) text += "." + d.fraction;
    return text;
}

std::string Signed(bool negative, const std::string& text) {
    return negative ? "-" + text : text;
}

bool IsPatternChar(char c) {
    return c == '0' || c == '#' || c == '.' || c == ',';
}

// Splits the pattern into prefix, number placeholders and suffix, reads digit limits, grouping and
// scaling from the placeholders, then applies them to d in the order scale, round, pad, group.
std::string FormatCustom(Decimal d, std::string_view pattern) {
    const std::size_t first = pattern.find_first_of("0#.,");
    const std::size_t last = pattern.find_last_of("0#.,");
    std::string prefix, suffix, number;
    // Without placeholders the whole pattern is the prefix, and the value follows it as a whole
    // number: "abc" with 5 gives "abc5".
    if (first == std::string_view::npos) {
        prefix = std::string(pattern);
    } else {
        prefix = std::string(pattern.substr(0, first));
        for (std::size_t i = first; i <= last; ++i) {
            if (IsPatternChar(pattern[i])) {
                number.push_back(pattern[i]);
            } else {
                // Text found between placeholders cannot stay inside the number, so it is
                // collected in front of the rest of the suffix.
                suffix.push_back(pattern[i]);
            }
        }
        suffix += std::string(pattern.substr(last + 1));
    }

    const std::size_t point = number.find('.');
    std::string integerPart = number.substr(0, point);
    std::string fractionPart;
    if (point != std::string::npos) {
        for (char c : number.substr(point + 1)) {
            if (c == '0' || c == '#') fractionPart.push_back(c);
        }
    }
    int scaling = 0;
    // Trailing commas are removed before the grouping test below, otherwise a pure scaling pattern
    // such as "0," would also switch grouping on. "0,.0" scales 12345 once and gives 12.3.
    while (!integerPart.empty() && integerPart.back() == ',') {
        integerPart.pop_back();
        ++scaling;
    }
    const bool group = integerPart.find(',') != std::string::npos;
    int minInteger = 0;
    const std::size_t firstZero = integerPart.find('0');
    if (firstZero != std::string::npos) {
        // From the first '0' on, a '#' counts as a required digit too, so "0##" writes 7 as 007,
        // while "#,##0" requires just one digit.
        for (char c : integerPart.substr(firstZero)) {
            if (c == '0' || c == '#') ++minInteger;
        }
    }
    const int maxFraction = static_cast<int>(fractionPart.size());
    // Everything up to the last '0' must show: "0.0##" keeps at least 1 and at most 3 decimals.
    // With no '0', npos + 1 wraps to 0.
    const int minFraction = static_cast<int>(fractionPart.find_last_of('0') + 1);

    // Scaling comes before rounding because the decimals refer to the scaled number: 1999 with
    // "0," becomes 1.999 and then 2.
    DivideByThousands(d, scaling);
    RoundAwayFromZero(d, maxFraction);
    const bool negative = d.negative && !IsZero(d);
    std::string integer = d.integer;
    // Padding before grouping lets the added zeros get commas, so 7 with "0,000" gives 0,007. With
    // no required digit a zero integer part stays empty, and 0.5 with "#.##" gives ".5".
    if (static_cast<int>(integer.size()) < minInteger) integer.insert(0, minInteger - integer.size(), '0');
    std::string fraction = d.fraction;
    while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0')
        fraction.pop_back();

    std::string text = group ? Grouped(integer) : integer;
    if (!fraction.empty()) text += "." + fraction;
    return Signed(negative, prefix + text + suffix);
}

// A letter and up to two digits; precision -1 when none is given.
bool StandardFormat(std::string_view format, char& letter, int& precision) {
    // Tried before the custom patterns, so a short text like "x0" counts as a standard letter with
    // precision 0 and not as a pattern.
    if (format.empty() || format.size() > 3) return false;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (char digit : format.substr(1)) {
            if (digit < '0' || digit > '9') return false;
            precision = precision * 10 + (digit - '0');
        }
    }
    letter = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
    return true;
}

// The fallback is the plain text of the same value, made by the caller, because a Decimal no
// longer knows whether it came from a double or an integer.
std::string FormatDecimal(const Decimal& d, std::string_view format, const std::string& fallback) {
    char letter = 0;
    int precision = -1;
    if (format.empty()) return fallback;
    if (!StandardFormat(format, letter, precision)) return FormatCustom(d, format);
    bool negative = false;
    switch (letter) {
        case 'N': {
            const std::string text = FixedText(d, precision < 0 ? 2 : precision, true, negative);
            return Signed(negative, text);
        }
        case 'F': {
            const std::string text = FixedText(d, precision < 0 ? 2 : precision, false, negative);
            return Signed(negative, text);
        }
        default:
            return fallback;
    }
}

struct Currency {
    std::string_view code;
    std::string_view symbol;
    bool symbolAfter;
    int decimals;
};

// Codes must be upper case, since lookups convert the requested code to upper case and then
// compare exactly. A symbol written after the amount carries its own leading space.
constexpr Currency kCurrencies[] = {
    {"USD", "$", false, 2},  {"EUR", "€", false, 2},   {"GBP", "£", false, 2},  {"JPY", "¥", false, 0},
    {"CNY", "¥", false, 2},  {"KRW", "₩", false, 0},   {"INR", "₹", false, 2},  {"RUB", " ₽", true, 2},
    {"BRL", "R$", false, 2}, {"CAD", "CA$", false, 2}, {"AUD", "A$", false, 2}, {"VND", " ₫", true, 0},
    {"THB", "฿", false, 2},  {"IDR", "Rp", false, 0},  {"TRY", "₺", false, 2},  {"MXN", "MX$", false, 2},
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Returns a view into the caller's characters, so it stays valid just as long as they do.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Checks the float grammar; on success `body` is the text without a leading '+', and `order` is the
// power of ten of the leading significant digit (used to tell overflow from underflow).
bool ScanFloat(std::string_view text, std::string_view& body, long& order) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // std::from_chars would accept the '-' left after removing the plus, so "+-5" has to be
        // refused here.
        if (!text.empty() && text.front() == '-') return false;
    }
    body = text;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    int digits = 0;
    long integerDigits = 0;
    long leadingFractionZeros = 0;
    bool significant = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (text[i] != '0') significant = true;
        // Leading zeros do not count: "00120" has 3 integer digits and hence order 2.
        if (significant) ++integerDigits;
        ++digits;
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            if (text[i] != '0') significant = true;
            if (!significant) ++leadingFractionZeros;
            ++digits;
            ++i;
        }
    }
    // One digit on either side of the point is enough, so ".5" and "5." pass, while "." and "-"
    // fail. Words such as "inf" also stop here, though std::from_chars would take them.
    if (digits == 0) return false;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (i >= text.size()) return false;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            // Stops growing at six digits, so a very long exponent cannot overflow the long, yet
            // its value stays far beyond the range of a double.
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (i != text.size()) return false;
    // "1e400" has one integer digit and gives 0 + 400 = 400; "0.001" has two zeros after the point
    // and gives -2 - 1 = -3.
    order = (integerDigits > 0 ? integerDigits - 1 : -leadingFractionZeros - 1) + exponent;
    return true;
}

template <typename T>
bool ParseFloat(std::string_view text, T& result) {
    std::string_view body;
    long order = 0;
    if (!ScanFloat(text, body, order)) return false;
    T value{};
    const auto parsed =
        std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    // std::from_chars reports overflow and underflow with the same error and leaves value
    // untouched, so the order decides: "1e400" becomes infinity and "-1e-400" becomes -0.
    if (parsed.ec == std::errc::result_out_of_range) {
        const bool negative = body.front() == '-';
        value = order > 0 ? std::numeric_limits<T>::infinity() : T(0);
        if (negative) value = -value;
    } else if (parsed.ec != std::errc() || parsed.ptr != body.data() + body.size()) {
        return false;
    }
    result = value;
    return true;
}

template <typename T>
bool ParseInteger(std::string_view text, T& result) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    T value{};
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer check refuses text that was read only in part, such as "12.5". Overflow
    // arrives as an error code, so "2147483648" fails for a 32-bit int but parses as int64.
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) return false;
    result = value;
    return true;
}

}  // namespace

std::string NumberFormat::Format(double value, std::string_view format) {
    if (!std::isfinite(value)) return ToShortestString(value);
    return FormatDecimal(FromDouble(value), format, ToShortestString(value));
}

std::string NumberFormat::Format(std::int64_t value, std::string_view format) {
    char letter = 0;
    int precision = -1;
    // 'D' is handled here because FormatDecimal gives plain text for it. The zeros go in before
    // the sign, so -5 with "D3" is "-005"; a missing precision is -1 and never pads.
    if (StandardFormat(format, letter, precision) && letter == 'D') {
        const Decimal d = FromInteger(value);
        std::string digits = d.integer.empty() ? "0" : d.integer;
        if (static_cast<int>(digits.size()) < precision) digits.insert(0, precision - digits.size(), '0');
        return Signed(d.negative, digits);
    }
    return FormatDecimal(FromInteger(value), format, std::to_string(value));
}

// Has its own float version because widening first would show the binary error: 0.1f would print
// as 0.10000000149011612.
std::string NumberFormat::ToShortestString(float value) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, written.ptr);
}

std::string NumberFormat::ToShortestString(double value) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, written.ptr);
}

std::string NumberFormat::FormatCurrency(double value, std::string_view isoCode) {
    std::string code(isoCode);
    for (char& c : code) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    // NaN and infinity have no digits, so they are priced as zero.
    const Decimal d = std::isfinite(value) ? FromDouble(value) : Decimal{};
    bool negative = false;
    for (const Currency& currency : kCurrencies) {
        if (currency.code != code) continue;
        const std::string amount = FixedText(d, currency.decimals, true, negative);
        const std::string symbol(currency.symbol);
        // The sign goes outside the symbol, giving "-$1.99" and not "$-1.99".
        return Signed(negative, currency.symbolAfter ? amount + symbol : symbol + amount);
    }
    const std::string digits = FixedText(d, 2, true, negative);
    const std::string amount = Signed(negative, digits);
    // An unknown code is echoed in the caller's own letter case, and an empty one leaves just the
    // amount.
    return code.empty() ? amount : amount + " " + std::string(isoCode);
}

std::optional<std::string> NumberFormat::CurrencySymbol(std::string_view isoCode) {
    std::string code(isoCode);
    for (char& c : code) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    for (const Currency& currency : kCurrencies) {
        if (currency.code != code) continue;
        // The table keeps the space that separates a trailing symbol; the symbol itself has none.
        return std::string(Trimmed(currency.symbol));
    }
    return std::nullopt;
}

// Parses straight to float, so the text is rounded once and not first to double.
bool NumberFormat::TryParse(std::string_view text, float& result) {
    return ParseFloat(text, result);
}

bool NumberFormat::TryParse(std::string_view text, double& result) {
    return ParseFloat(text, result);
}

bool NumberFormat::TryParse(std::string_view text, int& result) {
    return ParseInteger(text, result);
}

bool NumberFormat::TryParse(std::string_view text, std::int64_t& result) {
    return ParseInteger(text, result);
}

}  // namespace engine
