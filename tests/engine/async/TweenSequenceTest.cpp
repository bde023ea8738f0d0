/*
 * Checks that a sequence plays tweens, pauses and callbacks on one shared timeline. The tests
 * build a sequence, step the engine and compare the order of the notes in the journal with the
 * values the members have written. They cover placement, start values taken over from earlier
 * members, looping, nesting, delays, early completion and members that are refused. Members have
 * to be added before they start, because a running tween is not taken in.
 */
#include "TweenFixture.h"

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

namespace {

using TweenSequence = TweenTest;

TEST_F(TweenSequence, AppendJoinInsertIntervalAndCallbacksPlayOnOneTimeline) {
    engine::Transform* t = MakeObject();
    Sequence s = Tweens::CreateSequence();
    // The timeline in seconds: A runs from 0 to 1 and B, joined to it, from 0 to 0.5. The first
    // callback sits at 1, the interval lasts until 1.5 and C runs from 1.5 to 2. The inserted call
    // is placed at 0.25 and waits another 0.25, so it fires at 0.5. Inserting at a set time does
    // not move what was appended.
    s.Append(Tweens::MoveX(t, 1.0f, 1.0f)
                 .SetEase(Ease::Linear)
                 .OnStart(Note("A start"))
                 .OnComplete(Note("A done")))
        .Join(Tweens::MoveY(t, 2.0f, 0.5f)
                  .SetEase(Ease::Linear)
                  .OnStart(Note("B start"))
                  .OnComplete(Note("B done")))
        .AppendCallback(Note("at 1"))
        .AppendInterval(0.5f)
        .Append(Tweens::MoveZ(t, 1.0f, 0.5f)
                    .SetEase(Ease::Linear)
                    .OnStart(Note("C start"))
                    .OnComplete(Note("C done")))
        .Insert(0.25f, Tweens::DelayedCall(0.25f, Note("D done")).OnStart(Note("D start")))
        .InsertCallback(0.75f, Note("at 0.75"));
    // These callbacks belong to the sequence itself, so they must enclose those of the members:
    // "seq start" comes first and "seq done" last.
    s.OnStart(Note("seq start")).OnComplete(Note("seq done"));
    // 1 s for A, 0.5 s of interval and 0.5 s for C. The joined and inserted parts end earlier and
    // add nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);

    // One row for each quarter-second frame, with the notes in the order they must appear. An
    // empty row means that nothing starts or ends there, as at 1.25 s and 1.75 s.
    const std::vector<Lines> perQuarter = {
        {"seq start", "A start", "B start"},
        {"B done", "D start", "D done"},  // the delayed call's own delay counts from its place
        {"at 0.75"},
        {"A done", "at 1"},
        {},
        {"C start"},
        {},
        {"C done", "seq done"},
    };
    for (size_t i = 0; i < perQuarter.size(); ++i) {
        Step(0.25);
        EXPECT_EQ(Take(), perQuarter[i]) << "quarter " << i + 1;
        // At 1.75 s C is halfway, so z is 0.5, while x and y keep the end values that A and B left
        // behind.
        if (i == 6) ExpectNear(t->position(), {1.0f, 2.0f, 0.5f});
    }
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, MembersStartFromWhereTheEarlierOnesLeftTheValue) {
    engine::Transform* t = MakeObject();
    Sequence s = Tweens::CreateSequence();
    s.Append(Tweens::MoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(t, 2.0f, 1.0f).SetRelative().SetEase(Ease::Linear));
    // After 1.5 s the second member is halfway through its relative move of 2, at 4 + 1 = 5. It
    // must read its start value when its turn comes: read while x was still 0, the move would end
    // at 2 instead of 6.
    Step(0.25, 6);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-4f);
    Step(0.25, 2);
    EXPECT_NEAR(t->position().x, 6.0f, 1e-4f);
}

