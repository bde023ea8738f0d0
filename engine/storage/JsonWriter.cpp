/*
 * Builds JSON text front to back in one string, with a stack of open objects and arrays to decide
 * where commas go and which calls are legal. A value passes through BeforeValue, which checks its
 * place and writes the array comma, and then its text is appended. Key writes the comma inside
 * objects and leaves _keyPending set until a value or a Begin call consumes it. Only one root
 * value is accepted.
 */
#include "engine/storage/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/core/DateTime.h"

namespace engine {

namespace {

// The longest shortest-form double is 24 characters; room for ".0" on top.
constexpr size_t ShortestBufferSize = 32;

// Writes the text into buffer (ShortestBufferSize bytes) and returns its length.
template <typename T>
size_t FormatShortest(T value, char* buffer) {
    // The result is a length and the buffer gets no terminator, so callers must pair the two.
    if (!std::isfinite(value)) {
        std::memcpy(buffer, "null", 4);
        return 4;
    }
    // Two bytes are held back for the ".0" below. 1.0 comes out as "1" and becomes "1.0"; 100000.0
    // comes out as "1e+05", the shorter form, and becomes "1E+05" with nothing appended.
    char* end = std::to_chars(buffer, buffer + ShortestBufferSize - 2, value).ptr;
    bool hasFractionOrExponent = false;
    for (char* c = buffer; c != end; ++c) {
        if (*c == 'e') *c = 'E';
        if (*c == '.' || *c == 'E') hasFractionOrExponent = true;
    }
    if (!hasFractionOrExponent) {
        *end++ = '.';
        *end++ = '0';
    }
    return static_cast<size_t>(end - buffer);
}

}  // namespace

// Float has its own path because widening first would change the text: 0.4f as a double prints
// 0.4000000059604645.
std::string JsonWriter::FormatFloat(float value) {
    char buffer[ShortestBufferSize];
    return std::string(buffer, FormatShortest(value, buffer));
}

std::string JsonWriter::FormatDouble(double value) {
    char buffer[ShortestBufferSize];
    return std::string(buffer, FormatShortest(value, buffer));
}

// Appends the quoted string to out. plainStart marks the first byte not yet copied: for a"b the
// quote at index 1 flushes "a", moves plainStart to 2 and adds the escape, and the append after
// the loop copies "b".
void JsonWriter::AppendEscaped(std::string& out, std::string_view value) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    size_t plainStart = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        // Unsigned matters here: as signed chars, UTF-8 bytes from 0x80 up would be negative and
        // fall into the control-character range.
        const auto byte = static_cast<unsigned char>(value[i]);
        if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
        // Copy the run of plain bytes in one go, then the escape.
        out.append(value.data() + plainStart, i - plainStart);
        plainStart = i + 1;
        switch (byte) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 0xF];
        }
    }
    out.append(value.data() + plainStart, value.size() - plainStart);
    out += '"';
}

// Must run exactly once before the text of each value, nested objects and arrays included. In an
// object it writes no comma, since Key has done so; it just uses up the pending key.
void JsonWriter::BeforeValue() {
    if (_stack.empty()) {
        if (_hasRoot) throw std::logic_error("JsonWriter: a second value after the root value");
        _hasRoot = true;
        return;
    }
    Frame& frame = _stack.back();
    if (frame.scope == Scope::Object) {
        if (!_keyPending) throw std::logic_error("JsonWriter: a value inside an object needs a Key first");
        _keyPending = false;
        return;
    }
    // For [1,2] the first value finds hasMembers false and sets it; the second finds it true and
    // writes the comma.
    if (frame.hasMembers) _text += ',';
    frame.hasMembers = true;
}

void JsonWriter::AppendRaw(std::string_view text) {
    BeforeValue();
    _text += text;
}

// BeforeValue has to come before the push, so that the comma and the pending key are settled in
// the enclosing frame and not in the new one.
JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    _text += '{';
    _stack.push_back({Scope::Object, false});
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    // A pending key is refused because closing now would leave "name": without a value.
    if (_stack.empty() || _stack.back().scope != Scope::Object || _keyPending) {
        throw std::logic_error("JsonWriter: EndObject without an open object (or after a Key with no value)");
    }
    _stack.pop_back();
    _text += '}';
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    _text += '[';
    _stack.push_back({Scope::Array, false});
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    if (_stack.empty() || _stack.back().scope != Scope::Array) {
        throw std::logic_error("JsonWriter: EndArray without an open array");
    }
    _stack.pop_back();
    _text += ']';
    return *this;
}

// The comma goes before the name, so no trailing one is left when the object closes. A name used
// twice is written twice; nothing here tracks names.
JsonWriter& JsonWriter::Key(std::string_view name) {
    if (_stack.empty() || _stack.back().scope != Scope::Object || _keyPending) {
        throw std::logic_error("JsonWriter: Key outside an object or twice in a row");
    }
    Frame& frame = _stack.back();
    if (frame.hasMembers) _text += ',';
    frame.hasMembers = true;
    AppendEscaped(_text, name);
    _text += ':';
    _keyPending = true;
    return *this;
}

JsonWriter& JsonWriter::Null() {
    AppendRaw("null");
    return *this;
}

JsonWriter& JsonWriter::Value(bool value) {
    AppendRaw(value ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::Value(int32_t value) {
    // The longest int32, -2147483648, takes 11 characters; the longest int64 below takes 20, so
    // neither buffer can run out.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    AppendRaw(std::string_view(buffer, result.ptr - buffer));
    return *this;
}

JsonWriter& JsonWriter::Value(int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    AppendRaw(std::string_view(buffer, result.ptr - buffer));
    return *this;
}

JsonWriter& JsonWriter::Value(float value) {
    char buffer[ShortestBufferSize];
    AppendRaw(std::string_view(buffer, FormatShortest(value, buffer)));
    return *this;
}

JsonWriter& JsonWriter::Value(double value) {
    char buffer[ShortestBufferSize];
    AppendRaw(std::string_view(buffer, FormatShortest(value, buffer)));
    return *this;
}

JsonWriter& JsonWriter::Value(std::string_view value) {
    BeforeValue();
    AppendEscaped(_text, value);
    return *this;
}

// Without this overload a string literal would pick Value(bool), because pointer to bool is a
// built-in conversion and string_view is not.
JsonWriter& JsonWriter::Value(const char* value) {
    if (!value) return Null();
    return Value(std::string_view(value));
}

JsonWriter& JsonWriter::Value(const std::optional<std::string>& value) {
    if (!value) return Null();
    return Value(std::string_view(*value));
}

JsonWriter& JsonWriter::Value(const DateTime& value) {
    return Value(std::string_view(value.ToIsoString()));
}

}  // namespace engine
