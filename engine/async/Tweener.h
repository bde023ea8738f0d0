#pragma once

#include <functional>
#include <utility>

#include "engine/async/TweenCore.h"
#include "engine/async/TweenValue.h"

namespace engine {

// A tween of one value of type T through a getter and a setter. The start value is read when the
// tween starts (after its delay) unless a from-value fixed it earlier.
template <class T>
class Tweener : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    Tweener(Getter getter, Setter setter, const T& end, double seconds)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {
        duration = seconds;
    }

    bool snapping = false;
    // Computes the end value from the start value when the tween starts (look-at rotations).
    std::function<T(const T&)> endFromStart;

    // The end value given becomes the start and the current value the end; applied at once.
    void From(bool isRelative) {
        const T current = Read();
        _start = isRelative ? TweenValue<T>::Add(current, _end) : _end;
        _end = current;
        relative = false;
        _startFixed = true;
        Write(_start);
    }
    // Starts from `value` (applied at once) towards the end value.
    void FromValue(const T& value) {
        _start = value;
        if (relative) _end = TweenValue<T>::Add(Read(), _end);
        relative = false;
        _startFixed = true;
        Write(_start);
    }

    const T& startValue() const { return _start; }
    const T& endValue() const { return _end; }

protected:
    virtual T Read() { return _getter ? _getter() : _start; }
    virtual void Write(const T& value) {
        if (_setter) _setter(value);
    }
    virtual T ChangeBetween(const T& from, const T& to) const { return TweenValue<T>::Change(from, to); }

    void Startup() override {
        if (!_startFixed) {
            _start = Read();
            if (relative) _end = TweenValue<T>::Add(_start, _end);
        }
        if (endFromStart) _end = endFromStart(_start);
        _change = ChangeBetween(_start, _end);
    }
    float SpeedDistance() const override { return TweenValue<T>::Distance(_start, _end); }
    void ApplyAt(int, int increments, float progress) override {
        T value = TweenValue<T>::Compose(_start, _change, static_cast<float>(increments) + progress);
        if (snapping) value = TweenValue<T>::Snap(value);
        Write(value);
    }

    Getter _getter;
    Setter _setter;
    T _start{};
    T _end{};
    T _change{};
    bool _startFixed = false;
};

}  // namespace engine
