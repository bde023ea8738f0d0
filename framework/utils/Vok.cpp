/*
 * Gathers small helpers for random draws, timers, number lists and interface text. Draws made
 * through rng() share one stream, so each call shifts what later ones get; the two GetValue
 * methods and RandomVector use the engine's source instead. The timers keep their whole state in
 * the caller's float. Number lists are cut by Split and then parsed piece by piece, with
 * StringFloatToNumberList building on StringToFloatList.
 */
#include "framework/utils/Vok.h"

#include <cmath>
#include <memory>

#include "engine/async/Tweens.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/NumberFormat.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

std::vector<std::string> Vok::PlayersName;

namespace {
std::unique_ptr<engine::SeededRandom>& SharedGenerator() {
    static std::unique_ptr<engine::SeededRandom> generator;
    return generator;
}
}  // namespace

engine::SeededRandom& Vok::rng() {
    auto& generator = SharedGenerator();
    if (!generator) generator = std::make_unique<engine::SeededRandom>();
    return *generator;
}

// Replaces the generator object, so a reference taken from rng() earlier must not be used after
// this call.
void Vok::SetSeed(int seed) {
    SharedGenerator() = std::make_unique<engine::SeededRandom>(seed);
}

// Equal bounds return without a draw and leave the engine's random stream where it was.
float Vok::ValueObject::GetValue() const {
    return min == max ? min : engine::Random::Range(min, max);
}

int Vok::ValueIntObject::GetValue() const {
    return min == max ? min : engine::Random::Range(min, max);
}

// The negative-time check comes first, so such a call answers 1 every time and leaves value alone.
// After a stop, the caller must put a finite number back in value to count again.
int Vok::ManualInvoke(float& value, float time) {
    if (time < 0.0f) return 1;
    if (value == StopValue) return -1;
    value += engine::Time::deltaTime();
    if (value >= time) {
        value = StopValue;
        return 1;
    }
    return 0;
}

// Only the sign of manualTime matters, not its size: from 0.25 with manualTime 1, the calls answer
// 0, 0, 1 and then -1.
int Vok::ManualCountdown(float& value, float manualTime) {
    if (value == StopValue) return -1;
    value -= manualTime > 0.0f ? 0.1f : engine::Time::deltaTime();
    if (value > 0.0f) return 0;
    value = StopValue;
    return 1;
}

// On failure symbol is overwritten with an empty text, so the caller's earlier content is lost.
bool Vok::TryGetCurrencySymbol(const std::string& ISOCurrencySymbol, std::string& symbol) {
    std::optional<std::string> found = engine::NumberFormat::CurrencySymbol(ISOCurrencySymbol);
    symbol = found.value_or(std::string());
    engine::Debug::Log(ISOCurrencySymbol + " goto " + symbol);
    return found.has_value();
}

void Vok::UIFollowGameobject(engine::RectTransform& rect, const engine::GameObject* gameObject) {
    if (!gameObject) return;
    UIFollowPosition(rect, gameObject->transform()->position());
}

void Vok::UIFollowPosition(engine::RectTransform& rect, const engine::Vector3& pos) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 viewport = camera->WorldToViewportPoint(pos);
    const engine::Vector2 anchor{viewport.x, viewport.y};
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
}

// Redraws until the value differs, which keeps the other values equally likely: 0, 3 with me 1
// gives 0 or 2. Rejected draws also advance the shared generator.
int Vok::PefectRandom(int min, int max, int me) {
    // Drawing until the value differs would never end in a range that holds nothing else.
    const bool onlyMe = max - min <= 1 && (max <= min || min == me);
    if (onlyMe) return min;
    int value = me;
    while (value == me)
        value = rng().Next(min, max);
    return value;
}

bool Vok::isContain(std::span<const int> input, int target) {
    for (int value : input)
        if (value == target) return true;
    return false;
}

std::vector<int> Vok::MakeRandomListWithSum(int num, int sum) {
    std::vector<int> weights;
    double total = 0.0;
    for (int i = 0; i < num; ++i) {
        weights.push_back(rng().Next(1, sum));
        total += weights.back();
    }
    std::vector<int> result;
    // Scales the weights toward sum, cutting fractions and keeping at least 1: for sum 10, weights
    // 3 and 9 give unit 1.2 and entries 2 and 7.
    const double unit = total / sum;
    for (int weight : weights)
        result.push_back(std::max(1, static_cast<int>(weight / unit)));
    return result;
}

