/*
 * Turns chained builder calls into edits of the SequenceCore behind the handle. Each call first
 * passes Open, which admits an active, unstarted sequence, then places its item at a given time or
 * at one read from the core. A refused call changes nothing and still returns the handle, so the
 * chain carries on.
 */
#include "engine/async/Sequence.h"

#include "engine/async/SequenceCore.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
    return dynamic_cast<SequenceCore*>(core.get());
}
}  // namespace

bool Sequence::Open(const char* what) const {
    SequenceCore* s = AsSequence(core());
    // An empty, inactive or non-sequence handle is refused silently; a late edit is logged.
    if (!s || !s->active()) return false;
    if (s->started()) {
        Debug::LogError(std::string("tween sequence: ") + what + " after the sequence started; ignored");
        return false;
    }
    return true;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (Open("Append")) {
        SequenceCore* s = AsSequence(core());
        s->Insert(s->end(), tween.core());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (Open("Join")) {
        SequenceCore* s = AsSequence(core());
        // lastStart is 0 before any tween is placed. After a 2 s and then a 1 s Append it is 2, so
        // the joined tween starts at 2 as well.
        s->Insert(s->lastStart(), tween.core());
    }
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (Open("Insert")) AsSequence(core())->Insert(at, tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Moves the end but not lastStart, so a later Join still lines up with the last tween.
    if (Open("AppendInterval") && seconds > 0.0f) AsSequence(core())->Extend(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (Open("AppendCallback")) {
        SequenceCore* s = AsSequence(core());
        s->InsertCallback(s->end(), std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, TweenCallback callback) {
    if (Open("InsertCallback")) AsSequence(core())->InsertCallback(at, std::move(callback));
    return *this;
}

}  // namespace engine
