/*
 * Keeps a number within a range and turns presses and drags along a rectangle into that number. A
 * pointer position becomes a fraction of the rectangle, then a value between the bounds, and ends
 * in Set, as code changes do. Set clamps, compares and stores, and tells the listeners if asked
 * to. Loading writes the fields directly, so Awake has to clamp once afterwards.
 */
#include "engine/ui/Slider.h"

#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::ClampValue(float v) const {
    // The bounds are sorted first because the minimum may be set above the maximum: with 10 and 0,
    // a value of 12 still becomes 10.
    const float lo = std::min(_minValue, _maxValue);
    const float hi = std::max(_minValue, _maxValue);
    float clamped = Mathf::Clamp(v, lo, hi);
    if (_wholeNumbers) clamped = Mathf::Round(clamped);
    return clamped;
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    if (clamped == _value) return;
    // Stored before the listeners run, so one that reads value() sees the new number, and one that
    // sets the same value again stops at the comparison above.
    _value = clamped;
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}
void Slider::SetMinValue(float v) {
    _minValue = v;
    // The current value may now lie outside the range. Raising the minimum to 0.5 lifts a value of
    // 0.2 to 0.5 and tells the listeners; a value of 0.7 stays and nobody is told.
    Set(_value, true);
}
void Slider::SetMaxValue(float v) {
    _maxValue = v;
    Set(_value, true);
}
void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(_minValue, _maxValue)) return 0.0f;
    return Mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::Lerp(_minValue, _maxValue, n));
}

// Scene data gives the fields in any order; the value is brought into range once they are all in.
void Slider::Awake() {
    // Assigned directly, not through Set, so this correction does not reach the listeners.
    _value = ClampValue(_value);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base records the press first, even when the value is then left alone because the slider
    // is not interactable.
    Selectable::OnPointerDown(e);
    SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    SetFromPointer(e);
}

void Slider::SetFromPointer(const PointerEventData& e) {
    // Checked on each drag event too, so a slider disabled in the middle of a drag stops following
    // the pointer.
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    const RectTransform* rt = GetComponent<RectTransform>();
    Vector2 local;
    if (!rt || !rt->ScreenPointToLocalPoint(e.position, local)) return;
    const Rect r = rt->rect();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // The local point and the rectangle share the pivot as origin. In a rectangle from -50 to 50,
    // a point at 25 gives 0.75; reversed it gives 0.25, which on a range of 0 to 10 is 2.5.
    float t = horizontal ? Mathf::InverseLerp(r.xMin(), r.xMax(), local.x)
                         : Mathf::InverseLerp(r.yMin(), r.yMax(), local.y);
    if (reversed) t = 1.0f - t;
    SetNormalizedValue(t);
}

struct SliderFields {
    static void Register(TypeRegistration<Slider>& t) {
        t.template Base<Selectable>();
        t.Field("direction", &Slider::direction)
            .Field("minValue", &Slider::_minValue)
            .Field("maxValue", &Slider::_maxValue)
            .Field("wholeNumbers", &Slider::_wholeNumbers)
            .Field("value", &Slider::_value)
            .Field("onValueChanged", &Slider::onValueChanged)
            .Method("SetValue", &Slider::SetValue);
    }
};

namespace {
const TypeRegistration<Slider> registration("Slider", [](auto& t) { SliderFields::Register(t); });
// These numbers must match the values of the Direction enum.
const EnumRegistration<Slider::Direction> directionNames(
    {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
}  // namespace

}  // namespace engine
