/*
 * Gathers helpers for texts, collider queries, scrolling, tweens on interface elements, bot names,
 * dates and bit flags. Several public methods share small local functions: FormatWith walks its
 * format in Composite, both cone queries filter through InCone, the ChangeText overloads end in
 * CountText, and the day searches use DaysBetween and Clock. Tween callbacks hold engine handles
 * and check them on each step, so an element that has gone is skipped. State that outlives a call
 * sits in the engine: the loaded name list, the random source and the tween default that CountText
 * changes.
 */
#include "framework/utils/Utils.h"

#include <cmath>

#include "engine/async/Tweens.h"
#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/math/NumberFormat.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/utils/ColliderDistanceComparer.h"
#include "framework/utils/NamesList.h"

using engine::NumberFormat;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr const char* kNamesAsset = "NameList";

// digits is a minimum width: D(5, 2) gives "05", while longer numbers are not cut.
std::string D(std::int64_t value, int digits) {
    return NumberFormat::Format(value, "D" + std::to_string(digits));
}

// Walks a composite format, handing each "{0[:fmt]}" to `argument`; "{{" and "}}" are braces.
template <class Argument>
std::string Composite(const std::string& format, Argument argument) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are handled before anything else, so "{{0}}" comes out as "{0}" and never
        // reaches argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        const std::size_t close = format.find('}', i);
        // An item that is never closed is kept as written, together with the rest of the text.
        if (close == std::string::npos) {
            out += format.substr(i);
            break;
        }
        const std::string item = format.substr(i + 1, close - i - 1);
        const std::size_t colon = item.find(':');
        // Without a colon the length is npos and substr takes the whole item, so "{0}" and
        // "{0:n0}" both give the index "0".
        const std::string index = item.substr(0, colon);
        if (index != "0") {
            // Only one argument exists; anything else is kept as written.
            out += format.substr(i, close - i + 1);
        } else {
            out += argument(colon == std::string::npos ? std::string() : item.substr(colon + 1));
        }
        // Moves to the closing brace; the loop's own increment then steps past it.
        i = close;
    }
    return out;
}

// Falls back to zero so that a tween can still read a value after its rect has gone.
Vector2 AnchoredOf(const engine::Handle<engine::RectTransform>& rect) {
    return rect ? rect->anchoredPosition() : Vector2{};
}

}  // namespace

// --- texts ---

std::string Utils::ToTimeFormat(std::int64_t seconds) {
    // Zero gives an empty text here, whereas ToTimeFormatCompact shows it as "00:00".
    if (seconds <= 0) return {};
    // From one hour up the seconds are dropped: 3725 gives "1h 02m".
    if (seconds >= kSecondsPerHour) {
        const std::int64_t hours = seconds / kSecondsPerHour;
        const std::int64_t minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
        return D(hours, 1) + "h " + D(minutes, 2) + "m";
    }
    if (seconds < kSecondsPerMinute) return D(seconds, 1) + "s";
    // Between a minute and an hour both parts have two digits: 125 gives "02m 05s".
    return D(seconds / kSecondsPerMinute, 2) + "m " + D(seconds % kSecondsPerMinute, 2) + "s";
}

std::string Utils::ToTimeFormatCompact(std::int64_t seconds) {
    if (seconds < 0) return {};
    const std::int64_t minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
    const std::int64_t rest = seconds % kSecondsPerMinute;
    if (seconds < kSecondsPerHour) return D(minutes, 2) + ":" + D(rest, 2);
    // Hours are not wrapped into days: 3725 gives "1:02:05" and 90000 gives "25:00:00".
    return D(seconds / kSecondsPerHour, 1) + ":" + D(minutes, 2) + ":" + D(rest, 2);
}

std::string Utils::ToFormatString(int s) {
    return NumberFormat::Format(s, "n0");
}

std::string Utils::ToFormatString(std::int64_t s) {
    return NumberFormat::Format(s, "n0");
}

std::string Utils::ToFormatString(double s) {
    return NumberFormat::Format(s, "n0");
}

