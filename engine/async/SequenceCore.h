#pragma once

#include <memory>
#include <vector>

#include "engine/async/TweenCore.h"

namespace engine {

// A timeline of tweens and callbacks placed at times. The sequence owns what it holds; its own ease
// (Linear unless set) bends its time, and its loops replay the whole timeline.
class SequenceCore : public TweenCore {
public:
    bool IsSequence() const override { return true; }

    // Places a tween at `at` seconds; false (and an error logged) when it cannot be placed.
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    void InsertCallback(double at, TweenCallback callback);
    // Where the next Append goes and where the last placed item started (for Join).
    double end() const { return duration; }
    double lastStart() const { return _lastStart; }
    void Extend(double seconds) { duration += seconds; }

protected:
    void ApplyAt(int loopIndex, int increments, float progress) override;
    void ApplyRewound() override;
    Ease defaultEase() const override { return Ease::Linear; }

private:
    struct Item {
        double at;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        TweenCallback callback;
    };

    void Place(Item item);

    std::vector<Item> _items;
    double _lastStart = 0.0;
    double _position = -1.0;  // time inside the timeline last applied; -1 before the start
};

}  // namespace engine
