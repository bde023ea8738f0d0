/*
 * Runs tweens of position, rotation, scale, paths, punches, shakes and plain values in hand-made
 * steps of time and compares the results part way and at the end. A test sets up its objects,
 * starts the tweens and then calls Step with a frame length and a frame count, so Step(0.25, 2)
 * brings a one-second tween to its middle. Where an exact value part way is checked the ease is
 * linear, so that a quarter of the time is a quarter of the way.
 */
#include <cmath>

#include "TweenFixture.h"
#include "engine/async/TweenPunch.h"
#include "engine/math/Random.h"

using engine::Ease;
using engine::LoopType;
using engine::Quaternion;
using engine::RotateMode;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

namespace {

using TweenTransform = TweenTest;

// q and -q are the same rotation, so the sign of the dot product is dropped. For unit quaternions
// it is the cosine of half the angle between them, and 0.9999 lets through about 1.6 degrees.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_GT(std::fabs(Quaternion::Dot(a, b)), 0.9999f) << a.x << " " << a.y << " " << a.z << " " << a.w;
}

TEST_F(TweenTransform, MovesWorldLocalRelativeAndOneAxis) {
    engine::Transform* parent = MakeObject("parent");
    parent->SetPosition({10, 0, 0});
    engine::Transform* child = MakeObject("child");
    child->SetParent(parent, false);
    engine::Transform* free = MakeObject("free");
    free->SetPosition({1, 1, 1});

    Tweens::MoveX(child, 12.0f, 1.0f).SetEase(Ease::Linear);  // world x: local 0 -> 2
    Tweens::LocalMoveY(child, 4.0f, 1.0f).SetEase(Ease::Linear);
    // Relative makes {2, 0, -2} an offset from the start, so {1, 1, 1} ends at {3, 1, -1} and is
    // at {2, 1, 0} half way.
    Tweens::Move(free, {2, 0, -2}, 1.0f).SetRelative().SetEase(Ease::Linear);
    Step(0.25, 2);
    ExpectNear(child->localPosition(), {1, 2, 0});
    ExpectNear(free->position(), {2, 1, 0});
    Step(0.25, 2);
    ExpectNear(child->localPosition(), {2, 4, 0});
    ExpectNear(free->position(), {3, 1, -1});
}