std::string Utils::ToFormatString(float s, const std::string& format) {
    return NumberFormat::Format(static_cast<double>(s), format);
}

std::string Utils::ToQuantityString(int s) {
    return "x" + ToFormatString(s);
}

std::string Utils::ToQuantityString(std::int64_t s) {
    return "x" + ToFormatString(s);
}

std::string Utils::ToQuantityString(double s) {
    return "x" + ToFormatString(s);
}

std::string Utils::ToCountFormat(int value, int digits) {
    std::string text = std::to_string(value);
    // The check has to come first: the subtraction is done in size_t, where a negative result
    // would wrap to a huge count. Texts that are already long enough are not cut.
    if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    return text;
}

std::string Utils::ToPriceString(double value, const std::string& currencyCode) {
    // A currency code without a known symbol is shown as US dollars; the amount itself is not
    // converted.
    if (!NumberFormat::CurrencySymbol(currencyCode)) return NumberFormat::FormatCurrency(value, "USD");
    return NumberFormat::FormatCurrency(value, currencyCode);
}

// Tiers count from zero, so 3 gives "IV"; values outside 0 to 3 give an empty text.
std::string Utils::GetRomanNumeralsForShipTier(int value) {
    switch (value) {
        case 0:
            return "I";
        case 1:
            return "II";
        case 2:
            return "III";
        case 3:
            return "IV";
        default:
            return {};
    }
}

std::string Utils::StringReplaceAt(const std::string& value, int index, char newchar) {
    std::string copy = value;
    // An index outside the text leaves the copy unchanged.
    if (index >= 0 && index < static_cast<int>(copy.size())) copy[index] = newchar;
    return copy;
}

bool Utils::CheckArrayHasString(std::span<const std::string> c, const std::string& b) {
    return std::find(c.begin(), c.end(), b) != c.end();
}

std::string Utils::FormatWith(const std::string& format, double value) {
    return Composite(format, [value](const std::string& f) { return NumberFormat::Format(value, f); });
}

std::string Utils::FormatWith(const std::string& format, std::int64_t value) {
    return Composite(format, [value](const std::string& f) { return NumberFormat::Format(value, f); });
}

// A text value goes in as it is, so a format part such as the one in "{0:n0}" has no effect here.
std::string Utils::FormatWith(const std::string& format, const std::string& value) {
    return Composite(format, [&value](const std::string&) { return value; });
}

// --- physics, geometry, vectors ---

namespace {

// Judges a collider by its closest point to origin and not by its centre, so a large one can be
// kept for its near edge alone. forward must have unit length, because its dot product with the
// unit direction is compared with a cosine.
bool InCone(const engine::Collider& collider, const Vector3& origin, const Vector3& forward, float radius,
            float cosHalf) {
    const Vector3 d = collider.ClosestPoint(origin) - origin;
    if (d.sqrMagnitude() > radius * radius) return false;
    const float length = d.magnitude();
    // A point this close has no usable direction. The zero vector makes the dot product 0, which
    // passes only when cosHalf is 0 or less.
    const Vector3 dir = length <= 1e-5f ? Vector3::zero() : d / length;
    return Vector3::Dot(forward, dir) >= cosHalf;
}

}  // namespace

std::vector<engine::Collider*> Utils::OverlapCone(const Vector3& origin, const Vector3& forward, float radius,
                                                  float angle, int layerMask,
                                                  engine::QueryTriggerInteraction queryTriggerInteraction) {
    // angle is the full opening in degrees: 60 allows 30 degrees to either side of forward, a
    // cosine of about 0.866.
    const float cosHalf = std::cos(angle * 0.5f * engine::Mathf::Deg2Rad);
    std::vector<engine::Collider*> result;
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(origin, radius, layerMask, queryTriggerInteraction)) {
        if (collider && InCone(*collider, origin, forward, radius, cosHalf)) result.push_back(collider);
    }
    return result;
}

