#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/async/Tween.h"
#include "engine/core/DateTime.h"
#include "engine/core/Handle.h"
#include "engine/core/TimeSpan.h"
#include "engine/math/Random.h"
#include "engine/math/SeededRandom.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "framework/utils/ShuffledSequence.h"

namespace engine {
class AnimationCurve;
class BoxCollider2D;
class CanvasScaler;
class Collider;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

class ColliderDistanceComparer;

// The helpers every part of the game reaches for: texts of durations, counts and prices, random picks
// from lists, the cone query of the melee hits, interface scroll and tween helpers, the leaderboard's bot
// names, and small vector, date and flag helpers. Random draws use the engine's source unless a
// generator is passed in.
class Utils {
public:
    // --- texts ---
    static std::string ToTimeFormat(std::int64_t seconds);
    static std::string ToTimeFormat(int seconds) { return ToTimeFormat(static_cast<std::int64_t>(seconds)); }
    static std::string ToTimeFormatCompact(std::int64_t seconds);
    static std::string ToTimeFormatCompact(int seconds) {
        return ToTimeFormatCompact(static_cast<std::int64_t>(seconds));
    }
    static std::string ToFormatString(int s);
    static std::string ToFormatString(std::int64_t s);
    static std::string ToFormatString(double s);
    // A numeric format ("0.00", "N2"...) in the en-US culture.
    static std::string ToFormatString(float s, const std::string& format);
    static std::string ToQuantityString(int s);
    static std::string ToQuantityString(std::int64_t s);
    static std::string ToQuantityString(double s);
    static std::string ToCountFormat(int value, int digits);
    // The price in the currency's own style; a code no culture uses falls back to the current culture.
    static std::string ToPriceString(double value, const std::string& currencyCode);
    static std::string GetRomanNumeralsForShipTier(int value);
    static std::string StringReplaceAt(const std::string& value, int index, char newchar);
    static bool CheckArrayHasString(std::span<const std::string> c, const std::string& b);

    // --- random picks and lists ---
    // A uniform element; the default value for an empty collection.
    template <class C>
    static typename C::value_type GetRandom(const C& collection) {
        const int count = static_cast<int>(std::size(collection));
        if (count == 0) return {};
        auto it = std::begin(collection);
        std::advance(it, engine::Random::Range(0, count));
        return *it;
    }
    // A uniform pick among the elements that satisfy the predicate, in one pass; the default for none.
    template <class T, class Predicate>
    static T GetRandom(const std::vector<T>& list, Predicate predicate) {
        T pick{};
        int matches = 0;
        for (const T& item : list) {
            if (!predicate(item)) continue;
            ++matches;
            if (engine::Random::Range(0, matches) == 0) pick = item;
        }
        return pick;
    }
    template <class C>
    static typename C::value_type GetLast(const C& list) {
        if (std::size(list) == 0) return {};
        return *std::prev(std::end(list));
    }

    // Lazy: every walk over the result shuffles anew.
    template <class T>
    static ShuffledSequence<T> Shuffle(std::vector<T> source) {
        const std::size_t count = source.size();
        return ShuffledSequence<T>(std::move(source), count);
    }
    template <class T>
    static ShuffledSequence<T> PickRandom(std::vector<T> source, int count) {
        return ShuffledSequence<T>(std::move(source), count < 0 ? 0 : static_cast<std::size_t>(count));
    }
    template <class T>
    static T PickRandom(std::vector<T> source) {
        for (const T& item : PickRandom(std::move(source), 1))
            return item;
        return {};
    }

    // In place; with no generator, one seeded by the millisecond of the current time.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list, engine::SeededRandom* random) {
        if (!random) {
            engine::SeededRandom own = TimeSeededRandom();
            return Shuffle(list, &own);
        }
        for (std::size_t n = list.size(); n >= 2; --n) {
            const std::size_t k = static_cast<std::size_t>(random->Next(static_cast<int>(n)));
            if (k != n - 1) std::swap(list[k], list[n - 1]);
        }
        return list;
    }
    template <class T>
    static std::vector<T> PickRandom(std::vector<T> list, int count, engine::SeededRandom* random) {
        Shuffle(list, random);
        list.resize(std::min(list.size(), static_cast<std::size_t>(count < 0 ? 0 : count)));
        return list;
    }
    template <class T>
    static T PickRandom(std::vector<T> list, engine::SeededRandom* random) {
        std::vector<T> picked = PickRandom(std::move(list), 1, random);
        return picked.empty() ? T{} : picked.front();
    }

