/*
 * Checks the JSON text the writer produces, from single numbers and strings up to a whole nested
 * document, and its refusal of calls that would break the structure. Expected texts are compared
 * exactly, since spacing, key order and number notation are all part of the result. Several
 * results are also read back with an independent parser, which shows that the text is valid JSON
 * and still carries the original value.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/storage/JsonWriter.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::JsonWriter;

namespace {

TEST(JsonWriter, FloatTextIsShortestWithAFraction) {
    struct Case {
        float value;
        const char* text;
    };
    // The rows cover both notations: 100.0 stays plain, while 1e7f becomes 1E+07, which is shorter
    // than its eight digits. Negative zero keeps its sign. NaN and the infinities become null
    // because JSON has no number for them.
    const Case cases[] = {
        {1.0f, "1.0"},
        {0.4f, "0.4"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {-2.5f, "-2.5"},
        {100.0f, "100.0"},
        {1.0f / 3.0f, "0.33333334"},
        {0.001f, "0.001"},
        {16777216.0f, "16777216.0"},
        {123456789.0f, "123456792.0"},  // ties in length go to the closest text
        {1e-7f, "1E-07"},
        {1e-5f, "1E-05"},
        {1e7f, "1E+07"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
        {std::numeric_limits<float>::infinity(), "null"},
        {-std::numeric_limits<float>::infinity(), "null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonWriter::FormatFloat(c.value), c.text) << c.text;
}

TEST(JsonWriter, DoubleTextIsShortestWithAFraction) {
    struct Case {
        double value;
        const char* text;
    };
    // A float widened to double shows its full double digits, 0.4000000059604645 instead of 0.4,
    // so floats need FormatFloat to stay short. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold; the literal itself already rounds to ...992.
    const Case cases[] = {
        {2.0, "2.0"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {static_cast<double>(0.4f), "0.4000000059604645"},
        {1e21, "1E+21"},
        {-1e-300, "-1E-300"},
        {9007199254740993.0, "9007199254740992.0"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonWriter::FormatDouble(c.value), c.text) << c.text;
}

// Every written float reads back bit for bit and always shows a point or an exponent.
TEST(JsonWriter, FloatTextRoundTripsAcrossTheRange) {
    // The fixed seed makes a failure repeatable. Random bit patterns, unlike random values from a
    // range, reach both signs, subnormals and the whole span of exponents.
    std::mt19937 random(12345);
    for (int i = 0; i < 200'000; ++i) {
        const uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // Non-finite patterns are written as null and have nothing to read back.
        if (!std::isfinite(value)) continue;
        const std::string text = JsonWriter::FormatFloat(value);
        ASSERT_NE(text.find_first_of(".E"), std::string::npos) << text;
        float back = 0.0f;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(result.ec, std::errc()) << text;
        // from_chars stops quietly at the first character it cannot use, so the end pointer must
        // show that the whole text was consumed.
        ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
        uint32_t backBits;
        std::memcpy(&backBits, &back, sizeof backBits);
        // Comparing bits tells -0.0 from 0.0, which == on floats would treat as equal.
        ASSERT_EQ(backBits, bits) << text;
    }
}

TEST(JsonWriter, StringsEscapeOnlyQuotesBackslashesAndControls) {
    struct Case {
        std::string value;
        const char* text;
    };
    // Lengths are passed explicitly where a literal holds a NUL, as in the 7 for nul, NUL, end;
    // without it the string would stop after three characters. Slash, DEL and multi-byte UTF-8 go
    // through unchanged.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"", "\"\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\park", "\"C:\\\\park\""},
        {"a\nb\tc\rd\be\ff", "\"a\\nb\\tc\\rd\\be\\ff\""},
        {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {std::string("nul\0end", 7), "\"nul\\u0000end\""},
        {"/slash/ and \x7f stay", "\"/slash/ and \x7f stay\""},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\xB5", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\xB5\""},
    };
    for (const Case& c : cases) {
        JsonWriter writer;
        writer.Value(c.value);
        EXPECT_EQ(writer.str(), c.text);
        EXPECT_EQ(nlohmann::json::parse(writer.str()).get<std::string>(), c.value);
    }
}

TEST(JsonWriter, CompactInsertionOrderedDocument) {
    // One chain covers empty and nested containers, the integer limits and the ways to get null:
    // Null(), a null C string and an empty optional.
    JsonWriter writer;
    // clang-format off
    writer.BeginObject()
        .Key("zeta").Value(1)
        .Key("alpha").BeginArray().Value(true).Value(false).Null().EndArray()
        .Key("empty").BeginObject().EndObject()
        .Key("none").BeginArray().EndArray()
        .Key("min32").Value(std::numeric_limits<int32_t>::min())
        .Key("max64").Value(std::numeric_limits<int64_t>::max())
        .Key("volume").Value(1.0f)
        .Key("speed").Value(0.4f)
        .Key("absent").Value(static_cast<const char*>(nullptr))
        .Key("maybe").Value(std::optional<std::string>())
        .Key("named").Value(std::optional<std::string>("x"))
        .Key("min").Value(DateTime::MinValue())
        .Key("at").Value(DateTime(2024, 5, 6, 7, 8, 9, DateTimeKind::Utc))
        .Key("nested").BeginArray()
            .BeginObject().Key("k").Value("v").EndObject()
            .BeginArray().Value(2).EndArray()
        .EndArray()
    .EndObject();
    // clang-format on
    EXPECT_TRUE(writer.IsComplete());
    // The Utc date ends in Z, while MinValue carries no zone suffix.
    EXPECT_EQ(writer.str(),
              "{\"zeta\":1,\"alpha\":[true,false,null],\"empty\":{},\"none\":[],\"min32\":-2147483648,"
              "\"max64\":9223372036854775807,\"volume\":1.0,\"speed\":0.4,\"absent\":null,\"maybe\":null,"
              "\"named\":\"x\",\"min\":\"0001-01-01T00:00:00\",\"at\":\"2024-05-06T07:08:09Z\","
              "\"nested\":[{\"k\":\"v\"},[2]]}");

    // ordered_json keeps the order of the text; plain nlohmann::json sorts its keys and would put
    // "absent" first.
    const auto parsed = nlohmann::ordered_json::parse(writer.str());
    EXPECT_EQ(parsed.begin().key(), "zeta");
    EXPECT_EQ(parsed["max64"].get<int64_t>(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(parsed["speed"].get<float>(), 0.4f);
    EXPECT_TRUE(parsed["absent"].is_null());
    DateTime at;
    ASSERT_TRUE(DateTime::TryParseIso(parsed["at"].get<std::string>(), at));
    EXPECT_EQ(at, DateTime(2024, 5, 6, 7, 8, 9));
    // Kind needs its own check, because the expected date above is built without naming one.
    EXPECT_EQ(at.Kind(), DateTimeKind::Utc);
}

// A refused call must also leave the writer as it was: the same object is carried through all the
// throws in the first block and still ends up with the correct text.
TEST(JsonWriter, MisuseIsReportedNotWrittenAsBrokenText) {
    {
        JsonWriter writer;
        writer.BeginObject();
        EXPECT_THROW(writer.Value(1), std::logic_error);  // no key
        EXPECT_THROW(writer.EndArray(), std::logic_error);
        writer.Key("a");
        EXPECT_THROW(writer.Key("b"), std::logic_error);
        EXPECT_THROW(writer.EndObject(), std::logic_error);  // key without value
        // Key "a" is still waiting after the two refused calls, so this value attaches to it.
        writer.Value(1).EndObject();
        EXPECT_TRUE(writer.IsComplete());
        EXPECT_THROW(writer.Value(2), std::logic_error);  // a second root
        EXPECT_THROW(writer.EndObject(), std::logic_error);
        EXPECT_EQ(writer.str(), "{\"a\":1}");
    }
    {
        JsonWriter writer;
        writer.BeginArray();
        EXPECT_THROW(writer.Key("k"), std::logic_error);
        // The opened array was never closed, so the document does not count as complete.
        EXPECT_FALSE(writer.IsComplete());
    }
}

}  // namespace