TEST_F(TweenSequence, RestartLoopsReplayFromTheTopAndYoyoPlaysBackThroughCallbacks) {
    // The expected x is taken a quarter into the second loop. loopOne holds the notes up to and
    // including the exact end of the first loop, loopTwo those after it.
    struct Case {
        LoopType type;
        float xAfterFiveQuarters;
        Lines loopOne, loopTwo;
    };
    const Case cases[] = {
        // The second loop begins right at the end of the first: its member starts again there.
        {LoopType::Restart, 0.25f, {"member start", "half", "loop", "member start"}, {"half", "loop"}},
        {LoopType::Yoyo, 0.75f, {"member start", "half", "loop"}, {"half", "loop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A new object for each case, so that x starts at 0 whatever the case before left behind.
        engine::Transform* t = MakeObject();
        Sequence s = Tweens::CreateSequence();
        s.Append(Tweens::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear).OnStart(Note("member start")))
            .InsertCallback(0.5f, Note("half"));
        s.SetLoops(2, c.type).OnStepComplete(Note("loop"));
        Step(0.25, 4);
        EXPECT_EQ(Take(), c.loopOne);
        // At 1.25 s a restarted loop is a quarter of the way out, at 0.25, whereas a yoyo loop is
        // a quarter of the way back, at 0.75.
        Step(0.25);
        EXPECT_NEAR(t->position().x, c.xAfterFiveQuarters, 1e-4f);
        Step(0.25, 3);
        // On the way back the yoyo crosses the callback at 0.5 again and notes it, but its member
        // does not report a new start.
        EXPECT_EQ(Take(), c.loopTwo);
        EXPECT_NEAR(t->position().x, c.type == LoopType::Yoyo ? 0.0f : 1.0f, 1e-4f);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(TweenSequence, DelayAndNestedSequences) {
    float a = 0.0f, b = 0.0f;
    Sequence inner = Tweens::CreateSequence();
    inner.Append(
        Tweens::To([&] { return b; }, [&](const float& v) { b = v; }, 1.0f, 0.5f).SetEase(Ease::Linear));
    Sequence outer = Tweens::CreateSequence();
    outer
        .Append(
            Tweens::To([&] { return a; }, [&](const float& v) { a = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(inner);
    // The delay shifts the whole timeline: a moves from 0.5 s to 1 s and b, in the inner sequence,
    // from 1 s to 1.5 s.
    outer.SetDelay(0.5f).OnComplete(Note("done"));
    Step(0.25, 2);
    EXPECT_FLOAT_EQ(a, 0.0f);
    // Now at 1.25 s: a has finished and b is halfway through its half second.
    Step(0.25, 3);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    Step(0.25);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(Take(), (Lines{"done"}));
}

TEST_F(TweenSequence, CompletingASequenceRunsEveryMembersCallbacks) {
    engine::Transform* t = MakeObject();
    Sequence s = Tweens::CreateSequence();
    s.Append(Tweens::MoveX(t, 1.0f, 1.0f).OnComplete(Note("first")))
        .AppendCallback(Note("callback"))
        .Append(Tweens::MoveY(t, 1.0f, 1.0f).OnComplete(Note("second")));
    s.OnComplete(Note("seq"));
    Step(0.25);
    // Only 0.25 s of the 2 s have played. Completing must still go through the rest in timeline
    // order, so the callback at 1 s comes between the two members.
    s.Complete();
    EXPECT_EQ(Take(), (Lines{"first", "callback", "second", "seq"}));
    ExpectNear(t->position(), {1, 1, 0});
}

TEST_F(TweenSequence, RefusesMembersThatCannotBeSequenced) {
    testing_support::LogCapture log;
    engine::Transform* t = MakeObject();
    Tween running = Tweens::MoveX(t, 1.0f, 1.0f);
    // One frame is enough to start the tween, and that makes it unfit for a sequence.
    Step(0.25);  // started
    Tween endless = Tweens::MoveY(t, 1.0f, 1.0f).SetLoops(-1);
    Sequence s = Tweens::CreateSequence();
    s.Append(running).Append(endless);
    EXPECT_TRUE(log.Contains("only a live tween that has not started"));
    EXPECT_TRUE(log.Contains("endless tween inside a sequence plays one loop"));
    // Only the endless tween was taken in, counted as a single loop of 1 s. Had the running one
    // been accepted as well, this would be 2.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Step(0.25);
    // The started tween keeps running on its own.
    EXPECT_TRUE(running.IsPlaying());
    s.Kill();
    Step(0.25);
    // The handle outlives the sequence, so adding to it must neither fail nor bring it back to
    // life.
    s.Append(Tweens::MoveZ(t, 1.0f, 1.0f));  // dead sequence: nothing happens
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
