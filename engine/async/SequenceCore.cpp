/*
 * Keeps a time-sorted list of tweens and callbacks and drives it from one position. Building grows
 * duration to cover each item placed; during play ApplyAt turns progress into a timeline time,
 * moves the member tweens there and fires the callbacks passed since _position. _position starts
 * at -1 and ApplyRewound puts it back there, so a callback at time 0 counts as passed on the first
 * forward step.
 */
#include "engine/async/SequenceCore.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!tween || !tween->active() || tween->sequenced() || tween->started() || tween.get() == this) {
        Debug::LogError(
            "tween sequence: only a live tween that has not started and is in no sequence can be added");
        return false;
    }
    // Both adjustments come before FullDuration is read below, since the sequence needs a finite
    // length in seconds.
    if (tween->loops < 0) {
        Debug::LogWarning("tween sequence: an endless tween inside a sequence plays one loop");
        tween->loops = 1;
    }
    if (tween->speedBased) {
        Debug::LogWarning(
            "tween sequence: a speed-based tween inside a sequence takes its speed as its duration");
        tween->speedBased = false;
    }
    at = std::max(0.0, at);
    tween->MarkSequenced();
    Place(Item{at, tween, nullptr});
    // A 2 s tween at 3 in a sequence of 4 s makes it 5 s; one that ends within the 4 s changes
    // nothing.
    duration = std::max(duration, at + tween->FullDuration());
    _lastStart = at;
    return true;
}

void SequenceCore::InsertCallback(double at, TweenCallback callback) {
    at = std::max(0.0, at);
    Place(Item{at, nullptr, std::move(callback)});
    duration = std::max(duration, at);
}

void SequenceCore::Place(Item item) {
    // Kept in time order; items at the same time keep the order they were added in.
    const auto place = std::upper_bound(_items.begin(), _items.end(), item.at,
                                        [](double t, const Item& other) { return t < other.at; });
    _items.insert(place, std::move(item));
}

void SequenceCore::ApplyAt(int, int, float progress) {
    double time = static_cast<double>(progress) * duration;
    // Progress outside 0..1 is held to the ends: 1.1 of 4 s gives 4, not 4.4.
    time = std::clamp(time, 0.0, duration);
    const bool fire = _firing;
    // A restarting loop starts the timeline over and plays it forward from the top; only a yoyo loop
    // runs it backwards (callbacks included, as it passes them).
    if (time < _position && loopType != LoopType::Yoyo) ApplyRewound();
    const double previous = _position;
    _position = time;
    if (time >= previous) {
        for (size_t i = 0; i < _items.size(); ++i) {
            const Item& item = _items[i];
            if (item.tween) {
                const double local = time - item.at;
                // A member at 1 lasting 2 s is sent to 1.5 at time 2.5 and held at 2 from time 3
                // on.
                if (local >= 0.0) item.tween->Goto(std::min(local, item.tween->FullDuration()), fire);
            } else if (fire && previous < item.at && item.at <= time && item.callback) {
                item.callback();
            }
            if (!active() || _position != time) return;  // a callback killed or moved the sequence
        }
        return;
    }
    // Backwards, later items are undone before earlier ones, and a callback counts as passed in
    // (time, previous] instead of (previous, time].
    for (size_t i = _items.size(); i-- > 0;) {
        const Item& item = _items[i];
        if (item.tween) {
            const double local = time - item.at;
            if (local <= 0.0)
                item.tween->Rewind(true);
            else
                item.tween->Goto(std::min(local, item.tween->FullDuration()), false);
        } else if (fire && time < item.at && item.at <= previous && item.callback) {
            item.callback();
        }
        if (!active() || _position != time) return;
    }
}

void SequenceCore::ApplyRewound() {
    for (size_t i = _items.size(); i-- > 0;)
        if (_items[i].tween) _items[i].tween->Rewind(true);
    _position = -1.0;
}

}  // namespace engine
