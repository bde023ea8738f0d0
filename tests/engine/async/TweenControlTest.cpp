/*
 * Checks how a tween is steered from outside: killing, completing, pausing, restarting, rewinding,
 * losing its target or its linked object. The tests build tweens with callbacks that write to the
 * fixture's journal, advance the engine in fixed steps, then compare the value, the handle's state
 * and the journal. Take() empties the journal, so each check sees just what was noted since the
 * previous Take(). Most steps are 0.25 s, which binary floating point holds exactly, so values can
 * be compared closely.
 */
#include "TweenFixture.h"
#include "engine/core/Object.h"

using engine::Ease;
using engine::LinkBehaviour;
using engine::Tween;
using engine::Tweens;

namespace {

using TweenControl = TweenTest;

// A linear 0 -> 1 tween of one second.
Tween Linear01(float& value) {
    // Both lambdas refer to the caller's float, so that float must outlive every frame in which
    // the tween still runs.
    return Tweens::To([&value] { return value; }, [&value](const float& v) { value = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
}

TEST_F(TweenControl, KillRunsOnKillButOnCompleteOnlyWhenAskedToComplete) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        float value = 0.0f;
        Tween t = Linear01(value).OnComplete(Note("complete")).OnKill(Note("kill"));
        Step(0.25);
        t.Kill(complete);
        // The order matters too: completion is reported before the kill.
        EXPECT_EQ(Take(), complete ? (Lines{"complete", "kill"}) : (Lines{"kill"}));
        EXPECT_FLOAT_EQ(value, complete ? 1.0f : 0.25f);
        EXPECT_FALSE(t.IsActive());
        // Another frame shows that a killed tween no longer writes: without completion the value
        // stays at 0.25 instead of moving on to 0.5.
        Step(0.25);
        EXPECT_FLOAT_EQ(value, complete ? 1.0f : 0.25f);
        EXPECT_TRUE(Take().empty());
    }
}

TEST_F(TweenControl, KillAndCompleteByTargetOrIdHitOnlyTheirOwn) {
    engine::Transform* a = MakeObject("a");
    engine::Transform* b = MakeObject("b");
    Tween moveA = Tweens::MoveX(a, 1.0f, 1.0f).OnComplete(Note("a complete"));
    Tween scaleA = Tweens::Scale(a, 2.0f, 1.0f);
    Tween moveB = Tweens::MoveX(b, 1.0f, 1.0f).SetId("FishBiting").OnComplete(Note("b complete"));
    float value = 0.0f;
    Tween other = Linear01(value).SetId("other");
    Step(0.25);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // Two tweens have a as their target, the move and the scale, hence 2. Completion was not asked
    // for, so "a complete" must not be noted.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_TRUE(Take().empty());
    // Passing true completes before killing: moveB jumps from 0.25 to its end value 1 and its
    // OnComplete runs.
    EXPECT_EQ(Tweens::Kill(std::string("FishBiting"), true), 1);
    EXPECT_EQ(Take(), (Lines{"b complete"}));
    EXPECT_FLOAT_EQ(b->position().x, 1.0f);
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_EQ(Tweens::Complete(std::string("other")), 1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(Tweens::Kill(std::string("nothing")), 0);
    // Completing "other" also released it, because auto-kill was left on, so none of the four
    // tweens remains.
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenControl, PausePlayRestartAndRewind) {
    float value = 0.0f;
    Tween t = Linear01(value).SetDelay(0.25f).SetAutoKill(false).OnStart(Note("start"));
    // The first frame uses up the 0.25 s delay and runs OnStart at value 0; the second moves the
    // value to 0.25.
    Step(0.25, 2);
    EXPECT_EQ(Take(), (Lines{"start"}));
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Step(0.25, 2);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 0.5f);

    // Restart: back to the start value, the delay again, OnStart again once it is over.
    t.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);
    // Half the delay is not enough for OnStart. The next 0.125 s completes the 0.25 s, so "start"
    // is noted while the value is still 0.
    Step(0.125);
    EXPECT_TRUE(Take().empty());
    Step(0.125);
    EXPECT_EQ(Take(), (Lines{"start"}));
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 0.25f);

    // Rewind: start value, paused.
    t.Rewind();
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    // If the tween were still playing, this second would cover the delay and carry the value to
    // 0.75.
    Step(0.25, 4);
    EXPECT_FLOAT_EQ(value, 0.0f);

    // Without auto-kill a finished tween stays, complete, until killed.
    t.Complete();
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    // Restart also works from the completed state: 0.75 s less the 0.25 s delay leaves 0.5 s of
    // movement, so the value is 0.5.
    Step(0.25, 3);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenControl, HandlesOfDeadTweensReadInactiveAndDoNothing) {
    float value = 0.0f;
    Tween t = Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 0.0f);
    // A tween of zero length finishes within these frames and auto-kill then releases it, which
    // leaves t as a handle to a dead tween.
    Step(0.1, 3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_FALSE(t.IsComplete());
    t.Restart();
    t.Play();
    t.Complete();
    t.Kill(true);
    // Setters on a dead handle must still return something that can be chained, and the callback
    // given here must never run.
    t.SetEase(Ease::InBack).SetLoops(3).OnComplete(Note("never"));
    Step(0.1);
    EXPECT_TRUE(Take().empty());
    EXPECT_FLOAT_EQ(t.Duration(), 0.0f);
    // A handle that never referred to a tween has to behave like a dead one.
    Tween none;
    EXPECT_FALSE(none.IsActive());
    none.Kill();
}

