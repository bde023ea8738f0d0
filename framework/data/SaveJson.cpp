/*
 * Turns one JSON value into one typed field for the save records. Each reader checks the JSON type
 * first and assigns only once the value has passed, so a refusal leaves the caller's field alone.
 * Both integer readers share one template, and refusals end in a single warning helper.
 */
#include "framework/data/SaveJson.h"

#include <cmath>
#include <limits>

namespace {

// Whole numbers may come as 7 or 7.0; anything else, or a value out of range, is refused.
// Returns why the value was refused, or null when it was taken.
template <class I>
const char* ReadWhole(const SaveJson::Json& j, I& v) {
    // Unsigned must be tested first, because is_number_integer is also true for unsigned values.
    // Read as int64_t, 18446744073709551615 would turn into -1 and pass the range test below.
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return "number out of range";
        v = static_cast<I>(u);
        return nullptr;
    }
    if (j.is_number_integer()) {
        const int64_t i = j.get<int64_t>();
        if (i < std::numeric_limits<I>::min() || i > std::numeric_limits<I>::max())
            return "number out of range";
        v = static_cast<I>(i);
        return nullptr;
    }
    // For int32_t the limits are -2147483648 and 2147483648, so 7.0 gives 7, 7.5 is refused and
    // 2147483648.0 is out of range. Negating the minimum gives an exact power of two as a double,
    // which the int64_t maximum is not.
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (d != std::trunc(d)) return "expected a whole number";
        // The upper bound is exclusive: 2^63 is a double but not an int64.
        if (d < static_cast<double>(std::numeric_limits<I>::min()) ||
            d >= -static_cast<double>(std::numeric_limits<I>::min()))
            return "number out of range";
        v = static_cast<I>(d);
        return nullptr;
    }
    return "expected a whole number";
}

}  // namespace

// Returns false so that a reader can warn and fail in one return statement.
bool SaveJson::Reject(engine::ReadContext& c, const std::string& why) {
    c.Warn(why + "; the default is kept");
    return false;
}

bool SaveJson::Read(const Json& j, bool& v, engine::ReadContext& c) {
    if (j.is_boolean()) {
        v = j.get<bool>();
        return true;
    }
    return Reject(c, "expected true or false");
}

bool SaveJson::Read(const Json& j, int32_t& v, engine::ReadContext& c) {
    const char* error = ReadWhole(j, v);
    return error ? Reject(c, error) : true;
}

bool SaveJson::Read(const Json& j, int64_t& v, engine::ReadContext& c) {
    const char* error = ReadWhole(j, v);
    return error ? Reject(c, error) : true;
}

bool SaveJson::Read(const Json& j, float& v, engine::ReadContext& c) {
    if (!j.is_number()) return Reject(c, "expected a number");
    const float f = static_cast<float>(j.get<double>());
    // Tested after narrowing, since 1e39 is finite as a double but not as a float.
    if (!std::isfinite(f)) return Reject(c, "number out of range");
    v = f;
    return true;
}

bool SaveJson::Read(const Json& j, std::string& v, engine::ReadContext& c) {
    if (!j.is_string()) return Reject(c, "expected a string");
    v = j.get<std::string>();
    return true;
}

bool SaveJson::Read(const Json& j, std::optional<std::string>& v, engine::ReadContext& c) {
    if (j.is_null()) {
        v.reset();
        return true;
    }
    if (!j.is_string()) return Reject(c, "expected a string or null");
    v = j.get<std::string>();
    return true;
}

bool SaveJson::Read(const Json& j, engine::DateTime& v, engine::ReadContext& c) {
    if (!j.is_string()) return Reject(c, "expected a date-time text");
    // Parsed into a local first, so a failed parse cannot disturb the field.
    engine::DateTime parsed;
    if (!engine::DateTime::TryParseIso(j.get_ref<const std::string&>(), parsed))
        return Reject(c, "\"" + j.get<std::string>() + "\" is not a date-time");
    v = parsed;
    return true;
}
