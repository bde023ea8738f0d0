/*
 * Checks the order in which the engine calls component methods and phase hooks, and when objects
 * come to life and go away. Recorder components write a line such as "a.Update" to a shared
 * journal; a test triggers something, then takes the journal and compares the exact sequence.
 * Take() empties it, so each comparison covers just what happened since the previous one. Steps of
 * 0.001 seconds are shorter than a fixed step of 0.02, which keeps FixedUpdate lines out of tests
 * that are not about them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "support/EngineTestSupport.h"
#include "support/RecorderComponent.h"

using engine::GameObject;
using testing_support::Recorder;

namespace {

class Lifecycle : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        // The journal is reached through a static function and shared between tests, so lines left
        // by an earlier test would otherwise show up in this one.
        Journal().clear();
        Start();
    }
    std::vector<std::string>& Journal() { return Recorder::Journal(); }
    // Adds a recorder to the given object, or to a new object named after the label when none is
    // given. The label has to be set before AddComponent, because on an active object Awake and
    // OnEnable already write their lines inside that call.
    Recorder* Make(const std::string& label, GameObject* on = nullptr) {
        if (!on) on = GameObject::Create(label);
        Recorder::NextLabel() = label;
        return on->AddComponent<Recorder>();
    }
    // Swapping with an empty vector hands over the lines and clears the journal in one go.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(Journal());
        return out;
    }
};

using Lines = std::vector<std::string>;

TEST_F(Lifecycle, FirstFramesRunStartThenFixedUpdateUpdateLateUpdate) {
    Recorder* r = Make("a");
    // Added to an active object: Awake and OnEnable before AddComponent returns.
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    (void)r;
    engine->Step(0.0);  // first frame: clocks at 0, no fixed step yet
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
    // Exactly one fixed step of 0.02 seconds falls due, and it runs ahead of Update.
    engine->Step(0.02);
    EXPECT_EQ(Take(), (Lines{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentMadeDuringUpdateStartsNextFrame) {
    Recorder* a = Make("a");
    Frames(1);
    Take();
    // The fired flag lives in the lambda itself and makes it act once; without it another "b"
    // would be made in each later frame.
    a->onUpdate = [this, fired = false](Recorder&) mutable {
        if (fired) return;
        fired = true;
        Make("b");
    };
    engine->Step(0.001);
    // b wakes at once but gets neither Start nor Update in the frame it was made.
    EXPECT_EQ(Take(), (Lines{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    engine->Step(0.001);
    // The pending Start runs before any Update of the frame, even that of the older "a", and each
    // phase goes through both components before the next phase begins.
    EXPECT_EQ(Take(), (Lines{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, InstantiateDuringUpdateAwakensParentFirstBeforeReturning) {
    GameObject* original = GameObject::Create("tpl");
    original->SetActive(false);
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(original->transform());
    Make("p", original);
    Make("c", child);
    Take();  // inactive: nothing ran
    // Switching the template on and off wakes its own components once. The copy made later must
    // still get its own Awake, so the woken state is not copied along.
    original->SetActive(true);
    original->SetActive(false);
    Take();

    Recorder* driver = Make("d");
    Frames(1);
    Take();
    GameObject* copy = nullptr;
    driver->onUpdate = [&, fired = false](Recorder&) mutable {
        if (fired) return;
        fired = true;
        GameObject* made = engine::Instantiate(original);
        made->SetActive(true);
        // Marks the point where control is back in the callback. The wake-up lines must stand
        // before it, which shows that they are written during the calls and not put off to a later
        // phase.
        Journal().push_back("returned");
        copy = made;
    };
    engine->Step(0.001);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "tpl(Clone)");
    const Lines lines = Take();
    // The parent finishes both Awake and OnEnable before its child starts. The new components get
    // no Start, Update or LateUpdate in this frame.
    const Lines expected = {"d.Update",   "p.Awake",  "p.OnEnable",  "c.Awake",
                            "c.OnEnable", "returned", "d.LateUpdate"};
    EXPECT_EQ(lines, expected);
}

TEST_F(Lifecycle, DestroyDuringUpdateIsDeferredToFrameEnd) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    Frames(1);
    Take();
    // The raw pointers stop being usable once the frame ends, so the test watches the objects
    // through handles, which turn false and return null when their object is gone.
    engine::Handle<Recorder> bHandle(b);
    engine::Handle<GameObject> bObject(b->gameObject());
    a->onUpdate = [&, fired = false](Recorder&) mutable {
        if (fired) return;
        fired = true;
        engine::Object::Destroy(bObject.get());
        Journal().push_back(bHandle ? "b still there" : "b gone");
    };
    engine->Step(0.001);
    // b still runs its Update and LateUpdate this frame, then goes.
    EXPECT_EQ(Take(), (Lines{"a.Update", "b still there", "b.Update", "a.LateUpdate", "b.LateUpdate",
                             "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(bHandle);
    EXPECT_FALSE(bObject);
    EXPECT_EQ(bHandle.get(), nullptr);
    engine->Step(0.001);
    EXPECT_EQ(Take(), (Lines{"a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingAParentTakesItsChildrenAndTheirHandles) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    Make("p", parent);
    Make("c", child);
    Frames(1);
    Take();
    engine::Handle<GameObject> childHandle(child);
    engine::Handle<engine::Transform> childTransform(child->transform());
    engine::Object::Destroy(parent);
    // Destroy has only marked the parent so far; the handles of the whole subtree turn false at
    // the end of the next step.
    EXPECT_TRUE(childHandle);
    engine->Step(0.001);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(childTransform);
    const Lines lines = Take();
    // Just the last four lines matter, as the usual frame calls come first. Both components are
    // disabled before either is destroyed, parent first each time.
    EXPECT_EQ(Lines(lines.end() - 4, lines.end()),
              (Lines{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    Make("p", parent);
    Recorder* c = Make("c", child);
    Frames(1);
    Take();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched; it is inactive only through its parent. That is why
    // switching the parent back on is enough to enable it again.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(c->isActiveAndEnabled());
    EXPECT_EQ(Take(), (Lines{"p.OnDisable", "c.OnDisable"}));
    engine->Step(0.001);
    EXPECT_EQ(Take(), Lines{});
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"p.OnEnable", "c.OnEnable"}));
    // Start ran before, so it does not run again.
    engine->Step(0.001);
    EXPECT_EQ(Take(), (Lines{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButWaitsForEnablingToStart) {
    GameObject* go = GameObject::Create("go");
    go->SetActive(false);
    Recorder* r = Make("r", go);
    // Awake depends on the object being active, OnEnable and Start on the component being enabled
    // too. Disabling it before activation separates the two: Awake alone is logged.
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), Lines{"r.Awake"});
    Frames(2);
    EXPECT_EQ(Take(), Lines{});
    r->SetEnabled(true);
    EXPECT_EQ(Take(), Lines{"r.OnEnable"});
    engine->Step(0.001);
    EXPECT_EQ(Take(), (Lines{"r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectInactiveAtCreationIsAwokenWhenFirstActive) {
    GameObject* go = GameObject::Create("go");
    go->SetActive(false);
    Make("r", go);
    Frames(2);
    EXPECT_EQ(Take(), Lines{});
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"r.Awake", "r.OnEnable"}));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    Recorder* r = Make("r");
    Take();
    r->transform()->SetParent(off->transform());
    // The object's own active flag never changes here. Moving it under an inactive parent disables
    // it, and moving it back to the root enables it again without a second Awake.
    EXPECT_EQ(Take(), Lines{"r.OnDisable"});
    r->transform()->SetParent(nullptr);
    EXPECT_EQ(Take(), Lines{"r.OnEnable"});
}

TEST_F(Lifecycle, TimedDestroyCountsScaledSeconds) {
    Recorder* r = Make("r");
    engine::Handle<GameObject> handle(r->gameObject());
    Frames(1);
    engine::Object::Destroy(r->gameObject(), 0.5f);
    engine->clock().SetTimeScale(0.5);
    Frames(50, 0.01);  // 0.25 s of scaled time
    EXPECT_TRUE(handle);
    // At half speed 100 frames of 0.01 add up to exactly the 0.5 seconds asked for. The 101st
    // brings it to 0.505, so the result does not hang on rounding at the limit.
    Frames(51, 0.01);
    EXPECT_FALSE(handle);
}

TEST_F(Lifecycle, DestroyImmediateActsAtOnce) {
    Recorder* r = Make("r");
    engine::Handle<Recorder> handle(r);
    Take();
    engine::Object::DestroyImmediate(r);
    // The lines are there without a Step in between, unlike with Destroy.
    EXPECT_EQ(Take(), (Lines{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(handle);
}

TEST_F(Lifecycle, ApplicationEventsOnlyOnTransitionsAndQuitDestroysAll) {
    Make("r");
    Take();
    engine->SetApplicationPaused(true);
    engine->SetApplicationPaused(true);
    engine->SetApplicationPaused(false);
    // The repeated pause adds nothing. Focus is lost before the pause and comes back after it, so
    // the two pairs nest.
    EXPECT_EQ(Take(), (Lines{"r.Focus(0)", "r.Pause(1)", "r.Pause(0)", "r.Focus(1)"}));
    engine->Quit();
    EXPECT_TRUE(engine->isQuitting());
    EXPECT_EQ(Take(), (Lines{"r.Quit", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(Lifecycle, FixedStepsCatchUpOnScaledTime) {
    Recorder* r = Make("r");
    Frames(1);
    Take();
    engine->Step(0.05);  // two whole steps due, a remainder carried
    int fixed = 0;
    for (const auto& line : Take())
        fixed += line == "r.FixedUpdate";
    // 0.05 seconds hold two steps of 0.02 and leave 0.01 over. The next frame's 0.01 completes one
    // more step, so the remainder must survive between frames.
    EXPECT_EQ(fixed, 2);
    engine->Step(0.01);
    fixed = 0;
    for (const auto& line : Take())
        fixed += line == "r.FixedUpdate";
    EXPECT_EQ(fixed, 1);
    // Fixed steps are fed by scaled time, so with a scale of zero even half a second of real time
    // brings none.
    engine->clock().SetTimeScale(0.0);
    engine->Step(0.5);
    fixed = 0;
    for (const auto& line : Take())
        fixed += line == "r.FixedUpdate";
    EXPECT_EQ(fixed, 0);
    (void)r;
}

TEST_F(Lifecycle, PhaseHooksRunInFrameOrder) {
    std::vector<std::string> order;
    using engine::FramePhase;
    // The hooks are registered out of frame order on purpose: the expected sequence then has to
    // come from the phase and not from the order of registration.
    for (auto [phase, name] :
         std::vector<std::pair<FramePhase, const char*>>{{FramePhase::Audio, "audio"},
                                                         {FramePhase::Tweens, "tweens"},
                                                         {FramePhase::PhysicsStep, "physics"},
                                                         {FramePhase::MainThreadQueue, "queue"},
                                                         {FramePhase::EndOfFrame, "end"}})
        engine->AddPhaseHook(phase, [&order, name = std::string(name)] { order.push_back(name); });
    Frames(1);
    engine->Step(0.02);
    // The first four entries are the first frame, which has no fixed step and therefore no
    // "physics"; in the second frame it runs between "queue" and "tweens".
    EXPECT_EQ(order, (std::vector<std::string>{"queue", "tweens", "end", "audio", "queue", "physics",
                                               "tweens", "end", "audio"}));
}

TEST_F(Lifecycle, TimeIsZeroOnFirstFrameAndReadsFixedTimeInsideSteps) {
    engine->Step(0.1);
    EXPECT_EQ(engine->clock().time(), 0.0);
    EXPECT_EQ(engine->clock().frameCount(), 1);
    // Starting at -1, a value no step would report, shows whether the hook ran at all.
    double seenDelta = -1;
    engine->AddPhaseHook(engine::FramePhase::PhysicsStep, [&] { seenDelta = engine::Time::deltaTime(); });
    engine->Step(0.05);
    // Inside a fixed step deltaTime reads the step length of 0.02; after the frame it reads the
    // frame's own 0.05 again.
    EXPECT_FLOAT_EQ(static_cast<float>(seenDelta), 0.02f);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.05f);
    engine->clock().SetMaximumDeltaTime(0.1);
    engine->Step(1.0);
    // The cap shortens the scaled delta of a one-second frame to 0.1, while the unscaled delta
    // still reports the full second.
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 1.0f);
}

}  // namespace
