/*
 * Covers the geometry, date, coroutine and UI helpers. The geometry and date tests are plain calls
 * with fixed inputs, while the coroutine and UI tests need a running engine, which their fixtures
 * start. Those advance time by hand with Frames, so waits and tweens progress only as far as a
 * test lets them. Some helpers also keep state beyond a single call, such as the cached waits and
 * the tween defaults, and a test that changes such a default has to put it back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/async/Tweens.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/utils/Utils.h"
#include "framework/utils/VectorHelper.h"
#include "framework/utils/Yielders.h"
#include "support/EngineTestSupport.h"

using engine::DateTime;
using engine::DayOfWeek;
using engine::TimeSpan;
using engine::Vector2;
using engine::Vector3;

namespace {

TEST(UtilsGeometry, RoundsPlacesHalfToEven) {
    // Ties go to the even neighbour: 2.5 becomes 2, and 1.25 at one place becomes 1.2.
    EXPECT_EQ(Utils::Round(Vector2(0.125f, 2.5f), 0), Vector2(0.0f, 2.0f));
    EXPECT_EQ(Utils::Round(Vector3(1.25f, -1.35f, 3.5f), 1), Vector3(1.2f, -1.4f, 3.5f));
    // A negative number of places acts like 0, so 3.5 and 4.5 both become 4.
    EXPECT_EQ(Utils::Round(Vector3(3.5f, 4.5f, 0.4f), -2), Vector3(4.0f, 4.0f, 0.0f));
}

TEST(UtilsGeometry, SmallVectorHelpers) {
    std::vector<Vector3> points = {{1, 2, 3}, {-1, 4, 5}};
    // Changes the list in place, multiplying x by the first factor and y by the second; z is left
    // alone.
    Utils::FlipVector3(points, -1.0f, 2.0f);
    EXPECT_EQ(points, (std::vector<Vector3>{{-1, 4, 3}, {1, 8, 5}}));
    EXPECT_EQ(Utils::ScaleVector({1, 2, 3}, 2, 3, 4), Vector3(2, 6, 12));
    EXPECT_EQ(Utils::GetPositionXZ({1, 2, 3}, 9), Vector3(1, 9, 3));
    EXPECT_EQ(Utils::Vector3To2({1, 2, 3}), Vector2(1, 2));
    EXPECT_TRUE(VectorHelper::IsLeft({0, 0, 1}, {-1, 0, 0}));
    EXPECT_FALSE(VectorHelper::IsLeft({0, 0, 1}, {1, 0, 0}));
    // A positive angle turns +Z towards +X. The check needs a tolerance because the cosine of 90
    // degrees is not exactly zero in floating point.
    const Vector3 turned = VectorHelper::RotateVector({0, 0, 1}, 90.0f);
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-5f);
}

TEST(UtilsGeometry, SegmentsAndPolygons) {
    struct Case {
        Vector2 p1, q1, p2, q2;
        bool expected;
    };
    const std::vector<Case> segments = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true},   // crossing
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}, false},  // collinear apart
        {{0, 0}, {2, 2}, {1, 1}, {3, 3}, true},   // collinear overlapping
        {{0, 0}, {1, 0}, {1, 0}, {1, 1}, true},   // touching at an end
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false},  // parallel
    };
    for (const Case& c : segments) {
        EXPECT_EQ(VectorHelper::DoIntersect(c.p1, c.q1, c.p2, c.q2), c.expected);
        // The two segments are passed in swapped order, so the answer must not depend on which one
        // comes first.
        EXPECT_EQ(VectorHelper::CheckIntersect(c.p2, c.q2, c.p1, c.q1), c.expected);
    }
    // The result is 0 for points on one line, 1 for a clockwise turn and 2 for a counterclockwise
    // one.
    EXPECT_EQ(VectorHelper::Orientation({0, 0}, {1, 1}, {2, 2}), 0);
    EXPECT_EQ(VectorHelper::Orientation({0, 0}, {0, 1}, {1, 1}), 1);
    EXPECT_EQ(VectorHelper::Orientation({0, 0}, {1, 0}, {1, 1}), 2);

    const std::vector<Vector2> square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    // The vertex (2, 1) cuts a V into the top edge. Point (2, 3) lies in that gap, while (3, 1.5)
    // is below the edge, which passes x = 3 at y = 2.5.
    const std::vector<Vector2> notch = {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}};
    EXPECT_TRUE(VectorHelper::IsPointInPolygon({2, 2}, square));
    EXPECT_FALSE(VectorHelper::IsPointInPolygon({5, 2}, square));
    EXPECT_FALSE(VectorHelper::IsPointInPolygon({2, 3}, notch));
    EXPECT_TRUE(VectorHelper::IsPointInPolygon({3, 1.5f}, notch));
    // Two points enclose no area, so even a point on the line between them is outside.
    EXPECT_FALSE(VectorHelper::IsPointInPolygon({1, 1}, std::vector<Vector2>{{0, 0}, {2, 2}}));
}

TEST(UtilsGeometry, LinearCurveTangentsAreTheSegmentSlopes) {
    // The key starts with tangents 3 and -2 to show that they are cleared when there is no
    // neighbour to take a slope from.
    engine::AnimationCurve single({engine::Keyframe(1.0f, 5.0f, 3.0f, -2.0f)});
    Utils::SetCurveLinear(single);
    EXPECT_EQ(single[0].inTangent, 0.0f);
    EXPECT_EQ(single[0].outTangent, 0.0f);

    // The slopes are (4 - 0) / (2 - 0) = 2 and (1 - 4) / (3 - 2) = -3. The middle key takes one on
    // either side, and the outer sides of the end keys get 0.
    engine::AnimationCurve curve({engine::Keyframe(0, 0), engine::Keyframe(2, 4), engine::Keyframe(3, 1)});
    Utils::SetCurveLinear(curve);
    EXPECT_EQ(curve[0].inTangent, 0.0f);
    EXPECT_EQ(curve[0].outTangent, 2.0f);
    EXPECT_EQ(curve[1].inTangent, 2.0f);
    EXPECT_EQ(curve[1].outTangent, -3.0f);
    EXPECT_EQ(curve[2].inTangent, -3.0f);
    EXPECT_EQ(curve[2].outTangent, 0.0f);
    EXPECT_NEAR(curve.Evaluate(1.0f), 2.0f, 1e-5f);
}

TEST(UtilsDates, WeekdayStepsAndWeekIds) {
    const DateTime wednesdayNoon(2024, 5, 15, 12, 0, 0, engine::DateTimeKind::Utc);
    ASSERT_EQ(wednesdayNoon.DayOfWeek(), DayOfWeek::Wednesday);
    const TimeSpan nine(9, 0, 0);
    const TimeSpan fifteen(15, 30, 0);
    // On the same weekday the time of day decides: 15:30 is still ahead of noon, so today counts,
    // while 9:00 has passed and moves the result a week on.
    EXPECT_EQ(Utils::GetNextDay(wednesdayNoon, DayOfWeek::Wednesday, fifteen),
              DateTime(2024, 5, 15, 15, 30, 0));
    EXPECT_EQ(Utils::GetNextDay(wednesdayNoon, DayOfWeek::Wednesday, nine), DateTime(2024, 5, 22, 9, 0, 0));
    EXPECT_EQ(Utils::GetNextDay(wednesdayNoon, DayOfWeek::Monday, nine), DateTime(2024, 5, 20, 9, 0, 0));
    EXPECT_EQ(Utils::GetNextDay(wednesdayNoon, DayOfWeek::Monday, nine).Kind(), engine::DateTimeKind::Utc);
    // The backward search mirrors this: 9:00 today has already passed and counts, while 15:30 has
    // not and goes back a week.
    EXPECT_EQ(Utils::GetPrevDay(wednesdayNoon, DayOfWeek::Wednesday, nine), DateTime(2024, 5, 15, 9, 0, 0));
    EXPECT_EQ(Utils::GetPrevDay(wednesdayNoon, DayOfWeek::Wednesday, fifteen),
              DateTime(2024, 5, 8, 15, 30, 0));
    EXPECT_EQ(Utils::GetPrevDay(wednesdayNoon, DayOfWeek::Friday, nine), DateTime(2024, 5, 10, 9, 0, 0));
    // Gives the named weekday of the same week at midnight, dropping the noon time.
    EXPECT_EQ(Utils::GetDateTimeOfDayWeek(wednesdayNoon, DayOfWeek::Monday), DateTime(2024, 5, 13));
    EXPECT_EQ(Utils::GetDateTimeOfDayWeek(wednesdayNoon, DayOfWeek::Wednesday), DateTime(2024, 5, 15));
    EXPECT_EQ(Utils::GetWeekTimeID(wednesdayNoon), "20_2024");
    // The week number and the year come from different counts: 1 January 2021 still falls in week
    // 53, but the id carries the date's own year.
    EXPECT_EQ(Utils::GetWeekTimeID(DateTime(2021, 1, 1)), "53_2021");
    EXPECT_EQ(Utils::GetStartDateTime(DateTime(2024, 5, 15), 10), DateTime(2024, 5, 5));
    // Ten days before 5 January of year 1 would fall below the smallest date, so the result stops
    // at MinValue.
    const DateTime floor = Utils::GetStartDateTime(DateTime(1, 1, 5), 10);
    EXPECT_EQ(floor, DateTime::MinValue());
    EXPECT_EQ(floor.Kind(), engine::DateTimeKind::Utc);
    EXPECT_EQ(Utils::GetDaysFromStart(DateTime::UtcNow().AddDays(5)), 0);
    // Only full elapsed days count. The spare half day keeps the result at 3 even though the clock
    // moves on between the two readings.
    EXPECT_EQ(Utils::GetDaysFromStart(DateTime::UtcNow().AddDays(-3.5)), 3);
}

class Waiter : public engine::MonoBehaviour {
public:
    int steps = 0;
    // Never ends by itself; steps counts how many waits have completed. The same cached wait is
    // awaited on each turn, so it has to be reusable.
    engine::Routine Tick() {
        while (true) {
            co_await Yielders::Get(0.1f);
            ++steps;
        }
    }
};

class UtilsRoutines : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override { Start(); }
};

TEST_F(UtilsRoutines, CachedWaitsAreSharedByRoundedLength) {
    // Lengths are rounded to two decimals before the lookup, so 0.501 shares the 0.5 entry. Ties
    // go to even here too: 0.125 becomes 0.12.
    EXPECT_EQ(&Yielders::Get(0.5f), &Yielders::Get(0.501f));
    EXPECT_EQ(&Yielders::Get(0.125f), &Yielders::Get(0.12f));
    EXPECT_NE(&Yielders::Get(0.5f), &Yielders::Get(0.51f));
    EXPECT_FLOAT_EQ(Yielders::Get(0.256f).seconds, 0.26f);
    EXPECT_EQ(&Yielders::EndOffFrame(), &Yielders::EndOffFrame());

    auto* waiter = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->Tick());
    Frames(1, 0.0);
    // 31 frames of 0.01 make 0.31 seconds, enough for three waits of 0.1; the extra frame absorbs
    // rounding in the sums.
    Frames(31, 0.01);
    EXPECT_EQ(waiter->steps, 3);
}

TEST_F(UtilsRoutines, WaitForNeedsAnUnbrokenRunLongerThanTheDelay) {
    auto* host = engine::GameObject::Create("host")->AddComponent<engine::MonoBehaviour>();
    bool condition = true;
    bool done = false;
    // The lambda is kept in a named variable because its coroutine reads the captures through the
    // lambda object, which must live as long as the coroutine runs.
    auto runner = [&]() -> engine::Routine {
        co_await Utils::WaitFor([&] { return condition; }, 0.1f);
        done = true;
    };
    host->StartCoroutine(runner());
    Frames(1, 0.0);
    Frames(5, 0.02);
    // One false frame breaks the run and restarts the count. Without that, the ten true frames
    // would add up to 0.2 seconds and finish the wait.
    condition = false;
    Frames(1, 0.02);
    condition = true;
    Frames(5, 0.02);
    // Five frames of 0.02 only reach the delay of 0.1, and the wait has to exceed it.
    EXPECT_FALSE(done);
    Frames(2, 0.02);
    EXPECT_TRUE(done);

    bool atOnce = false;
    auto negative = [&]() -> engine::Routine {
        co_await Utils::WaitFor([] { return false; }, -1.0f);
        atOnce = true;
    };
    host->StartCoroutine(negative());
    // No frame has run since the start, so a negative delay finishes inside StartCoroutine,
    // whatever the condition says.
    EXPECT_TRUE(atOnce);
}

class UtilsInterface : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        Start();
        canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
    }
    // Makes a child of the canvas with the given size delta; SetUp must have created the canvas
    // first.
    engine::RectTransform* Rect(const std::string& name, Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(canvasObject->transform(), false);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        return rect;
    }
    engine::GameObject* canvasObject = nullptr;
};

TEST_F(UtilsInterface, SnapToRowMovesOnlyWhenTheContentIsTallerThanTheView) {
    engine::RectTransform* content = Rect("Content", {100, 300});
    // A view of 400 is taller than the content's 300, so there is nothing to scroll. The 30 frames
    // give a wrong move time to show.
    Utils::SnapToItemAtIndex(*content, 5, 40, 10, 5, 400, 0.2f, 0.0f, false);
    Frames(30);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));

    // Row 3: (40 + 5) * 3 + 10 - 5 = 140, within the 300 - 100 the content can move.
    Utils::SnapToItemAtIndex(*content, 3, 40, 10, 5, 100, 0.2f, 0.0f, true);
    Frames(2);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 140.0f);
    // Row 9 would need 45 * 9 + 10 - 5 = 410, which is limited to the 200 the content can move.
    Utils::SnapToItemAtIndex(*content, 9, 40, 10, 5, 100, 0.2f, 0.0f, true);
    Frames(2);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200.0f);
}

TEST_F(UtilsInterface, EdgeOffsetsAndCountingTexts) {
    engine::RectTransform* rect = Rect("Banner", {100, 100});
    // The four setters touch one component each and must leave the others as they were. Top and
    // right are insets, so they are stored negated in offsetMax.
    Utils::SetBottom(*rect, 12);
    Utils::SetTop(*rect, 8);
    Utils::SetLeft(*rect, 3);
    Utils::SetRight(*rect, 4);
    EXPECT_EQ(rect->offsetMin(), Vector2(3, 12));
    EXPECT_EQ(rect->offsetMax(), Vector2(-4, -8));

    auto* text = engine::GameObject::Create("Coins")->AddComponent<engine::Text>();
    // The end value does not fit in 32 bits, so the count has to run in 64.
    engine::Tween tween =
        Utils::ChangeText(*text, std::int64_t{0}, std::int64_t{3000000000}, 0.5f, "{0:n0} coins");
    // ChangeText leaves this global default switched on, which is why the test resets it at the
    // end.
    EXPECT_TRUE(engine::Tweens::defaultIgnoreTimeScale());
    Frames(40);
    EXPECT_EQ(text->text, "3,000,000,000 coins");
    Utils::ChangeText(*text, 10, 0, 0.2f);
    Frames(20);
    EXPECT_EQ(text->text, "0");
    engine::Tween running = Utils::ChangeText(*text, 0.0f, 1.5f, 1.0f, "{0}x");
    Frames(2);
    Utils::KillTween(running);
    EXPECT_FALSE(running.IsActive());
    // Killing a tween that is already dead must be accepted.
    Utils::KillTween(running);
    engine::Tweens::SetDefaultIgnoreTimeScale(false);
}

}  // namespace