int Utils::OverlapConeNonAlloc(const Vector3& origin, const Vector3& forward, float radius, float angle,
                               int layerMask, std::span<engine::Handle<engine::Collider>> resultsBuffer,
                               engine::QueryTriggerInteraction queryTriggerInteraction) {
    const float cosHalf = std::cos(angle * 0.5f * engine::Mathf::Deg2Rad);
    const int found = engine::Physics::OverlapSphereNonAlloc(origin, radius, resultsBuffer, layerMask,
                                                             queryTriggerInteraction);
    int kept = 0;
    // Keeps the hits by moving them to the front of the same buffer. kept never runs ahead of i,
    // so no entry is overwritten before it is read. Entries from the returned count onwards are
    // leftovers, and callers must stop at that count.
    for (int i = 0; i < found; ++i) {
        engine::Collider* collider = resultsBuffer[i].get();
        if (collider && InCone(*collider, origin, forward, radius, cosHalf)) resultsBuffer[kept++] = collider;
    }
    return kept;
}

void Utils::SortCollidersByDistance(std::span<engine::Handle<engine::Collider>> colliders,
                                    const Vector3& sourcePoint, int count,
                                    ColliderDistanceComparer& comparer) {
    comparer.origin = sourcePoint;
    // count is raised to 0 before the cast, since a negative number would turn into a huge size,
    // and then capped at the span. Entries past it stay where they are, which suits a buffer
    // filled only in part by OverlapConeNonAlloc.
    const std::size_t n = std::min(colliders.size(), static_cast<std::size_t>(std::max(count, 0)));
    // std::sort needs a strict ordering, hence "< 0": tied colliders must not each claim to come
    // before the other.
    std::sort(colliders.begin(), colliders.begin() + static_cast<std::ptrdiff_t>(n),
              [&comparer](const auto& a, const auto& b) { return comparer.Compare(a.get(), b.get()) < 0; });
}

// Sorts the whole span with a comparer made for this call; callers that sort often can pass their
// own to the other overload.
void Utils::SortCollidersByDistance(std::span<engine::Handle<engine::Collider>> colliders,
                                    const Vector3& sourcePoint) {
    ColliderDistanceComparer comparer;
    SortCollidersByDistance(colliders, sourcePoint, static_cast<int>(colliders.size()), comparer);
}

bool Utils::CheckLayerInLayerMask(int layerMask, int layer) {
    // The mask keeps the shift below 32, beyond which it would be undefined, so layer 32 reads the
    // same bit as layer 0.
    return (static_cast<std::uint32_t>(layerMask) >> (layer & 31) & 1u) != 0;
}

// Tries up to tryTime random spots and takes the first one that has navigation mesh nearby; with
// tryTime at 0 or below it fails at once.
bool Utils::GetRandomPointOnNavMesh(const Vector3& center, float radius, Vector3& result, int tryTime) {
    for (int i = 0; i < tryTime; ++i) {
        const Vector3 offset = engine::Random::insideUnitSphere() * radius;
        // The random height is dropped, so candidates stay level with center. The mesh point found
        // near a candidate may still differ in height and lie a little outside radius.
        const Vector3 candidate{center.x + offset.x, center.y, center.z + offset.z};
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(candidate, hit, 2.0f, engine::NavMesh::AllAreas)) {
            result = hit.position;
            return true;
        }
    }
    // A failure also overwrites result, and zero can be a real position, so callers must look at
    // the return value.
    result = Vector3::zero();
    return false;
}

// Compares two boxes aligned to the axes. Only the half sizes come from the colliders, while the
// centres are the positions passed in. Touching edges count: half widths 1 and 2 meet up to a
// distance of exactly 3.
bool Utils::IsCollider(const Vector2& posObject1, const engine::BoxCollider2D& boxObject1,
                       const Vector2& posObject2, const engine::BoxCollider2D& boxObject2) {
    const Vector2 half1 = boxObject1.footprint().half;
    const Vector2 half2 = boxObject2.footprint().half;
    return std::abs(posObject1.x - posObject2.x) <= half1.x + half2.x &&
           std::abs(posObject1.y - posObject2.y) <= half1.y + half2.y;
}

