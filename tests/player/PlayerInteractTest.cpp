/*
 * Drives a player's interaction component through simulated frames and checks what it focuses,
 * views, uses, carries, throws and drops. A test places props or items, spawns the player and
 * advances time, so that scans, clips and cooldowns can run before anything is read. Results come
 * from the shared interaction state, from counters on the props and from updateCount and
 * viewCount. Tests built on a table rebuild the scene for each row before placing anything in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "framework/events/EventGlobalManager.h"
#include "player/PlayerInteractFixture.h"
#include "player/items/InteractableCollider.h"

namespace {

// Maps both a null item and an item without a context object to "none", so expectations compare
// plain strings and a failure prints a readable name.
std::string NameOf(IGameObject* thing) {
    return thing && thing->Context() ? thing->Context()->name() : "none";
}

class PlayerInteractTest : public PlayerInteractFixture {
protected:
    // A fresh scene for the next case of a table.
    void Reset() {
        // The scene from the framework's own SetUp call already exists when a test body starts, so
        // it is torn down first. The counts are cleared between the two steps, which keeps events
        // raised during teardown out of the next row. Fetch props and items again after this call.
        TearDown();
        updateCount = viewCount = 0;
        SetUp();
    }
    std::string Focus() const { return NameOf(shared.FocusingItem()); }
    std::string Viewed() const { return NameOf(shared.ViewingItem()); }
    void CountControlActions() {
        // The listener is registered under the counter's own address. Keeping the shared pointer
        // in _counters holds that address for the rest of the test, so a second call gets a
        // different key and starts again from zero.
        auto counter = std::make_shared<int>(0);
        interact->onControlAction.AddListener(counter.get(), [counter] { ++*counter; });
        _counters.push_back(counter);
    }
    // Reads the newest counter only, and gives 0 if counting was never started.
    int ControlActions() const { return _counters.empty() ? 0 : *_counters.back(); }
    // Each touch event gets a frame of its own, so press, move and release are seen one after
    // another. Equal points send no move at all, which makes a still tap two frames long and a
    // sliding one three.
    void TouchTap(engine::Vector2 down, engine::Vector2 up) {
        Input().TouchDown(0, down);
        Frames(1);
        if (!(up == down)) {
            Input().TouchMove(0, up);
            Frames(1);
        }
        Input().TouchUp(0);
        Frames(1);
    }
    engine::Vector2 Centre() const {
        // The cast comes before the division, so an odd width such as 375 gives 187.5 and not 187.
        return {static_cast<float>(engine::Screen::width()) / 2,
                static_cast<float>(engine::Screen::height()) / 2};
    }

    std::vector<std::shared_ptr<int>> _counters;
};

// Focus and view are checked as a pair because they can differ: a prop that refuses is still
// viewed but leaves the focus empty.
TEST_F(PlayerInteractTest, FocusGoesToTheUsableInteractableTheViewHits) {
    struct Case {
        const char* name;
        // Runs after Reset and before Spawn, so a row can also adjust the interaction component
        // before the first scan.
        std::function<void(PlayerInteractTest&)> place;
        const char* focus;
        const char* viewed;
    };
    const std::vector<Case> cases = {
        {"the nearer of two on the line",
         [](PlayerInteractTest& t) {
             t.MakeProp("Far", {0, kEye, 2.5f});
             t.MakeProp("Near", {0, kEye, 1.5f});
         },
         "Near", "Near"},
        {"out of reach",
         [](PlayerInteractTest& t) {
             t.MakeProp("Far", {0, kEye, 3.5f});
         },
         "none", "none"},
        {"out of reach until the range grows",
         [](PlayerInteractTest& t) {
             t.MakeProp("Far", {0, kEye, 3.5f});
             // The plain reach covers a prop at 2.5 but not one at 3.5, as the neighbouring rows
             // show; the factor 1.5 is enough to bring the latter in.
             t.interact->SetInteractRangeMultiplier(1.5f);
         },
         "Far", "Far"},
        {"beside the line, inside the cast radius",
         [](PlayerInteractTest& t) {
             // At 0.2 to the side and only 0.1 in size, the prop does not touch the central line,
             // so only the wider sphere cast can find it. The next row moves the same prop out to
             // 0.5, which bounds the radius from the other side.
             t.MakeProp("Beside", {0.2f, kEye, 2.0f}, 0.1f);
         },
         "Beside", "Beside"},
        {"beside the line, outside the cast radius",
         [](PlayerInteractTest& t) {
             t.MakeProp("Aside", {0.5f, kEye, 2.0f}, 0.1f);
         },
         "none", "none"},
        {"the ray's hit wins over a nearer one of the sphere",
         [](PlayerInteractTest& t) {
             // This prop is closer, 1.0 against 2.5, so choosing by distance alone would return
             // it. The row fails if the sphere's result is ever preferred while the thin ray has a
             // hit.
             t.MakeProp("Beside", {0.2f, kEye, 1.0f}, 0.1f);
             t.MakeProp("Ahead", {0, kEye, 2.5f});
         },
         "Ahead", "Ahead"},
        {"another layer is seen through",
         [](PlayerInteractTest& t) {
             // The layer changes after the prop is complete, so the layer alone keeps it from
             // being found. It must not block the prop behind it either.
             t.MakeProp("Wall", {0, kEye, 1.0f})->gameObject()->SetLayer(Layer::Default());
             t.MakeProp("Behind", {0, kEye, 2.5f});
         },
         "Behind", "Behind"},
        {"a refusing one is viewed, not focused",
         [](PlayerInteractTest& t) {
             t.MakeProp("Full Ride", {0, kEye, 2.0f})->canInteract = false;
         },
         "none", "Full Ride"},
        {"a collider proxy stands for its interactable",
         [](PlayerInteractTest& t) {
             // The owner stands off the line with its own box disabled, so the view can only meet
             // the seat's collider. Focus has to get from there to the bench through
             // parentInteractable.
             CountingInteractable* owner = t.MakeProp("Bench", {5, 0, 5});
             owner->GetComponent<engine::BoxCollider>()->SetEnabled(false);
             engine::GameObject* seat = engine::GameObject::Create("Seat");
             seat->SetLayer(Layer::Interactable());
             seat->transform()->SetPosition({0, kEye, 2.0f});
             seat->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
             seat->AddComponent<InteractableCollider>()->parentInteractable = owner;
         },
         "Bench", "Bench"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.place(*this);
        // Scans run on an interval with a random start, so one frame might pass without any. Six
        // frames give the first scan time to happen.
        Spawn(6);
        EXPECT_EQ(Focus(), c.focus);
        EXPECT_EQ(Viewed(), c.viewed);
        // Rows that expect "none" have no focused item whose highlight could be compared.
        if (shared.FocusingItem()) {
            EXPECT_EQ(shared.HighlightType(), HighlightInteract::Default);
        }
    }
}

// Scans are counted through the prop: each one that hits it asks whether it can be used and raises
// asked.
TEST_F(PlayerInteractTest, ScansRunOnTheirIntervalAfterARandomFirstPhase) {
    CountingInteractable* prop = MakeProp("Post", {0, kEye, 2.0f});
    interact->focusScanInterval = 0.1f;
    Spawn(1);
    const int first = prop->asked;
    Seconds(1.0);
    // One second at a 0.1 s interval is about ten scans. The bounds leave room for the phase and
    // for intervals stretched to whole frames: at seven frames of 1/60 s each, sixty frames hold
    // only eight.
    EXPECT_GE(prop->asked - first, 8);
    EXPECT_LE(prop->asked - first, 11);

    interact->focusScanInterval = 0.0f;
    const int before = prop->asked;
    Frames(30);
    EXPECT_EQ(prop->asked - before, 30) << "no interval scans every frame";

    // The first scan of a one-second interval lands on a frame chosen by the engine's random source.
    auto firstScanFrame = [this](int seed) {
        // This rebuilds the scene, so the prop from the first half of the test must not be used
        // from here on.
        Reset();
        CountingInteractable* post = MakeProp("Post", {0, kEye, 2.0f});
        interact->focusScanInterval = 1.0f;
        // Interval and seed are both in place before the player is activated, because the first
        // phase depends on them.
        engine::Random::InitState(seed);
        root->SetActive(true);
        int frame = 0;
        // The limit of 120 frames ends the loop when no scan comes. The returned 120 then fails
        // the check against 61.
        while (post->asked == 0 && frame < 120) {
            Frames(1);
            ++frame;
        }
        return frame;
    };
    std::vector<int> frames;
    for (int seed : {1, 2, 3, 4, 5}) {
        frames.push_back(firstScanFrame(seed));
        // An interval of one second is 60 frames, plus one frame of slack.
        EXPECT_LE(frames.back(), 61);
    }
    // Some seeds may share a frame by chance, so the test fails only when all five results equal
    // the first.
    EXPECT_NE(std::count(frames.begin(), frames.end(), frames.front()), 5)
        << "every seed scanned on one frame";
    // Index 2 holds the earlier result for seed 3.
    EXPECT_EQ(firstScanFrame(3), frames[2]) << "a seeded run repeats";
}

// updateCount rises for a change of view and for a change of focus, viewCount for the view alone.
// The pair goes from 2 and 1 after spawning to 3 and 1 when the prop refuses, then to 4 and 2 when
// it disappears.
TEST_F(PlayerInteractTest, FocusAndViewEventsFireOnlyWhenTheyChange) {
    CountingInteractable* prop = MakeProp("Post", {0, kEye, 2.0f});
    Spawn(6);
    ASSERT_EQ(Focus(), "Post");
    EXPECT_EQ(updateCount, 2) << "one for the view, one for the focus";
    EXPECT_EQ(viewCount, 1);
    EXPECT_TRUE(prop->highlight->highlighted());
    EXPECT_FLOAT_EQ(prop->highlight->strength, profile.strength) << "the focus look is loaded";

    Seconds(1.0);
    EXPECT_EQ(updateCount, 2) << "rescanning the same focus raises nothing";
    EXPECT_EQ(viewCount, 1);

    // Sets a type other than the default, so that the check below proves that losing focus resets
    // it.
    shared.SetInteractType(InteractType::Sit);
    prop->canInteract = false;
    Frames(6);
    EXPECT_EQ(Focus(), "none");
    EXPECT_EQ(Viewed(), "Post");
    EXPECT_EQ(shared.GetInteractType(), InteractType::Default);
    EXPECT_FALSE(prop->highlight->highlighted());
    EXPECT_EQ(updateCount, 3);
    EXPECT_EQ(viewCount, 1);

    // The focus was already lost when the prop refused, so its disappearance changes only the view
    // and adds one update, not two.
    prop->gameObject()->SetActive(false);
    Frames(6);
    EXPECT_EQ(Viewed(), "none");
    EXPECT_EQ(updateCount, 4);
    EXPECT_EQ(viewCount, 2);
    Seconds(0.5);
    EXPECT_EQ(updateCount, 4) << "nothing in view stays quiet";
}

// Picking up has two stages: the press fills the carrying slot at once, while the item joins the
// hand only when the clip raises its pick event.
TEST_F(PlayerInteractTest, InteractTakesTheItemWhichReachesTheHandAtThePickEvent) {
    BasePickableItem* ball = MakeItem("Ball", {0, kEye, 1.5f});
    int picked = 0;
    ball->PickedEvent().AddListener(&picked, [&picked] { ++picked; });
    Spawn(1);
    Seconds(BasePickableItem::RepickDelay + 0.1);  // a fresh item waits as a just-released one does
    ASSERT_EQ(Focus(), "Ball");
    CountControlActions();
    Tap("Interact");
    EXPECT_EQ(shared.CarryingItem(), ball);
    EXPECT_FALSE(ball->IsInHand()) << "the hand closes on it at the clip's moment";
    EXPECT_EQ(ControlActions(), 1);
    EXPECT_TRUE(_quiet->Contains("analytics: select content interact Ball"));
    // Long enough for the clip to pass its pick event, after which the item hangs on the loose
    // hold and has announced the pick once.
    Seconds(0.6);
    EXPECT_TRUE(ball->IsInHand());
    EXPECT_EQ(ball->transform()->parent(), looseHold);
    EXPECT_EQ(picked, 1);
    EXPECT_FALSE(interact->IsNotCarryingItem());
}

// Every throw empties the carrying slot immediately. What differs is when the item leaves the
// hand: at a moment in the clip for an animated one-handed throw, otherwise within the call or
// press itself.
TEST_F(PlayerInteractTest, ThrowReleasesAtTheClipsMomentOnlyForOneHandedItemsWithAnimation) {
    struct Case {
        const char* name;
        CarryType carry;
        bool byInput;  // the input asks for the animation; the call below does not
        bool atOnce;
    };
    for (const Case& c : {Case{"loose, animated", CarryType::RightHandLoose, true, false},
                          Case{"tight, animated", CarryType::RightHandTight, true, false},
                          Case{"two hands", CarryType::TwoHand, true, true},
                          Case{"loose, without animation", CarryType::RightHandLoose, false, true}}) {
        SCOPED_TRACE(c.name);
        Reset();
        BasePickableItem* ball = MakeItem("Ball", {3, kEye, 3}, c.carry);
        Spawn(2);
        // An instant hold brings no pick clip into play, so the throw's clip is the only timing
        // the row depends on.
        interact->ForceHoldItem(ball, true);
        ASSERT_TRUE(ball->IsInHand());
        if (c.byInput)
            Tap("Throw");
        else
            interact->TryThrowItem(false);
        EXPECT_EQ(shared.CarryingItem(), nullptr) << "the slot empties at once";
        EXPECT_EQ(ball->IsInHand(), !c.atOnce);
        EXPECT_EQ(shared.IsThrowingItem(), !c.atOnce);
        // An empty slot does not mean free hands. While a throw is pending, CarryingItem is
        // already null, but the component still reports that it cannot take an item.
        EXPECT_EQ(interact->IsNotCarryingItem(), c.atOnce) << "no new item while one is leaving the hand";
        // Half a second outlasts the clip, so from here on all rows must agree: no parent, real
        // speed, and an item that can hit.
        Seconds(0.5);
        EXPECT_FALSE(ball->IsInHand());
        EXPECT_FALSE(shared.IsThrowingItem());
        EXPECT_EQ(ball->transform()->parent(), nullptr);
        EXPECT_GT(ball->physicAgent->VelocityMagnitude(), 5.0f);
        EXPECT_TRUE(ball->canHit);
    }
}

// The shared state outlives the player object, so a throw cut off by its removal has to be undone
// as the player goes, since the clip will not reach its release.
TEST_F(PlayerInteractTest, APlayerRemovedMidThrowLeavesTheSharedHandsFree) {
    BasePickableItem* ball = MakeItem("Ball", {3, kEye, 3});
    Spawn(2);
    interact->ForceHoldItem(ball, true);
    Tap("Throw");
    ASSERT_TRUE(shared.IsThrowingItem());
    engine::Object::Destroy(root);
    Frames(2);
    EXPECT_FALSE(shared.IsThrowingItem()) << "a new player could never take an item again";
    EXPECT_TRUE(shared.IsNotCarryingItem());
}

// The press counts as a control action and redraws the HUD exactly once even though there is
// nothing to throw.
TEST_F(PlayerInteractTest, ThrowWithEmptyHandsStillReleasesAndRedraws) {
    Spawn(2);
    CountControlActions();
    const int before = updateCount;
    Tap("Throw");
    EXPECT_EQ(updateCount, before + 1);
    EXPECT_EQ(ControlActions(), 1);
    EXPECT_TRUE(interact->IsNotCarryingItem());
}

TEST_F(PlayerInteractTest, InteractAndThrowInputsWaitOutTheCooldownButTapsDoNot) {
    CountingInteractable* prop = MakeProp("Post", {0, kEye, 2.0f});
    // The ball lies off to the side, so the post keeps the focus. Two-handed carrying makes an
    // accepted throw release at once, which lets IsInHand tell right after the press whether the
    // throw was taken.
    BasePickableItem* ball = MakeItem("Ball", {3, kEye, 3}, CarryType::TwoHand);
    Spawn(6);
    interact->ForceHoldItem(ball, true);
    Tap("Interact");
    EXPECT_EQ(prop->used, 1);
    Seconds(0.3);
    Tap("Interact");
    EXPECT_EQ(prop->used, 1) << "a second press within 0.5 s is dropped";
    Tap("Throw");
    EXPECT_TRUE(ball->IsInHand()) << "a throw right after an accepted interact is dropped too";
    TouchTap(Centre(), Centre());
    EXPECT_EQ(prop->used, 2) << "a tap on the focus is not held back";
    // Now more than 0.5 s have passed since the accepted interact, though only about 0.3 s since
    // the dropped presses and the tap. The throw going through shows that none of those restarted
    // the wait.
    Seconds(0.3);
    Tap("Throw");
    EXPECT_FALSE(ball->IsInHand());
    // Follows the throw directly and is still accepted, so an accepted throw does not hold back
    // the next interact.
    Tap("Interact");
    EXPECT_EQ(prop->used, 3);
}

TEST_F(PlayerInteractTest, DropLetsTheItemFallWhereItIs) {
    BasePickableItem* ball = MakeItem("Ball", {3, kEye, 3});
    Spawn(2);
    EXPECT_FALSE(interact->TryDropItem(true)) << "nothing to drop";
    interact->ForceHoldItem(ball, true);
    CountControlActions();
    const int before = updateCount;
    Tap("Drop");
    EXPECT_EQ(shared.CarryingItem(), nullptr);
    EXPECT_FALSE(ball->IsInHand());
    EXPECT_EQ(ball->transform()->parent(), nullptr);
    // This is where a drop differs from a throw, which leaves canHit set.
    EXPECT_FALSE(ball->canHit) << "a dropped item never hits";
    EXPECT_EQ(updateCount, before + 1);
    EXPECT_EQ(ControlActions(), 1);

    interact->ForceHoldItem(ball, true);
    // Read after the hold, because taking an item raises updates of its own.
    const int quiet = updateCount;
    EXPECT_TRUE(interact->TryDropItem(false));
    EXPECT_EQ(updateCount, quiet) << "without release the HUD is not told";
}

// A single pixel between press and release is enough to cancel the tap. The still tap that follows
// proves the prop was usable and that only the slide stopped the first one.
TEST_F(PlayerInteractTest, ATapThatSlidesDoesNothing) {
    CountingInteractable* prop = MakeProp("Post", {0, kEye, 2.0f});
    Spawn(6);
    ASSERT_EQ(Focus(), "Post");
    TouchTap(Centre(), Centre() + engine::Vector2(1.0f, 0.0f));
    EXPECT_EQ(prop->used, 0);
    TouchTap(Centre(), Centre());
    EXPECT_EQ(prop->used, 1);
}

// Usability matters twice, at the tap and again once the turn is over. A prop that starts refusing
// in between is turned to but not used.
TEST_F(PlayerInteractTest, TappingAnUnfocusedObjectTurnsTowardItThenAsksAgain) {
    struct Case {
        bool refuseMeanwhile;
        int used;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.refuseMeanwhile ? "refuses during the turn" : "still usable");
        Reset();
        // On screen (the portrait view is narrow) but well clear of the view ray and its sphere.
        const engine::Vector3 spot{0.6f, kEye, 2.0f};
        CountingInteractable* prop = MakeProp("Swing", spot, 0.3f);
        Spawn(6);
        ASSERT_EQ(Focus(), "none");
        TouchTap(ScreenPointOf(spot), ScreenPointOf(spot));
        EXPECT_EQ(prop->used, 0) << "the turn comes first";
        if (c.refuseMeanwhile) prop->canInteract = false;
        Seconds(0.4);
        engine::Vector3 toward = spot - root->transform()->position();
        // The body turns about the vertical axis only, so height is left out of the comparison.
        toward.y = 0.0f;
        // A dot product of 0.99 allows about 8 degrees of error. A body at the origin still facing
        // along z would reach only about 0.96 for this spot, so the check cannot pass without the
        // turn.
        EXPECT_GT(engine::Vector3::Dot(root->transform()->forward(), toward.normalized()), 0.99f);
        EXPECT_EQ(prop->used, c.used);
    }
}

TEST_F(PlayerInteractTest, ForceHoldItemPicksTheItemOnce) {
    struct Case {
        const char* name;
        CarryType carry;
        bool instant;
        // A pointer to member is looked up after Reset, so each row compares with the hold of its
        // own scene; a plain pointer stored in the table would belong to an earlier one.
        engine::Transform* PlayerInteractTest::*hold;
    };
    for (const Case& c :
         {Case{"instant", CarryType::RightHandLoose, true, &PlayerInteractTest::looseHold},
          Case{"animated loose", CarryType::RightHandLoose, false, &PlayerInteractTest::looseHold},
          Case{"animated tight", CarryType::RightHandTight, false, &PlayerInteractTest::tightHold},
          Case{"two hands", CarryType::TwoHand, false, &PlayerInteractTest::twoHandHold}}) {
        SCOPED_TRACE(c.name);
        Reset();
        BasePickableItem* ball = MakeItem("Ball", {3, kEye, 3}, c.carry);
        int picked = 0;
        ball->PickedEvent().AddListener(&picked, [&picked] { ++picked; });
        Spawn(2);
        const int before = updateCount;
        interact->ForceHoldItem(ball, c.instant);
        // A forced hold puts the item in hand at once even when animated, unlike a pick by input,
        // which waits for the clip.
        EXPECT_TRUE(ball->IsInHand());
        // Gives an animated row time to play its clip, whose pick event must not announce the item
        // a second time.
        Seconds(0.7);
        EXPECT_EQ(picked, 1);
        EXPECT_EQ(shared.CarryingItem(), ball);
        EXPECT_EQ(ball->transform()->parent(), this->*c.hold);
        EXPECT_GE(updateCount, before + 1);
    }
}

TEST_F(PlayerInteractTest, ForceReleaseEmptiesTheHandsKeepingOrDestroyingTheItem) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "kept");
        Reset();
        BasePickableItem* ball = MakeItem("Ball", {3, kEye, 3});
        // The handle turns empty when the item is destroyed, so it can be tested where the raw
        // pointer could no longer be used.
        engine::Handle<BasePickableItem> watch(ball);
        Spawn(2);
        interact->ForceHoldItem(ball, true);
        interact->ForceReleaseOnHandItem(destroy);
        Frames(1);
        EXPECT_EQ(shared.CarryingItem(), nullptr);
        EXPECT_EQ(static_cast<bool>(watch), !destroy);
        if (!destroy) {
            EXPECT_FALSE(ball->IsInHand());
            // A released item must have its collider on again, or it could not be found and picked
            // up later.
            EXPECT_TRUE(ball->GetComponent<engine::BoxCollider>()->enabled());
        }
    }
}

// Switching off clears focus, view, interact type and highlight within the call, so they are
// checked without advancing a frame. Switching on restores nothing until the next scan.
TEST_F(PlayerInteractTest, SwitchedOffNothingIsFocusedViewedOrTapped) {
    CountingInteractable* prop = MakeProp("Car", {0, kEye, 2.0f});
    Spawn(6);
    ASSERT_EQ(Focus(), "Car");
    shared.SetInteractType(InteractType::Car);
    interact->SetCanInteract(false);
    EXPECT_EQ(Focus(), "none");
    EXPECT_EQ(Viewed(), "none");
    EXPECT_EQ(shared.GetInteractType(), InteractType::Default);
    EXPECT_FALSE(prop->highlight->highlighted());
    // Taken after switching off, so any later increase would come from a scan or tap that should
    // not have run.
    const int asked = prop->asked;
    Seconds(0.5);
    TouchTap(Centre(), Centre());
    EXPECT_EQ(prop->asked, asked) << "no scan and no tap ray while switched off";
    EXPECT_EQ(prop->used, 0);

    interact->SetCanInteract(true);
    EXPECT_EQ(Focus(), "none") << "switching on only sets the flag";
    Frames(6);
    EXPECT_EQ(Focus(), "Car");
}

TEST_F(PlayerInteractTest, ObjectsWithADefaultOutlineKeepItAfterLosingFocus) {
    // Registered by address below, so it is declared outside the loop and outlives every row's
    // scene.
    engine::OutlineProfile own;
    own.strength = 0.3f;
    struct Case {
        bool registered;
        bool highlightedAfter;
        float strengthAfter;
    };
    for (const Case& c : {Case{true, true, 0.3f}, Case{false, false, 0.8f}}) {
        SCOPED_TRACE(c.registered ? "registered" : "plain");
        Reset();
        CountingInteractable* prop = MakeProp("Quest Sign", {0, kEye, 2.0f});
        if (c.registered) {
            interact->AddDefaultHighlight(prop, &own);
            // The focus look has strength 0.8. If this second call replaced the first, the
            // registered row would end at 0.8 and not at its own 0.3.
            interact->AddDefaultHighlight(prop, &profile);  // only the first registration counts
        }
        Spawn(6);
        ASSERT_EQ(Focus(), "Quest Sign");
        EXPECT_FLOAT_EQ(prop->highlight->strength, 0.8f) << "in focus it wears the focus look";
        prop->canInteract = false;
        Frames(6);
        EXPECT_EQ(Focus(), "none");
        EXPECT_EQ(prop->highlight->highlighted(), c.highlightedAfter);
        // A plain prop only has its highlight switched off: the strength stays at the 0.8 loaded
        // for the focus.
        EXPECT_FLOAT_EQ(prop->highlight->strength, c.strengthAfter);
    }
}

// The event is dispatched twice but adds one update, so a repeated start must be ignored.
TEST_F(PlayerInteractTest, GameStartRedrawsTheHudOnce) {
    Spawn(1);
    EventGlobalManager* events = EventGlobalManager::Instance();
    ASSERT_NE(events, nullptr);
    const int before = updateCount;
    events->onGameStart.Dispatch();
    events->onGameStart.Dispatch();
    EXPECT_EQ(updateCount, before + 1);
    EXPECT_EQ(shared.GetPlayer(), player);
}

}  // namespace
