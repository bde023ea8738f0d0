/*
 * Stores keyframes and interpolates between them. The methods that change keys keep _keys in
 * strictly rising time order, and the binary search in Evaluate depends on that. Evaluate first
 * folds the time into the key range with WrapTime, then finds the surrounding pair of keys and
 * blends them with Hermite. Key indices are positions in the sorted vector, so adding, moving or
 * removing a key can shift the others.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

float Slope(const Keyframe& from, const Keyframe& to) {
    const float dt = to.time - from.time;
    return dt != 0.0f ? (to.value - from.value) / dt : 0.0f;
}

// Tangents are slopes per unit of time, so they are scaled by the segment length before weighting.
// With flat tangents from (0, 0) to (2, 10), time 0.5 gives t = 0.25, a weight of 0.15625 on b and
// a result of 1.5625.
float Hermite(const Keyframe& a, const Keyframe& b, float time) {
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return a.value;
    const float m0 = a.outTangent * dt;
    const float m1 = b.inTangent * dt;
    // An infinite tangent would turn the sum into infinity or NaN, so the segment holds its
    // earlier value.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return a.value;
    const float t = (time - a.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (2.0f * t3 - 3.0f * t2 + 1.0f) * a.value + (t3 - 2.0f * t2 + t) * m0 +
           (-2.0f * t3 + 3.0f * t2) * b.value + (t3 - t2) * m1;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    SetKeys(std::vector<Keyframe>(keys));
}

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) {
    SetKeys(keys);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // The zero tangents face outwards, where there is no segment, so they play no part until a key
    // is added beyond that end.
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, value)});
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

void AnimationCurve::SetKeys(const std::vector<Keyframe>& keys) {
    _keys = keys;
    // The sort must be stable and come before unique, which drops only adjacent repeats. Of two
    // keys at the same time, the one given first survives.
    std::stable_sort(_keys.begin(), _keys.end(), EarlierKey);
    _keys.erase(std::unique(_keys.begin(), _keys.end(),
                            [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
                _keys.end());
}

float AnimationCurve::WrapTime(float time) const {
    const float start = _keys.front().time;
    const float end = _keys.back().time;
    const float span = end - start;
    // Times inside the range, both ends included, take the clamp branch and pass unchanged. A
    // looping curve therefore gives its last key's value at exactly the end time.
    const WrapMode mode = time < start ? preWrapMode : (time > end ? postWrapMode : WrapMode::ClampForever);
    switch (mode) {
        case WrapMode::Loop:
            // With keys from 2 to 5, time 6 becomes 2 + Repeat(4, 3) = 3, and time 1 becomes 2 +
            // Repeat(-1, 3) = 4.
            return start + Mathf::Repeat(time - start, span);
        case WrapMode::PingPong:
            // With the same keys, time 6 becomes 2 + PingPong(4, 3) = 4, on the way back from the
            // end.
            return start + Mathf::PingPong(time - start, span);
        case WrapMode::ClampForever:
            break;
    }
    return std::clamp(time, start, end);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    // NaN is caught here because it compares false with every key time and would defeat the
    // search. Past this line there are at least two distinct times, so WrapTime's span is above
    // zero.
    if (_keys.size() == 1 || std::isnan(time)) return _keys.front().value;
    time = WrapTime(time);
    // First key strictly after time; the segment is the one ending there.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    // Reached when time equals the last key's time, as no key is strictly later.
    if (next == _keys.end()) return _keys.back().value;
    if (next == _keys.begin()) return _keys.front().value;
    return Hermite(*(next - 1), *next, time);
}

int AnimationCurve::IndexOfTime(float time) const {
    for (int i = 0; i < length(); ++i) {
        if (_keys[i].time == time) return i;
    }
    return -1;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (IndexOfTime(key.time) >= 0) return -1;
    const auto at = std::upper_bound(_keys.begin(), _keys.end(), key, EarlierKey);
    return static_cast<int>(_keys.insert(at, key) - _keys.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    Keyframe moved = key;
    const int clash = IndexOfTime(key.time);
    // Only the time falls back on a clash; the new value and tangents are still taken. The key's
    // own slot is not a clash, so it can be edited in place.
    if (clash >= 0 && clash != index) moved.time = _keys[index].time;
    // Erased before the search, so the returned index already allows for the gap. With keys at 0,
    // 1 and 2, moving index 0 to time 1.5 returns 1.
    _keys.erase(_keys.begin() + index);
    const auto at = std::upper_bound(_keys.begin(), _keys.end(), moved, EarlierKey);
    return static_cast<int>(_keys.insert(at, moved) - _keys.begin());
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return false;
    _keys.erase(_keys.begin() + index);
    return true;
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= length()) return;
    Keyframe& key = _keys[index];
    float slope = 0.0f;
    if (length() == 1) {
        slope = 0.0f;
    } else if (index == 0) {
        slope = Slope(key, _keys[1]);
    } else if (index == length() - 1) {
        slope = Slope(_keys[index - 1], key);
    } else {
        const float before = Slope(_keys[index - 1], key);
        const float after = Slope(key, _keys[index + 1]);
        // The weight is not clamped. Slopes of 2 before and 4 after give 3 at weight 0, 2.5 at 0.5
        // and 2 at 1.
        slope = (1.0f + weight) * 0.5f * before + (1.0f - weight) * 0.5f * after;
    }
    key.inTangent = slope;
    key.outTangent = slope;
}

}  // namespace engine