TEST_F(TweenControl, ADestroyedTargetStopsTheTweenQuietly) {
    engine::Transform* t = MakeObject();
    Tween move = Tweens::Move(t, {5, 0, 0}, 1.0f)
                     .OnUpdate(Note("update"))
                     .OnComplete(Note("complete"))
                     .OnKill(Note("kill"));
    float value = 0.0f;
    Tween call = Tweens::DelayedCall(0.5f, Note("call")).SetTarget(t->gameObject());
    Tween value01 = Linear01(value).SetTarget(t).OnKill(Note("value kill"));
    Step(0.25);
    Take();
    // Destroy only marks the object; it goes at the end of the next frame. The tweens therefore
    // run once more, and the value reaches 0.5.
    engine::Object::Destroy(t->gameObject());
    Step(0.25);  // destroyed at the end of this frame, after the tween pass
    // Throws away the notes of that last live frame, including "call", which falls due at 0.5 s.
    // What follows must add none.
    Take();
    Step(0.25, 4);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(call.IsActive());
    // Killing or completing a tween on a dead target calls nothing either.
    value01.Kill(true);
    move.Complete();
    EXPECT_TRUE(Take().empty());
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenControl, TweensGoOnOverDeactivationUnlessLinked) {
    struct Case {
        const char* name;
        bool linked;
        LinkBehaviour behaviour;
        bool aliveAfterDisable;
        float valueAfterDisable;
        bool aliveAfterDestroy;
    };
    // With two quarter-second frames, a tween that ignores the deactivation reaches 0.5, one
    // killed by it stays at 0.25, and one rewound first returns to 0. The behaviour in the
    // "unlinked" row is not used, since SetLink is skipped there.
    const Case cases[] = {
        {"unlinked", false, LinkBehaviour::KillOnDestroy, true, 0.5f, true},
        {"kill on destroy", true, LinkBehaviour::KillOnDestroy, true, 0.5f, false},
        {"kill on disable", true, LinkBehaviour::KillOnDisable, false, 0.25f, false},
        {"rewind and kill on disable", true, LinkBehaviour::RewindKillOnDisable, false, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform* parent = MakeObject("parent");
        engine::Transform* child = MakeObject("child");
        child->SetParent(parent);
        float value = 0.0f;
        // A value tween with no target: only the link ties it to the object.
        Tween t = Linear01(value).OnKill(Note("kill"));
        if (c.linked) t.SetLink(child->gameObject(), c.behaviour);
        Step(0.25);
        // The link is to the child but the parent is switched off, so the child becomes inactive
        // only through the hierarchy.
        parent->gameObject()->SetActive(false);
        Step(0.25);
        EXPECT_EQ(t.IsActive(), c.aliveAfterDisable);
        EXPECT_FLOAT_EQ(value, c.valueAfterDisable);
        EXPECT_EQ(Take(), c.aliveAfterDisable ? Lines{} : Lines{"kill"});
        engine::Object::Destroy(parent->gameObject());
        // An unaffected tween has played 0.75 s of its 1 s by now, so it cannot be inactive merely
        // because it finished.
        Step(0.25);
        EXPECT_EQ(t.IsActive(), c.aliveAfterDestroy);
        // The unlinked tween is still alive and writes to this iteration's float, so it must end
        // before the float goes out of scope. Take() then drops its "kill" note, which would
        // otherwise show up in the next case.
        t.Kill();
        Take();
    }
}

TEST_F(TweenControl, ATweenKilledFromItsOwnCallbackStopsThere) {
    float value = 0.0f;
    // Declared before it is assigned, so that the OnUpdate lambda can refer to the handle it has
    // to kill.
    Tween t;
    t = Linear01(value)
            .OnUpdate([&] {
                journal.push_back("update");
                if (value >= 0.5f) t.Kill();
            })
            .OnComplete(Note("complete"))
            .OnKill(Note("kill"));
    // Four frames would be enough to complete the tween. The kill in the second update, at 0.5,
    // must prevent the later updates and OnComplete, while OnKill still runs.
    Step(0.25, 4);
    EXPECT_EQ(Take(), (Lines{"update", "update", "kill"}));
    EXPECT_FLOAT_EQ(value, 0.5f);
}

}  // namespace