// A negative randomRange means half the share: num 4 and sum 100 give share 25 and range 12, so
// entries run from 13 to 36. Each entry is drawn independently.
std::vector<int> Vok::MakeRandomListWithSum2(int num, int sum, int randomRange) {
    std::vector<int> result;
    if (num <= 0) return result;
    const int share = sum / num;
    if (randomRange < 0) randomRange = share / 2;
    for (int i = 0; i < num; ++i)
        result.push_back(share + rng().Next(-randomRange, randomRange));
    return result;
}

engine::Tween Vok::TweenUI(engine::Text& ui_target, std::vector<std::string> targets, float time) {
    if (targets.empty()) return {};
    engine::Handle<engine::Text> text(&ui_target);
    // Both callbacks outlive this function, so they share ownership of the step counter. The text
    // is held by a handle and checked on each update because it may be gone by then.
    auto step = std::make_shared<int>(0);
    const int last = static_cast<int>(targets.size()) - 1;
    return engine::Tweens::To([step] { return *step; },
                              [step, text, last, targets = std::move(targets)](const int& value) {
                                  *step = value;
                                  if (text) text->SetText(targets[std::clamp(value, 0, last)]);
                              },
                              last, time)
        .SetTarget(&ui_target);
}

std::string Vok::RandomString(int length) {
    static constexpr std::string_view chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string text;
    for (int i = 0; i < length; ++i)
        text += chars[rng().Next(static_cast<int>(chars.size()))];
    return text;
}

// The angle is in radians, with 0 pointing along positive x.
engine::Vector2 Vok::GetCirclePoints(const engine::Vector2& center, float radius, float angle) {
    return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

engine::Vector3 Vok::RandomVector() {
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(-1.0f, 1.0f);
    return {x, y, 0.0f};
}

// Empty pieces are kept: "1,,2" gives three pieces, and an empty input gives one empty piece.
std::vector<std::string> Vok::Split(const std::string& input, const std::string& separators) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : input) {
        if (separators.find(c) != std::string::npos) {
            pieces.push_back(std::move(piece));
            // A moved-from string has unspecified content, so it must be cleared before reuse.
            piece.clear();
        } else {
            piece += c;
        }
    }
    pieces.push_back(std::move(piece));
    return pieces;
}

namespace {
// Pieces that fail to parse are dropped, so later numbers move up: "1,x,3" gives 1 and 3, and
// positions need not match the input.
template <class N>
std::vector<N> ParseAll(const std::vector<std::string>& pieces) {
    std::vector<N> result;
    for (const std::string& piece : pieces) {
        N value{};
        if (engine::NumberFormat::TryParse(piece, value)) result.push_back(value);
    }
    return result;
}
}  // namespace

std::vector<int> Vok::StringToNumberList(const std::string& input) {
    return ParseAll<int>(Split(input, ",/;"));
}

std::vector<std::int64_t> Vok::StringToLongList(const std::string& input) {
    return ParseAll<std::int64_t>(Split(input, ",/;"));
}

std::vector<float> Vok::StringToFloatList(const std::string& input) {
    return ParseAll<float>(Split(input, ",/;"));
}

// Fractions are cut toward zero: "2.9;-2.9" gives 2 and -2. Going through float also rounds large
// whole numbers, so 16777217 becomes 16777216.
std::vector<int> Vok::StringFloatToNumberList(const std::string& input) {
    std::vector<int> result;
    for (float value : StringToFloatList(input)) {
        // A float past the int range has no whole-number reading; it is skipped like bad text.
        if (std::isfinite(value) && value > -2147483648.0f && value < 2147483648.0f)
            result.push_back(static_cast<int>(value));
    }
    return result;
}

// Only splitChar separates here; the default separators stay inside the pieces.
std::vector<int> Vok::StringToNumberList(const std::string& input, char splitChar) {
    return ParseAll<int>(Split(input, std::string(1, splitChar)));
}

// Keeps the registry lookup out of the ParseEnum template, which reads number only when this
// answers true.
bool Vok::MemberByName(std::type_index type, const std::string& name, int& number) {
    return engine::TypeRegistry::Instance().EnumValue(type, name, number);
}
