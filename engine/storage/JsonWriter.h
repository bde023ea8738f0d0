#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DateTime;

// Streams compact JSON text (no spaces) in the order it is written, which is what the save format
// needs: object members come out exactly in the order of the record's fields.
//   float/double: the shortest text that reads back to the same value (std::to_chars), with ".0"
//                 appended when that text has neither a point nor an exponent: 1.0f -> "1.0",
//                 0.4f -> "0.4", 1e-7f -> "1E-07" (exponent upper-case, as our old saves had it).
//                 NaN and infinities have no JSON form and are written as null.
//   strings:      only quote, backslash and control characters are escaped; UTF-8 passes through.
//   date-times:   DateTime::ToIsoString as a JSON string.
// Misuse (a value in an object without a key, an unbalanced End) throws std::logic_error: that is
// a fault in the writing code, not in data.
// Reading is done with nlohmann::json.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view name);

    JsonWriter& Null();
    JsonWriter& Value(bool value);
    JsonWriter& Value(int32_t value);
    JsonWriter& Value(int64_t value);
    JsonWriter& Value(float value);
    JsonWriter& Value(double value);
    JsonWriter& Value(std::string_view value);
    JsonWriter& Value(const std::string& value) { return Value(std::string_view(value)); }
    // A null pointer writes null, as an absent string does.
    JsonWriter& Value(const char* value);
    JsonWriter& Value(const std::optional<std::string>& value);
    JsonWriter& Value(const DateTime& value);

    // The text so far; complete once every Begin has its End.
    const std::string& str() const { return _text; }
    bool IsComplete() const { return _stack.empty() && _hasRoot; }

    static std::string FormatFloat(float value);
    static std::string FormatDouble(double value);
    static void AppendEscaped(std::string& out, std::string_view value);

private:
    enum class Scope { Object, Array };
    struct Frame {
        Scope scope;
        bool hasMembers;
    };

    void BeforeValue();
    void AppendRaw(std::string_view text);

    std::string _text;
    std::vector<Frame> _stack;
    bool _keyPending = false;
    bool _hasRoot = false;
};

}  // namespace engine