    template <class T>
    static bool TryAdd(std::vector<T>& list, const T& item) {
        if (std::find(list.begin(), list.end(), item) != list.end()) return false;
        list.push_back(item);
        return true;
    }
    template <class C>
    static bool IsNullOrEmpty(const C* list) {
        return !list || std::size(*list) == 0;
    }
    template <class C>
    static bool IsNullOrEmpty(const C& list) {
        return std::size(list) == 0;
    }
    template <class C>
    static bool CheckIsNullOrEmpty(const C* collection) {
        return IsNullOrEmpty(collection);
    }
    template <class C>
    static bool CheckIsNullOrEmpty(const C& collection) {
        return IsNullOrEmpty(collection);
    }
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        return list;
    }
    // Whether any element (for a map: any value) is missing.
    template <class C>
    static bool CheckHaveItemNull(const C& collection) {
        for (const auto& item : collection)
            if (IsMissing(item)) return true;
        return false;
    }
    template <class A, class B>
    static bool Compare(const A& list1, const B& list2) {
        return std::size(list1) == std::size(list2) &&
               std::equal(std::begin(list1), std::end(list1), std::begin(list2));
    }
    template <class C>
    static int GetMaxElementCount(const C& source, int numberElementDesireToGet) {
        return std::min(static_cast<int>(std::size(source)), numberElementDesireToGet);
    }

    // --- physics, geometry, vectors ---
    // Colliders touching the sphere whose closest point to `origin` lies within `angle` degrees of
    // `forward`; one that contains `origin` counts only for an angle of 180 or more.
    static std::vector<engine::Collider*> OverlapCone(
        const engine::Vector3& origin, const engine::Vector3& forward, float radius, float angle,
        int layerMask,
        engine::QueryTriggerInteraction queryTriggerInteraction = engine::QueryTriggerInteraction::UseGlobal);
    // The same into the caller's buffer: matches first, in found order; answers their number.
    static int OverlapConeNonAlloc(
        const engine::Vector3& origin, const engine::Vector3& forward, float radius, float angle,
        int layerMask, std::span<engine::Handle<engine::Collider>> resultsBuffer,
        engine::QueryTriggerInteraction queryTriggerInteraction = engine::QueryTriggerInteraction::UseGlobal);
    static void SortCollidersByDistance(std::span<engine::Handle<engine::Collider>> colliders,
                                        const engine::Vector3& sourcePoint, int count,
                                        ColliderDistanceComparer& comparer);
    static void SortCollidersByDistance(std::span<engine::Handle<engine::Collider>> colliders,
                                        const engine::Vector3& sourcePoint);
    static bool CheckLayerInLayerMask(int layerMask, int layer);
    static bool GetRandomPointOnNavMesh(const engine::Vector3& center, float radius, engine::Vector3& result,
                                        int tryTime);
    static bool IsCollider(const engine::Vector2& posObject1, const engine::BoxCollider2D& boxObject1,
                           const engine::Vector2& posObject2, const engine::BoxCollider2D& boxObject2);
    static engine::Vector2 Round(const engine::Vector2& vector, int decimalPlaces);
    static engine::Vector3 Round(const engine::Vector3& vector, int decimalPlaces);
    static void FlipVector3(std::span<engine::Vector3> points, float flipX, float flipY);
    static engine::Vector3 ScaleVector(const engine::Vector3& original, float x, float y, float z);
    static engine::Vector3 GetPositionXZ(const engine::Vector3& original, float y);
    static engine::Vector2 Vector3To2(const engine::Vector3& vector3);
    static void SetCurveLinear(engine::AnimationCurve& curve);

    // --- interface and scene ---
    // Whether an interface element (not on the Ignore Raycast layer) lies under the pointer position.
    static bool HasElementAtMousePos(const engine::Vector2& pointerPosition);
    static void SnapTo(engine::ScrollRect& scroller, const engine::RectTransform& child, float duration,
                       float delay, std::function<void()> onComplete = {});
    static void SnapToItemAtIndex(engine::RectTransform& contentRectTrans, int index, float itemHeight,
                                  float paddingTop, float spacing, float viewportHeight, float time,
                                  float delay, bool instant);
    // `rootScaler` gives the reference resolution (the panel framework's root scaler).
    static float GetCanvasScaleFactor(const engine::CanvasScaler& canvasScaler,
                                      const engine::CanvasScaler& rootScaler);
    static void KillTween(engine::Tween& tween);
    static void DestroyChildren(engine::Transform* parent);
    static void DestroyChildrenImmediate(engine::Transform* parent);
    static void SetLayerRecursively(engine::GameObject* go, int layer);
    static void SetBottom(engine::RectTransform& rt, float bottom);
    static void SetLeft(engine::RectTransform& rt, float left);
    static void SetRight(engine::RectTransform& rt, float right);
    static void SetTop(engine::RectTransform& rt, float top);
    // Counting texts. `format` is a composite format such as "{0:n0} coins".
    static engine::Tween ChangeText(engine::Text& text, int start, int end, float duration);
    static engine::Tween ChangeText(engine::Text& text, std::int64_t start, std::int64_t end, float duration);
    static engine::Tween ChangeText(engine::Text& text, int start, int end, float duration,
                                    const std::string& format);
    static engine::Tween ChangeText(engine::Text& text, std::int64_t start, std::int64_t end, float duration,
                                    const std::string& format);
    static engine::Tween ChangeText(engine::Text& text, float start, float end, float duration,
                                    const std::string& format);
    static engine::Tween ChangeImageFill(engine::Image& image, float start, float end, float duration);
    static engine::Tween ChangeImageWidth(engine::Image& image, float end, float duration);

    // --- bot names, from the "NameList" data asset ---
    static std::string GetNameByRank(int rank);
    static std::string GetRandomName();
    static std::vector<std::string> GetRandomNames(int nbNames);

    // --- dates and flags ---
    static engine::DateTime GetNextDay(const engine::DateTime& from, engine::DayOfWeek day,
                                       const engine::TimeSpan& timeOfDay);
    static engine::DateTime GetPrevDay(const engine::DateTime& from, engine::DayOfWeek day,
                                       const engine::TimeSpan& timeOfDay);
    static engine::DateTime GetDateTimeOfDayWeek(const engine::DateTime& now, engine::DayOfWeek dayOfWeek);
    static int GetDaysFromStart(const engine::DateTime& startDateTime);
    static engine::DateTime GetStartDateTime(const engine::DateTime& endDateTime, int durationDays);
    static std::string GetWeekTimeID(const engine::DateTime& dateTime);
    static int RaiseFlag(int value, int flagIdx);
    static int DownFlag(int value, int flagIdx);
    static bool CheckFlag(int value, int flagIdx);
    static std::int64_t RaiseFlagLong(std::int64_t value, int flagIdx);
    static std::int64_t DownFlagLong(std::int64_t value, int flagIdx);
    static bool CheckFlagLong(std::int64_t value, int flagIdx);
    static float GetRandomPercent();

    // --- routines ---
    // Ends once `action` has said true on consecutive frames for more than `delay` seconds.
    static engine::Routine WaitFor(std::function<bool()> action, float delay);

    // Composite format with one argument: "{0}" or "{0:fmt}" (a numeric format) take the value.
    static std::string FormatWith(const std::string& format, double value);
    static std::string FormatWith(const std::string& format, std::int64_t value);
    static std::string FormatWith(const std::string& format, const std::string& value);

private:
    static engine::SeededRandom TimeSeededRandom();
    static const std::vector<std::string>* CurrentNamesList();

    template <class E>
    static bool IsMissing(const E& item) {
        if constexpr (requires { item.second; }) {
            return IsMissing(item.second);
        } else if constexpr (requires { static_cast<bool>(item); }) {
            return !static_cast<bool>(item);
        } else {
            return false;
        }
    }
};
