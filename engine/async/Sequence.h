#pragma once

#include "engine/async/Tween.h"

namespace engine {

// A handle to a tween sequence. Members are added before the sequence starts; a member must be a new
// tween (not started, in no other sequence), and from then on it plays only as part of the sequence.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<TweenCore> core) : Tween(std::move(core)) {}

    // At the current end.
    Sequence& Append(const Tween& tween);
    // At the start of the last tween added.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float at, TweenCallback callback);

private:
    bool Open(const char* what) const;
};

}  // namespace engine
