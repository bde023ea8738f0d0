/*
 * Exercises the component that returns a loose prop to its home once neither place can be seen and
 * the prop is far enough from the camera. The fixture parents the prop to its home and counts
 * onComeback; tests then detach the prop, request the watch with EnableComeBackFlag and run
 * frames. Frame counts carry the timing: 60 frames make one second, and the watch begins one
 * second after the request.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "player/items/AutoComeBackRoot.h"
#include "support/EngineTestSupport.h"

namespace {

// A main camera at the origin looking along +z, a home and a prop that belongs there.
class AutoComeBackRootTest : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        Start();
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        cameraObject->AddComponent<engine::Camera>();
        home = engine::GameObject::Create("Stand")->transform();
        prop = engine::GameObject::Create("Rake")->transform();
        prop->SetParent(home, false);
        comeBack = prop->gameObject()->AddComponent<AutoComeBackRoot>();
        comeBack->AssignRoot(home);
        comeBack->onComeback.AddListener([this] { ++comebacks; });
        Frames(1);
    }

    // Takes the prop off its home, leaves it at `where` and lets the watch run for a while.
    void LeaveAt(const engine::Vector3& where) {
        prop->SetParent(nullptr, true);
        // The 45 degree turn lets AtHome notice a return that restores the position but forgets
        // the rotation.
        prop->SetPositionAndRotation(where, engine::Quaternion::Euler(0.0f, 45.0f, 0.0f));
        comeBack->EnableComeBackFlag();
        // Sixty frames cover the one second delay and the other ten give the watch time to act.
        Frames(70);
    }

    bool AtHome() const {
        // Being home needs the right parent and a cleared local pose. Rotation is compared through
        // the dot product, which is near 1 for equal rotations, to allow for rounding.
        return prop->parent() == home && prop->localPosition() == engine::Vector3::zero() &&
               engine::Quaternion::Dot(prop->localRotation(), engine::Quaternion::identity()) > 0.99999f;
    }

    engine::Transform* home = nullptr;
    engine::Transform* prop = nullptr;
    AutoComeBackRoot* comeBack = nullptr;
    int comebacks = 0;
};

TEST_F(AutoComeBackRootTest, PropReturnsOnlyWhenNeitherItNorItsHomeIsSeenAndItIsFarEnough) {
    struct Case {
        const char* what;
        engine::Vector3 home;
        engine::Vector3 prop;
        bool returns;
    };
    // Distance is measured from the camera at the origin and on the ground plane only: (3, 0, -3)
    // is about 4.2 m away, and (0, -40, -4) counts as 4 m despite its depth. Both props stay,
    // though they are far from home.
    const std::vector<Case> cases = {
        {"both behind, far", {0, 0, -20}, {0, 0, -10}, true},
        {"home in view, prop behind and far", {0, 0, 6}, {0, 0, -10}, false},
        {"prop in view and far", {0, 0, -20}, {0, 0, 30}, false},
        {"behind, within 5 m", {0, 0, -20}, {3, 0, -3}, false},
        {"behind, within 5 m but far below", {0, 0, -20}, {0, -40, -4}, false},
        {"behind, just past 5 m", {0, 0, -20}, {0, 0, -5.1f}, true},
        {"beside the camera, outside the view", {-30, 0, 0}, {20, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        home->SetPosition(c.home);
        comebacks = 0;
        LeaveAt(c.prop);
        EXPECT_EQ(AtHome(), c.returns);
        EXPECT_EQ(comebacks, c.returns ? 1 : 0);
        // A return always ends the watch; otherwise it keeps going.
        EXPECT_EQ(comeBack->IsWatching(), !c.returns);
        // Brings a prop that stayed out back home before the next case. An event raised here does
        // not count, since the counter is zeroed at the top of the loop.
        comeBack->ComeBackRoot();
    }
}

TEST_F(AutoComeBackRootTest, WatchingStartsOneRealSecondAfterItIsAskedForEvenWhenPaused) {
    home->SetPosition({0, 0, -20});
    prop->SetParent(nullptr, true);
    prop->SetPosition({0, 0, -10});
    // With the time scale at zero, scaled time stands still, so the delay must run on real time to
    // end at all.
    engine::Time::SetTimeScale(0.0f);
    comeBack->EnableComeBackFlag();
    // 59 frames are just short of one second; two more pass it and the prop goes home.
    Frames(59);
    EXPECT_FALSE(comeBack->IsWatching());
    EXPECT_EQ(prop->parent(), nullptr);
    Frames(2);
    EXPECT_TRUE(AtHome());
    // The time scale is global engine state, so it is restored for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(AutoComeBackRootTest, DisablingWithinTheFirstSecondCancelsThePendingStart) {
    home->SetPosition({0, 0, -20});
    prop->SetParent(nullptr, true);
    prop->SetPosition({0, 0, -10});
    comeBack->EnableComeBackFlag();
    // Half of the delay. Home and prop are both out of view and far enough, so a start left
    // pending would bring the prop back during the 120 frames that follow.
    Frames(30);
    comeBack->DisableComeBackFlag();
    Frames(120);
    EXPECT_FALSE(comeBack->IsWatching());
    EXPECT_EQ(prop->parent(), nullptr);
    EXPECT_EQ(comebacks, 0);
}

TEST_F(AutoComeBackRootTest, TransitionRaisesTheReturnAtOnceAndArrivesAfterItsTime) {
    LeaveAt({0, 0, 30});  // in view: no return of its own
    const engine::Vector3 left = prop->position();
    comeBack->ComeBackRootWithTransition(0.5f);
    // The event marks the start of the trip, not the arrival, and listeners must not expect the
    // prop to be home yet.
    EXPECT_EQ(comebacks, 1);
    EXPECT_FALSE(comeBack->IsWatching());
    EXPECT_EQ(prop->parent(), home);
    // Re-parented where it lay: it starts the trip from there.
    EXPECT_EQ(prop->position(), left);
    // The trip of 0.5 s takes 30 frames; this stops halfway.
    Frames(15);
    EXPECT_FALSE(AtHome());
    Frames(15);
    EXPECT_TRUE(AtHome());
}

TEST_F(AutoComeBackRootTest, DelayedShowHidesTheReturnedPropForFiveSecondsAndWhileItIsSeen) {
    home->SetPosition({0, 0, 6});
    LeaveAt({0, 0, 30});
    comeBack->ComeBackRootWithDelayShow();
    EXPECT_TRUE(AtHome());
    EXPECT_EQ(comebacks, 1);
    EXPECT_FALSE(prop->gameObject()->activeSelf());
    // About 5.3 s, so the five seconds are over and only the visible home still keeps the prop
    // hidden. The wait must go on although the prop's own object is inactive.
    Frames(320);
    EXPECT_FALSE(prop->gameObject()->activeSelf());
    home->SetPosition({0, 0, -6});
    Frames(1);
    EXPECT_TRUE(prop->gameObject()->activeSelf());
}

TEST_F(AutoComeBackRootTest, HomeSetInTheSceneIsTakenAtCreationOnlyWhenAskedFor) {
    for (bool assign : {true, false}) {
        SCOPED_TRACE(assign ? "assigned" : "not assigned");
        engine::GameObject* other = engine::GameObject::Create("Bucket");
        // Inactive while its fields are filled in, so that the component wakes with them already
        // set.
        other->SetActive(false);
        auto* bucket = other->AddComponent<AutoComeBackRoot>();
        bucket->assignRootInEditor = assign;
        bucket->root = home;
        other->SetActive(true);
        EXPECT_EQ(bucket->Context(), other->transform());
        // Root() gives the scene value in both cases; only the assigned one is used by
        // ComeBackRoot, which otherwise logs "no root" and leaves the prop where it is.
        EXPECT_EQ(bucket->Root(), home);
        testing_support::LogCapture log;
        bucket->ComeBackRoot();
        EXPECT_EQ(other->transform()->parent() == home, assign);
        EXPECT_EQ(log.Contains("no root"), !assign);
    }
}

}  // namespace