namespace {
float RoundPlaces(float value, int decimalPlaces) {
    // Shifts the wanted decimals in front of the point, rounds and shifts back: 1.26 with one
    // place becomes 12.6, then 13, then 1.3. Zero or negative places round to whole numbers.
    const float multiplier = decimalPlaces > 0 ? std::pow(10.0f, static_cast<float>(decimalPlaces)) : 1.0f;
    return engine::Mathf::Round(value * multiplier) / multiplier;
}
}  // namespace

Vector2 Utils::Round(const Vector2& vector, int decimalPlaces) {
    return {RoundPlaces(vector.x, decimalPlaces), RoundPlaces(vector.y, decimalPlaces)};
}

Vector3 Utils::Round(const Vector3& vector, int decimalPlaces) {
    return {RoundPlaces(vector.x, decimalPlaces), RoundPlaces(vector.y, decimalPlaces),
            RoundPlaces(vector.z, decimalPlaces)};
}

// Changes the points in place; a factor of -1 mirrors an axis, 1 leaves it alone, and z is not
// touched.
void Utils::FlipVector3(std::span<Vector3> points, float flipX, float flipY) {
    for (Vector3& p : points) {
        p.x *= flipX;
        p.y *= flipY;
    }
}

Vector3 Utils::ScaleVector(const Vector3& original, float x, float y, float z) {
    return {original.x * x, original.y * y, original.z * z};
}

Vector3 Utils::GetPositionXZ(const Vector3& original, float y) {
    return {original.x, y, original.z};
}

// Drops z, so this is the view along that axis and not the ground plane that GetPositionXZ works
// in.
Vector2 Utils::Vector3To2(const Vector3& vector3) {
    return {vector3.x, vector3.y};
}

