#include "engine/storage/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/DateTime.h"

namespace engine {

namespace {

template <typename T>
std::string FormatShortest(T value) {
    if (!std::isfinite(value)) return "null";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    bool hasFractionOrExponent = false;
    for (char& c : text) {
        if (c == 'e') c = 'E';
        if (c == '.' || c == 'E') hasFractionOrExponent = true;
    }
    if (!hasFractionOrExponent) text += ".0";
    return text;
}

}  // namespace

std::string JsonWriter::FormatFloat(float value) {
    return FormatShortest(value);
}
std::string JsonWriter::FormatDouble(double value) {
    return FormatShortest(value);
}

void JsonWriter::AppendEscaped(std::string& out, std::string_view value) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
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
                if (byte < 0x20) {
                    out += "\\u00";
                    out += hex[byte >> 4];
                    out += hex[byte & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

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
    if (frame.hasMembers) _text += ',';
    frame.hasMembers = true;
}

void JsonWriter::AppendRaw(std::string_view text) {
    BeforeValue();
    _text += text;
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    _text += '{';
    _stack.push_back({Scope::Object, false});
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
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
    AppendRaw(FormatFloat(value));
    return *this;
}

JsonWriter& JsonWriter::Value(double value) {
    AppendRaw(FormatDouble(value));
    return *this;
}

JsonWriter& JsonWriter::Value(std::string_view value) {
    BeforeValue();
    AppendEscaped(_text, value);
    return *this;
}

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