TEST_F(TweenTransform, FromStartsAtTheGivenValueAtOnce) {
    engine::Transform* t = MakeObject();
    Tweens::Move(t, {2, 0, 0}, 1.0f).From().SetEase(Ease::Linear);
    // Checked before any step: From() puts the given value on the object when it is called, and
    // the tween then runs back to where the object was, {0, 0, 0}.
    ExpectNear(t->position(), {2, 0, 0});
    Step(0.25, 2);
    ExpectNear(t->position(), {1, 0, 0});
    float value = 3.0f;
    Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 5.0f, 1.0f)
        .From(1)
        .SetEase(Ease::Linear);
    // The run is from 1 to 5, and its middle, 3, is also what the variable held before. This check
    // is therefore the one that shows the start value being replaced.
    EXPECT_FLOAT_EQ(value, 1.0f);
    Step(0.25, 2);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenTransform, RotationModes) {
    struct Case {
        const char* name;
        RotateMode mode;
        Vector3 startEuler, endEuler;
        Quaternion atHalf, atEnd;
    };
    const Case cases[] = {
        // Shortest way: 270° is reached by turning back 90°.
        {"fast",
         RotateMode::Fast,
         {0, 0, 0},
         {0, 270, 0},
         Quaternion::Euler(0, -45, 0),
         Quaternion::Euler(0, 270, 0)},
        // Beyond 360: the full 720°, so half way is one whole turn, and a quarter is facing backwards.
        {"beyond 360",
         RotateMode::FastBeyond360,
         {0, 0, 0},
         {0, 720, 0},
         Quaternion::Euler(0, 0, 0),
         Quaternion::Euler(0, 0, 0)},
        // Added about the object's own axes: pitch 90° after the 90° yaw it starts with.
        {"local axis add",
         RotateMode::LocalAxisAdd,
         {0, 90, 0},
         {90, 0, 0},
         Quaternion::Euler(0, 90, 0) * Quaternion::Euler(45, 0, 0),
         Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform* t = MakeObject();
        t->SetRotation(Quaternion::Euler(c.startEuler));
        Tweens::Rotate(t, c.endEuler, 1.0f, c.mode).SetEase(Ease::Linear);
        Step(0.25);
        // At the half and at the end this case is back at identity, which an object that never
        // turned would match too. A quarter of 720 degrees is 180, which tells them apart.
        if (c.mode == RotateMode::FastBeyond360)
            ExpectSameRotation(t->rotation(), Quaternion::Euler(0, 180, 0));
        Step(0.25);
        ExpectSameRotation(t->rotation(), c.atHalf);
        Step(0.25, 2);
        ExpectSameRotation(t->rotation(), c.atEnd);
    }
}

TEST_F(TweenTransform, LocalRotationLookAtAndScale) {
    engine::Transform* parent = MakeObject("parent");
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    engine::Transform* child = MakeObject("child");
    child->SetParent(parent, false);
    Tweens::LocalRotate(child, {0, 0, 30}, 1.0f);
    engine::Transform* looker = MakeObject("looker");
    looker->SetPosition({0, 5, 0});
    // Constrained to turning about Y: the height difference is ignored.
    Tweens::LookAt(looker, {3, 0, 0}, 1.0f, engine::AxisConstraint::Y);
    engine::Transform* scaled = MakeObject("scaled");
    Tweens::Scale(scaled, 3.0f, 1.0f).SetEase(Ease::Linear);
    engine::Transform* squashed = MakeObject("squashed");
    Tweens::ScaleY(squashed, 0.5f, 1.0f).SetEase(Ease::Linear);
    Step(0.25, 2);
    EXPECT_NEAR(scaled->localScale().x, 2.0f, 1e-5f);
    ExpectNear(squashed->localScale(), {1, 0.75f, 1});
    Step(0.25, 2);
    ExpectSameRotation(child->localRotation(), Quaternion::Euler(0, 0, 30));
    ExpectNear(looker->forward(), {1, 0, 0});
    ExpectNear(scaled->localScale(), {3, 3, 3});
    ExpectNear(squashed->localScale(), {1, 0.5f, 1});
}

// The height above the straight line is 4 * height * p * (1 - p), where p is the fraction done of
// the current hop. With two hops p is 0.5 after a quarter of the time, so that object is 2 above a
// line that has risen to 0.25.
TEST_F(TweenTransform, JumpHopsAboveTheLineAndLandsOnTheEnd) {
    engine::Transform* one = MakeObject("one");
    engine::Transform* two = MakeObject("two");
    Tweens::Jump(one, {4, 0, 0}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    Tweens::Jump(two, {4, 1, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    Step(0.25);
    ExpectNear(one->position(), {1, 1.5f, 0});   // 2 * 4 * 0.25 * 0.75
    ExpectNear(two->position(), {1, 2.25f, 0});  // top of the first hop, above y = 0.25
    Step(0.25);
    ExpectNear(one->position(), {2, 2, 0});
    ExpectNear(two->position(), {2, 0.5f, 0});  // landed between hops
    Step(0.25, 2);
    ExpectNear(one->position(), {4, 0, 0});
    ExpectNear(two->position(), {4, 1, 0});
}

TEST_F(TweenTransform, PathRunsThroughItsWaypointsAtEvenSpeed) {
    engine::Transform* straight = MakeObject("straight");
    Tweens::Path(straight, {{0, 0, 10}}, 1.0f).SetEase(Ease::Linear).SetOrientToPath();
    engine::Transform* bent = MakeObject("bent");
    Tweens::Path(bent, {{5, 0, 0}, {5, 0, 5}}, 1.0f).SetEase(Ease::Linear);
    engine::Transform* flat = MakeObject("flat");
    Tweens::LocalPath(flat, {{0, 3, 0}}, 1.0f, engine::PathMode::Planar2D)
        .SetEase(Ease::Linear)
        .SetOrientToPath();
    // Starts far above the distances in this scene, so the first frame replaces it. The path is
    // roughly 10 units long and takes 100 frames, so a path through the corner has a frame within
    // about 0.05 of it.
    float nearest = 1e9f;
    for (int i = 0; i < 100; ++i) {
        Step(0.01);
        nearest = std::min(nearest, Vector3::Distance(bent->position(), {5, 0, 0}));
        // The fiftieth frame is the middle of the second: z is 5 of 10. The flat path runs
        // straight up, and turning the x axis to point along it takes 90 degrees about z.
        if (i == 49) {
            ExpectNear(straight->position(), {0, 0, 5}, 1e-3f);
            ExpectNear(straight->forward(), {0, 0, 1});
            EXPECT_NEAR(flat->localEulerAngles().z, 90.0f, 1e-2f);
        }
    }
    EXPECT_LT(nearest, 0.1f);
    ExpectNear(straight->position(), {0, 0, 10});
    ExpectNear(bent->position(), {5, 0, 5});
    ExpectNear(flat->localPosition(), {0, 3, 0});
    // Orientation at the very end looks back along the last stretch, so it still faces forward.
    ExpectNear(straight->forward(), {0, 0, 1});
}

// The three paths have no length: no waypoints, waypoints on the object itself, and a speed to
// cover no distance. There is no direction to face, so each has to hold the object in place and
// still finish.
TEST_F(TweenTransform, PathsWithoutLengthHoldStill) {
    engine::Transform* t = MakeObject();
    t->SetPosition({1, 2, 3});
    Tween empty = Tweens::Path(t, {}, 0.5f).SetOrientToPath();
    Tween same = Tweens::Path(t, {{1, 2, 3}, {1, 2, 3}}, 0.5f).SetOrientToPath();
    // Speed based, so 4 is units per second and not a duration; no distance leaves no time to
    // wait.
    Tween bySpeed = Tweens::Path(t, {{1, 2, 3}}, 4.0f).SetSpeedBased();
    Step(0.25, 3);
    ExpectNear(t->position(), {1, 2, 3});
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(same.IsActive());
    EXPECT_FALSE(bySpeed.IsActive());
}

TEST_F(TweenTransform, PunchSwingsAndComesBackToRest) {
    // Two swings: out to the punch, back past rest by `elasticity` of a swing, decaying to rest.
    EXPECT_NEAR(engine::TweenPunch::Swing(0.25f, 2, 1.0f), 0.75f, 1e-6f);
    // The two peaks come at a quarter and three quarters of the time and shrink by 1 - t, giving
    // 0.75 and -0.25. Elasticity scales the swing back, so 0.5 halves it to -0.125.
    EXPECT_NEAR(engine::TweenPunch::Swing(0.75f, 2, 1.0f), -0.25f, 1e-6f);
    EXPECT_NEAR(engine::TweenPunch::Swing(0.75f, 2, 0.5f), -0.125f, 1e-6f);
    EXPECT_NEAR(engine::TweenPunch::Swing(1.0f, 2, 1.0f), 0.0f, 1e-6f);

    engine::Transform* t = MakeObject();
    t->SetLocalPosition({0, 1, 0});
    t->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    // Offsets are added to the rest pose: y is 1 + 2 * 0.75 = 2.5 at the first peak and 1 + 2 *
    // -0.125 = 0.75 at the second. The rotation follows the resting yaw, about the object's own
    // axis, by 10 * 0.75 = 7.5 degrees.
    Tweens::PunchPosition(t, {0, 2, 0}, 1.0f, 2, 0.5f).SetEase(Ease::Linear);
    Tweens::PunchRotation(t, {0, 0, 10}, 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    Tweens::PunchScale(t, {1, 1, 1}, 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    Step(0.25);
    ExpectNear(t->localPosition(), {0, 2.5f, 0});
    ExpectSameRotation(t->localRotation(), Quaternion::Euler(0, 30, 0) * Quaternion::Euler(0, 0, 7.5f));
    ExpectNear(t->localScale(), {1.75f, 1.75f, 1.75f});
    Step(0.25, 2);
    ExpectNear(t->localPosition(), {0, 0.75f, 0});
    Step(0.25);
    ExpectNear(t->localPosition(), {0, 1, 0});
    ExpectSameRotation(t->localRotation(), Quaternion::Euler(0, 30, 0));
    ExpectNear(t->localScale(), {1, 1, 1});
}

TEST_F(TweenTransform, ShakeStaysWithinItsStrengthRepeatsForASeedAndEndsAtRest) {
    auto run = [this](int seed) {
        // The generator is shared, so it is seeded again before each shake is made; otherwise the
        // second run would go on with the numbers after the first.
        engine::Random::InitState(seed);
        engine::Transform* t = MakeObject();
        t->SetLocalPosition({0, 1, 0});
        Tweens::ShakePosition(t, 1.0f, Vector3(0.5f, 0.2f, 0.0f), 10, 90.0f, false, false);
        std::vector<Vector3> path;
        for (int i = 0; i < 20; ++i) {
            Step(0.05);
            path.push_back(t->localPosition());
        }
        return path;
    };
    const std::vector<Vector3> first = run(7);
    float largest = 0.0f;
    for (const Vector3& p : first) {
        EXPECT_LE(std::fabs(p.x), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(p.y - 1.0f), 0.2f + 1e-5f);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
        largest = std::max(largest, std::fabs(p.x));
    }
    // A shake that never moved would pass the bounds above, so some real movement is asked for.
    EXPECT_GT(largest, 0.05f);
    ExpectNear(first.back(), {0, 1, 0});
    const std::vector<Vector3> again = run(7);
    for (size_t i = 0; i < first.size(); ++i)
        ExpectNear(again[i], first[i], 1e-6f);
}

TEST_F(TweenTransform, EndlessRotationShakeKeepsShakingWithNewOffsets) {
    engine::Transform* t = MakeObject();
    Tween shake = Tweens::ShakeRotation(t, 0.25f, Vector3(0, 0, 12), 20, 90.0f, false).SetLoops(-1);
    std::vector<float> midLoop;
    for (int loop = 0; loop < 4; ++loop) {
        // A loop of 0.25 s is five frames: two to sample it while it shakes, three more to reach
        // its end.
        Step(0.05, 2);
        midLoop.push_back(t->localRotation().z);
        Step(0.05, 3);
        ExpectSameRotation(t->localRotation(), Quaternion::identity());  // each loop ends at rest
    }
    EXPECT_TRUE(shake.IsPlaying());
    EXPECT_NE(midLoop[0], midLoop[1]);
    EXPECT_NE(midLoop[1], midLoop[2]);
}

TEST_F(TweenTransform, ValueKindsThroughGettersAndSetters) {
    int money = 0;
    engine::Vector2 anchor;
    engine::Color color = engine::Color::black();
    Quaternion q;
    Tweens::To([&] { return money; }, [&](const int& v) { money = v; }, 100, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return anchor; }, [&](const engine::Vector2& v) { anchor = v; }, engine::Vector2(4, -8),
               1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return color; }, [&](const engine::Color& v) { color = v; },
               engine::Color(1, 0.5f, 0, 0), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return q; }, [&](const Quaternion& v) { q = v; }, Quaternion::Euler(0, 90, 0), 1.0f)
        .SetEase(Ease::Linear);
    float virtualValue = 0.0f;
    // There is no getter, so the start is passed in: 2 + 0.25 * (4 - 2) = 2.5 at the check.
    Tweens::VirtualFloat(2.0f, 4.0f, 1.0f, [&](float v) { virtualValue = v; }).SetEase(Ease::Linear);
    Step(0.25);
    EXPECT_EQ(money, 25);
    EXPECT_NEAR(anchor.x, 1.0f, 1e-6f);
    EXPECT_NEAR(anchor.y, -2.0f, 1e-6f);
    EXPECT_NEAR(color.g, 0.125f, 1e-6f);
    EXPECT_NEAR(color.a, 0.75f, 1e-6f);
    ExpectSameRotation(q, Quaternion::Euler(0, 22.5f, 0));
    EXPECT_NEAR(virtualValue, 2.5f, 1e-6f);
}

}  // namespace
