#pragma once

#include <initializer_list>
#include <vector>

#include "engine/math/Keyframe.h"

namespace engine {

// What a curve does before its first and after its last key.
enum class WrapMode {
    ClampForever,  // hold the end key's value
    Loop,          // repeat the key range
    PingPong,      // repeat it back and forth
};

// Keys sorted by time, no two at the same time; cubic Hermite between neighbours. An infinite tangent on
// either side of a segment makes it a step holding the earlier key's value. Empty curves evaluate to 0,
// one key to its value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(const std::vector<Keyframe>& keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: v0 + (v1 - v0)(3x² - 2x³).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Inserts in time order; -1 (and nothing changes) when a key already sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces the key at index and re-sorts; returns its new index. If another key already holds the new
    // time, the key keeps its old time. -1 for a bad index.
    int MoveKey(int index, const Keyframe& key);
    // False for a bad index.
    bool RemoveKey(int index);
    // Both tangents of the key become one slope: (1 + weight)/2 of the slope from the previous key plus
    // (1 - weight)/2 of the slope to the next key (weight 0: their average). End keys take the slope to
    // their only neighbour; a lone key gets flat tangents.
    void SmoothTangents(int index, float weight);

    const std::vector<Keyframe>& keys() const { return _keys; }
    // Replaces all keys; they are sorted and later duplicates of a time are dropped.
    void SetKeys(const std::vector<Keyframe>& keys);
    int length() const { return static_cast<int>(_keys.size()); }
    const Keyframe& operator[](int index) const { return _keys[index]; }

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

private:
    int IndexOfTime(float time) const;
    float WrapTime(float time) const;

    std::vector<Keyframe> _keys;
};

}  // namespace engine
