#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/async/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/SeededRandom.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// The second helper class. Its shuffle runs on one shared generator of its own, apart from the engine
// source, so every shuffle of a run forms one stream; SetSeed makes that stream repeat (the game's
// --seed sets it). Unseeded, the generator takes its seed from the engine source on first use.
class Vok {
public:
    static constexpr float StopValue = -std::numeric_limits<float>::infinity();
    static std::vector<std::string> PlayersName;

    static void SetSeed(int seed);

    // A float range kept in data; both ends included, from the engine's source.
    struct ValueObject {
        float min = 0.0f;
        float max = 0.0f;
        ValueObject() = default;
        explicit ValueObject(float min_) : min(min_), max(min_) {}
        ValueObject(float min_, float max_) : min(min_), max(max_) {}
        float GetValue() const;
    };
    // A whole-number range; the upper bound is never drawn.
    struct ValueIntObject {
        int min = 0;
        int max = 0;
        ValueIntObject() = default;
        explicit ValueIntObject(int min_) : min(min_), max(min_) {}
        ValueIntObject(int min_, int max_) : min(min_), max(max_) {}
        int GetValue() const;
    };
    struct MakeTeamData {
        int playerID = 0;
        int trophieValue = 0;
    };

    // In place, a uniform permutation drawn from the shared generator.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        ShuffleSpan(std::span<T>(list));
    }
    template <class T, std::size_t N>
    static void Shuffle(std::array<T, N>& array) {
        ShuffleSpan(std::span<T>(array));
    }

    // Frame-stepped count-up kept in `value`: 1 when it reaches `time` (then `value` is StopValue),
    // 0 while counting, -1 once stopped; a negative `time` answers 1 at once.
    static int ManualInvoke(float& value, float time);
    // Frame-stepped count-down: by 0.1 per call when `manualTime` is above 0, else by the frame time;
    // 0 while above 0, 1 when it runs out (then StopValue), -1 once stopped.
    static int ManualCountdown(float& value, float manualTime);

    static bool TryGetCurrencySymbol(const std::string& ISOCurrencySymbol, std::string& symbol);
    // Anchors the rectangle at the main camera's viewport point of the object or world point.
    static void UIFollowGameobject(engine::RectTransform& rect, const engine::GameObject* gameObject);
    static void UIFollowPosition(engine::RectTransform& rect, const engine::Vector3& pos);

    // A draw from [min, max) other than `me`; a range with no other value answers `min`.
    static int PefectRandom(int min, int max, int me);
    static int RandomExcept(int start, int end, int except) { return PefectRandom(start, end, except); }
    static bool isContain(std::span<const int> input, int target);
    static std::vector<int> MakeRandomListWithSum(int num, int sum);
    static std::vector<int> MakeRandomListWithSum2(int num, int sum, int randomRange);
    // Steps the text through `targets` over `time` seconds; nothing for an empty list.
    static engine::Tween TweenUI(engine::Text& ui_target, std::vector<std::string> targets, float time);
    static std::string RandomString(int length);

    static engine::Vector2 GetCirclePoints(const engine::Vector2& center, float radius, float angle);
    static engine::Vector3 GetVector3WithoutZ(const engine::Vector3& target) {
        return {target.x, target.y, 0.0f};
    }
    static engine::Vector2 GetVector2(const engine::Vector3& target) { return {target.x, target.y}; }
    static engine::Vector3 GetVector3From2(const engine::Vector2& target) {
        return {target.x, target.y, 0.0f};
    }
    static engine::Vector3 RandomVector();

    // Pieces between ',', '/' and ';' that parse; the rest are skipped.
    static std::vector<int> StringToNumberList(const std::string& input);
    static std::vector<std::int64_t> StringToLongList(const std::string& input);
    static std::vector<float> StringToFloatList(const std::string& input);
    static std::vector<int> StringFloatToNumberList(const std::string& input);
    static std::vector<int> StringToNumberList(const std::string& input, char splitChar);
    static std::vector<int> StringToListInt(const std::string& input, char splitChar) {
        return StringToNumberList(input, splitChar);
    }

    // Member names as registered with EnumRegistration, exact case; unknown names give nothing.
    template <class E>
    static std::optional<E> ParseEnum(const std::string& value) {
        int number = 0;
        if (!MemberByName(std::type_index(typeid(E)), value, number)) return std::nullopt;
        return static_cast<E>(number);
    }
    template <class E>
    static std::vector<E> StringToEnumList(const std::string& input) {
        std::vector<E> result;
        for (const std::string& piece : Split(input, ",/;"))
            if (std::optional<E> member = ParseEnum<E>(piece)) result.push_back(*member);
        return result;
    }
    // A random registered member, from a generator of its own; E{} when none are registered.
    template <class E>
    static E RandomEnumValue() {
        const auto* names = engine::TypeRegistry::Instance().EnumNames(std::type_index(typeid(E)));
        if (!names || names->empty()) return E{};
        engine::SeededRandom random;
        return static_cast<E>((*names)[random.Next(static_cast<int>(names->size()))].second);
    }

    // Drops entries that are gone or whose object is inactive.
    template <class T>
    static void RemoveUnuseableObjects(std::vector<engine::Handle<T>>& things) {
        std::erase_if(things, [](const engine::Handle<T>& thing) {
            if (!thing) return true;
            if constexpr (std::is_base_of_v<engine::GameObject, T>) {
                return !thing->activeInHierarchy();
            } else {
                return !thing->gameObject()->activeInHierarchy();
            }
        });
    }

private:
    static engine::SeededRandom& rng();
    static std::vector<std::string> Split(const std::string& input, const std::string& separators);
    static bool MemberByName(std::type_index type, const std::string& name, int& number);

    template <class T>
    static void ShuffleSpan(std::span<T> items) {
        if (items.size() < 2) return;
        engine::SeededRandom& random = rng();
        for (std::size_t n = items.size(); n > 1; --n) {
            const std::size_t k = static_cast<std::size_t>(random.Next(static_cast<int>(n)));
            if (k != n - 1) std::swap(items[k], items[n - 1]);
        }
    }
};