void Utils::SetCurveLinear(engine::AnimationCurve& curve) {
    std::vector<engine::Keyframe> keys = curve.keys();
    const std::size_t n = keys.size();
    std::vector<engine::Keyframe> straight = keys;
    for (std::size_t i = 0; i < n; ++i) {
        // Each tangent becomes the slope to the neighbour on its side, which makes the stretch
        // between two keys straight: keys (0, 0) and (2, 1) get 0.5 on the sides that face each
        // other. The outer sides of the first and last key get 0. Neighbouring keys need different
        // times, because the slope divides by the gap.
        straight[i].inTangent =
            i == 0 ? 0.0f : (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
        straight[i].outTangent =
            i + 1 == n ? 0.0f : (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
    }
    curve.SetKeys(straight);
}

// --- interface and scene ---

bool Utils::HasElementAtMousePos(const Vector2& pointerPosition) {
    return !engine::EventSystem::Current().RaycastAll(pointerPosition, true).empty();
}

void Utils::SnapTo(engine::ScrollRect& scroller, const engine::RectTransform& child, float duration,
                   float delay, std::function<void()> onComplete) {
    engine::Handle<engine::RectTransform> content = scroller.content;
    // Without content nothing moves, and onComplete is not called either.
    if (!content) return;
    content->ReconcileChain();
    child.ReconcileChain();
    const engine::Transform* view = scroller.transform();
    // Both points are brought into the scroller's own frame, so their difference is in its units
    // even when parents are scaled or turned.
    const Vector3 c = view->InverseTransformPoint(content->transform()->position());
    const Vector3 k = view->InverseTransformPoint(child.transform()->position());
    // On a scrolling axis the content moves against the child's offset: content at y 0 and the
    // child at y -300 give a target of 300. The other axis takes the content's coordinate in that
    // frame unchanged.
    const Vector2 target{scroller.horizontal ? c.x - k.x : c.x, scroller.vertical ? c.y - k.y : c.y};
    if (duration > 0.0f) {
        engine::Tween tween = engine::Tweens::To([content] { return AnchoredOf(content); },
                                                 [content](const Vector2& v) {
                                                     if (content) content->SetAnchoredPosition(v);
                                                 },
                                                 target, duration);
        tween.SetTarget(content.get()).SetDelay(delay);
        if (onComplete) tween.OnComplete(std::move(onComplete));
        return;
    }
    // Without a duration the jump happens now: delay is ignored and onComplete runs before this
    // method returns.
    content->SetAnchoredPosition(target);
    if (onComplete) onComplete();
}

void Utils::SnapToItemAtIndex(engine::RectTransform& contentRectTrans, int index, float itemHeight,
                              float paddingTop, float spacing, float viewportHeight, float time, float delay,
                              bool instant) {
    const float contentHeight = contentRectTrans.rect().height;
    // Content shorter than the viewport has nowhere to scroll, so it is left alone.
    if (viewportHeight > contentHeight) return;
    // Finds the scroll offset of the item's top edge. From the second item on, one spacing is
    // taken off so that the gap above stays in view. With height 100, spacing 10 and padding 20,
    // index 0 gives 20 and index 2 gives 230.
    const float y =
        (itemHeight + spacing) * static_cast<float>(index) + paddingTop - (index >= 1 ? spacing : 0.0f);
    // Stops at the end of the content: 1000 high in a viewport of 400 scrolls to 600 at most.
    const float target = std::min(y, contentHeight - viewportHeight);
    engine::Handle<engine::RectTransform> content(&contentRectTrans);
    // Only y is animated. The setter reads x again on each step, so sideways movement made
    // meanwhile is kept. instant merely sets the duration to 0, and the delay is still handed to
    // the tween.
    engine::Tweens::To([content] { return AnchoredOf(content).y; },
                       [content](const float& v) {
                           if (content) content->SetAnchoredPosition({content->anchoredPosition().x, v});
                       },
                       target, instant ? 0.0f : time)
        .SetTarget(&contentRectTrans)
        .SetDelay(delay);
}

float Utils::GetCanvasScaleFactor(const engine::CanvasScaler& canvasScaler,
                                  const engine::CanvasScaler& rootScaler) {
    // The resolution comes from the root scaler and the match mode from the other one. The ratios
    // are reference units per screen pixel: a reference width of 1080 on a screen 2160 wide gives
    // 0.5.
    const float rx = rootScaler.referenceResolution.x / static_cast<float>(engine::Screen::width());
    const float ry = rootScaler.referenceResolution.y / static_cast<float>(engine::Screen::height());
    switch (canvasScaler.screenMatchMode) {
        case engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight:
            // Blends linearly from width at 0 to height at 1: ratios 0.5 and 0.7 with a match of
            // 0.5 give 0.6.
            return rx + (ry - rx) * engine::Mathf::Clamp01(canvasScaler.matchWidthOrHeight);
        case engine::CanvasScaler::ScreenMatchMode::Expand:
            // These ratios are the inverse of a canvas scale, so the larger one here stands for
            // the smaller scale, and Shrink takes the opposite.
            return std::max(rx, ry);
        case engine::CanvasScaler::ScreenMatchMode::Shrink:
            return std::min(rx, ry);
    }
    return 1.0f;
}

void Utils::KillTween(engine::Tween& tween) {
    if (tween.IsActive() && !tween.IsComplete()) tween.Kill(false);
}

void Utils::DestroyChildren(engine::Transform* parent) {
    if (!parent) return;
    for (int i = parent->childCount() - 1; i >= 0; --i)
        engine::Object::Destroy(parent->GetChild(i)->gameObject());
}

void Utils::DestroyChildrenImmediate(engine::Transform* parent) {
    if (!parent) return;
    // Goes from the last child down, so the indices still to come stay valid when a child leaves
    // the list at once; counting upwards would skip children.
    for (int i = parent->childCount() - 1; i >= 0; --i)
        engine::Object::DestroyImmediate(parent->GetChild(i)->gameObject());
}

void Utils::SetLayerRecursively(engine::GameObject* go, int layer) {
    if (!go) return;
    go->SetLayer(layer);
    engine::Transform* t = go->transform();
    // Each child goes through this same method, so the layer reaches the whole tree below go.
    for (int i = 0; i < t->childCount(); ++i)
        SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

void Utils::SetBottom(engine::RectTransform& rt, float bottom) {
    rt.SetOffsetMin({rt.offsetMin().x, bottom});
}

void Utils::SetLeft(engine::RectTransform& rt, float left) {
    rt.SetOffsetMin({left, rt.offsetMin().y});
}

void Utils::SetRight(engine::RectTransform& rt, float right) {
    // offsetMax is measured from the upper right anchor and points outwards, so an inset of 20 is
    // stored as -20. SetTop flips the sign for the same reason.
    rt.SetOffsetMax({-right, rt.offsetMax().y});
}

void Utils::SetTop(engine::RectTransform& rt, float top) {
    rt.SetOffsetMax({rt.offsetMax().x, -top});
}

namespace {

// Counting texts run on unscaled time from here on: the panels that use them show over paused play.
// The value is worked out in doubles so large money counts stay exact.
engine::Tween CountText(engine::Text& text, double start, double end, float duration,
                        std::function<std::string(double)> write) {
    // Must come before the tween is created for the tween to pick it up. The default is shared and
    // is not put back here, so tweens made later elsewhere get it as well.
    engine::Tweens::SetDefaultIgnoreTimeScale(true);
    engine::Handle<engine::Text> target(&text);
    // The tween runs only a progress from 0 to 1, and the number is worked out from it: from 100
    // to 200, a progress of 0.25 writes 125.
    return engine::Tweens::VirtualFloat(0.0f, 1.0f, duration,
                                        [target, start, end, write = std::move(write)](float progress) {
                                            if (target)
                                                target->SetText(write(start + (end - start) * progress));
                                        })
        .SetTarget(&text);
}

std::string Whole(double value) {
    // The cast cuts towards zero, so while counting up to 100 a value of 99.9 still shows "99".
    return std::to_string(static_cast<std::int64_t>(value));
}

}  // namespace

engine::Tween Utils::ChangeText(engine::Text& text, int start, int end, float duration) {
    return CountText(text, start, end, duration, Whole);
}

engine::Tween Utils::ChangeText(engine::Text& text, std::int64_t start, std::int64_t end, float duration) {
    return CountText(text, static_cast<double>(start), static_cast<double>(end), duration, Whole);
}

engine::Tween Utils::ChangeText(engine::Text& text, int start, int end, float duration,
                                const std::string& format) {
    // Widens to 64 bits so that both whole number overloads share one formatting path.
    return ChangeText(text, static_cast<std::int64_t>(start), static_cast<std::int64_t>(end), duration,
                      format);
}

engine::Tween Utils::ChangeText(engine::Text& text, std::int64_t start, std::int64_t end, float duration,
                                const std::string& format) {
    // The format is captured by value because the tween goes on after this call has returned. The
    // value is cut to a whole number before it is formatted.
    return CountText(text, static_cast<double>(start), static_cast<double>(end), duration,
                     [format](double v) { return FormatWith(format, static_cast<std::int64_t>(v)); });
}

engine::Tween Utils::ChangeText(engine::Text& text, float start, float end, float duration,
                                const std::string& format) {
    // Narrowing back to float gives the short text of a float, such as "0.1", without the extra
    // digits a double would show. The number goes in as text, so a format part after the colon is
    // ignored.
    return CountText(text, start, end, duration, [format](double v) {
        return FormatWith(format, NumberFormat::ToShortestString(static_cast<float>(v)));
    });
}

engine::Tween Utils::ChangeImageFill(engine::Image& image, float start, float end, float duration) {
    engine::Handle<engine::Image> target(&image);
    return engine::Tweens::VirtualFloat(start, end, duration,
                                        [target](float v) {
                                            if (target) target->SetFillAmount(v);
                                        })
        .SetTarget(&image);
}

engine::Tween Utils::ChangeImageWidth(engine::Image& image, float end, float duration) {
    engine::Handle<engine::RectTransform> rect(image.rectTransform());
    // An image without a rect gets an empty tween, so callers must allow for one.
    if (!rect) return {};
    // The height is read once, now, and each step writes both sizes, so a height set elsewhere
    // while the tween runs is overwritten.
    return engine::Tweens::To([rect] { return rect ? rect->sizeDelta() : Vector2{}; },
                              [rect](const Vector2& v) {
                                  if (rect) rect->SetSizeDelta(v);
                              },
                              Vector2{end, rect->sizeDelta().y}, duration)
        .SetTarget(&image);
}

// --- bot names ---

const std::vector<std::string>* Utils::CurrentNamesList() {
    // The asset store keeps the list for the run once read; a missing asset is reported once.
    const NamesList* list = engine::Engine::Current().assets().Load<NamesList>(kNamesAsset);
    // This points into the loaded asset and is not a copy; null means that the asset is missing.
    return list ? &list->names : nullptr;
}

std::string Utils::GetNameByRank(int rank) {
    const std::vector<std::string>* names = CurrentNamesList();
    if (!names || names->empty()) return {};
    const int count = static_cast<int>(names->size());
    // Ranks wrap round in both directions. The extra count is needed because % keeps the sign in
    // C++: with 5 names, rank 7 gives index 2 and rank -1 gives index 4.
    return (*names)[((rank % count) + count) % count];
}

std::string Utils::GetRandomName() {
    const std::vector<std::string>* names = CurrentNamesList();
    return names ? GetRandom(*names) : std::string();
}

std::vector<std::string> Utils::GetRandomNames(int nbNames) {
    const std::vector<std::string>* names = CurrentNamesList();
    // Works on a copy, because the picks below erase entries and the shared list must stay whole.
    std::vector<std::string> pool = names ? *names : std::vector<std::string>();
    // A request that is too large is logged and cut to the whole pool; a negative one skips the
    // loop below and gives an empty list.
    if (nbNames > static_cast<int>(pool.size())) {
        engine::Debug::LogError("Asking for more random names than there actually are!");
        nbNames = static_cast<int>(pool.size());
    }
    std::vector<std::string> picked;
    for (int i = 0; i < nbNames; ++i) {
        // The range follows the shrinking pool, and a drawn entry is erased, so no entry is picked
        // twice.
        const int index = engine::Random::Range(0, static_cast<int>(pool.size()));
        picked.push_back(pool[index]);
        pool.erase(pool.begin() + index);
    }
    return picked;
}

// --- dates and flags ---

namespace {
// Counts the days forward from one weekday to the other, from 0 to 6. Adding 7 makes up for the
// negative remainder: from 5 to 2 is -3, which becomes 4.
int DaysBetween(engine::DayOfWeek from, engine::DayOfWeek to) {
    return ((static_cast<int>(to) - static_cast<int>(from)) % 7 + 7) % 7;
}
// Keeps only hours, minutes and seconds, so whole days and fractions of a second in timeOfDay
// cannot shift the result.
engine::TimeSpan Clock(const engine::TimeSpan& timeOfDay) {
    return engine::TimeSpan(timeOfDay.Hours(), timeOfDay.Minutes(), timeOfDay.Seconds());
}
}  // namespace

engine::DateTime Utils::GetNextDay(const engine::DateTime& from, engine::DayOfWeek day,
                                   const engine::TimeSpan& timeOfDay) {
    int days = DaysBetween(from.DayOfWeek(), day);
    // On the wanted weekday itself, a time already reached moves the result on a week, so it is
    // always later than from. Monday 10:00 asked for Monday 09:00 gives the Monday after.
    if (days == 0 && from.TimeOfDay() >= Clock(timeOfDay)) days = 7;
    return from.Date().AddDays(days).Add(Clock(timeOfDay));
}

engine::DateTime Utils::GetPrevDay(const engine::DateTime& from, engine::DayOfWeek day,
                                   const engine::TimeSpan& timeOfDay) {
    int days = DaysBetween(day, from.DayOfWeek());
    // The mirror of GetNextDay: a time still to come today goes back a week, while one equal to
    // from is kept. The result is therefore never later than from.
    if (days == 0 && from.TimeOfDay() < Clock(timeOfDay)) days = 7;
    return from.Date().AddDays(-days).Add(Clock(timeOfDay));
}

engine::DateTime Utils::GetDateTimeOfDayWeek(const engine::DateTime& now, engine::DayOfWeek dayOfWeek) {
    // Gives midnight of the latest such weekday, which is today when the weekdays match and at
    // most 6 days back otherwise.
    return now.Date().AddDays(-DaysBetween(dayOfWeek, now.DayOfWeek()));
}

int Utils::GetDaysFromStart(const engine::DateTime& startDateTime) {
    // Only full days count, so 1.9 days give 1, and a start still ahead gives 0. startDateTime has
    // to be in UTC, as it is subtracted from the UTC clock.
    const double days = std::floor((engine::DateTime::UtcNow() - startDateTime).TotalDays());
    return days < 0.0 ? 0 : static_cast<int>(days);
}

engine::DateTime Utils::GetStartDateTime(const engine::DateTime& endDateTime, int durationDays) {
    // The product is taken in 128 bits because a large durationDays times the ticks of a day would
    // overflow 64.
    const __int128 ticks = static_cast<__int128>(endDateTime.Ticks()) -
                           static_cast<__int128>(durationDays) * engine::TimeSpan::TicksPerDay;
    // A start outside the range of DateTime becomes its minimum, marked as UTC whatever the kind
    // of endDateTime; a start within the range keeps that kind.
    if (ticks < 0 || ticks > engine::DateTime::MaxValue().Ticks())
        return engine::DateTime::SpecifyKind(engine::DateTime::MinValue(), engine::DateTimeKind::Utc);
    return engine::DateTime(static_cast<std::int64_t>(ticks), endDateTime.Kind());
}

std::string Utils::GetWeekTimeID(const engine::DateTime& dateTime) {
    return std::to_string(dateTime.IsoWeekOfYear()) + "_" + std::to_string(dateTime.Year());
}

int Utils::RaiseFlag(int value, int flagIdx) {
    // The index wraps at 32, so 33 raises bit 1. The work is done unsigned so that bit 31, the
    // sign bit, behaves like the others.
    return static_cast<int>(static_cast<std::uint32_t>(value) | (1u << (flagIdx & 31)));
}

int Utils::DownFlag(int value, int flagIdx) {
    // The inverted mask clears this one bit and keeps the rest; a flag already down stays down.
    return static_cast<int>(static_cast<std::uint32_t>(value) & ~(1u << (flagIdx & 31)));
}

bool Utils::CheckFlag(int value, int flagIdx) {
    return (static_cast<std::uint32_t>(value) >> (flagIdx & 31) & 1u) != 0;
}

std::int64_t Utils::RaiseFlagLong(std::int64_t value, int flagIdx) {
    // The 1 must be 64 bits wide before the shift, or flags from 32 up could not be reached. Here
    // the index wraps at 64.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(value) |
                                     (std::uint64_t{1} << (flagIdx & 63)));
}

std::int64_t Utils::DownFlagLong(std::int64_t value, int flagIdx) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(value) &
                                     ~(std::uint64_t{1} << (flagIdx & 63)));
}

bool Utils::CheckFlagLong(std::int64_t value, int flagIdx) {
    return (static_cast<std::uint64_t>(value) >> (flagIdx & 63) & 1u) != 0;
}

float Utils::GetRandomPercent() {
    return engine::Random::Range(0.0f, 100.0f);
}

// --- routines ---

engine::Routine Utils::WaitFor(std::function<bool()> action, float delay) {
    // Counts how long action has held without a break; a single false answer starts the count
    // again.
    float elapsed = 0.0f;
    while (true) {
        // The comparison is strict and comes before action is asked, so even a delay of 0 needs
        // one true answer and some elapsed time before the routine ends.
        if (elapsed > delay) co_return;
        if (action())
            elapsed += engine::Time::deltaTime();
        else
            elapsed = 0.0f;
        // Hands control back between checks; without it the loop would spin inside a single frame
        // and deltaTime would be added over and over.
        co_await nullptr;
    }
}

engine::SeededRandom Utils::TimeSeededRandom() {
    // The seed is only the millisecond part of the clock, 0 to 999, so generators made with the
    // same part run through the same numbers.
    return engine::SeededRandom(engine::DateTime::Now().Millisecond());
}
