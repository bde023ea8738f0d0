/*
 * Exercises the simple interactables, the event-driven template and the highlight resolver on
 * freshly created objects. Listeners write into local vectors, so a test can compare what was
 * called and in which order. Highlight hands its outline back through a reference argument, and a
 * few tests start that argument at a junk value to prove that it gets written. Most results are
 * checked without running a frame, which shows that the events fire inside the calls themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Outline.h"
#include "player/interaction/InteractData.h"
#include "player/items/BasicInteractable.h"
#include "player/items/BasicPickableItem.h"
#include "player/items/InteractHighlightResolver.h"
#include "player/items/InteractableTemplate.h"
#include "support/EngineTestSupport.h"

namespace {

class InteractableVariantsTest : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    // Starts the engine before each test body, so the objects are created in a running engine.
    void SetUp() override { Start(); }
};

TEST_F(InteractableVariantsTest, BasicPickableItemTellsTheSceneAboutItsFocusAfterTheOutline) {
    engine::GameObject* object = engine::GameObject::Create("Chest");
    auto* item = object->AddComponent<BasicPickableItem>();
    item->highlight = object->AddComponent<engine::Outline>();
    std::vector<bool> told;
    item->onHighlighted.AddListener(&told, [&](bool on) {
        EXPECT_EQ(item->highlight->highlighted(), true);  // off only once the fade-out ends
        told.push_back(on);
    });
    engine::Outline* outline = nullptr;
    item->Highlight(true, outline);
    EXPECT_EQ(outline, item->highlight.get());
    // No frame runs between the two calls, so the listener hears of the lost focus at once, while
    // the outline is still fading and reports itself as highlighted.
    item->Highlight(false, outline);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(InteractableVariantsTest, BasicInteractableRunsItsSceneEvents) {
    engine::GameObject* object = engine::GameObject::Create("Sign");
    auto* sign = object->AddComponent<BasicInteractable>();
    std::vector<std::string> heard;
    InteractData data;
    // Comparing addresses shows that the event passes on the very InteractData given to Interact;
    // any other object would be recorded as "use?" and fail the comparison at the end.
    sign->onInteract.AddListener([&](InteractData* d) { heard.push_back(d == &data ? "use" : "use?"); });
    sign->onFocus.AddListener([&] { heard.push_back("focus"); });
    sign->onLoseFocus.AddListener([&] { heard.push_back("lose"); });

    // A non-null value that is never dereferenced: the null check below can pass only if Highlight
    // writes the argument even when it has no outline to give.
    engine::Outline* outline = reinterpret_cast<engine::Outline*>(1);
    sign->Highlight(true, outline);
    EXPECT_EQ(outline, nullptr);  // no outline: the events still run
    sign->highlight = object->AddComponent<engine::Outline>();
    sign->Highlight(true, outline);
    EXPECT_EQ(outline, sign->highlight.get());
    EXPECT_TRUE(outline->highlighted());
    sign->Interact(data);
    sign->Highlight(false, outline);
    // Off in the same call, unlike the pickable item above, whose outline stays highlighted until
    // its fade-out ends.
    EXPECT_FALSE(outline->highlighted());
    // Focus appears twice: once from the call without an outline and once from the call with it.
    EXPECT_EQ(heard, (std::vector<std::string>{"focus", "focus", "use", "lose"}));

    EXPECT_TRUE(sign->CanInteract(data));
    sign->canInteract = false;
    EXPECT_FALSE(sign->CanInteract(data));
    EXPECT_EQ(sign->Context(), object);
}

// The flag is the starting answer and each reply given during the check replaces it. With the flag
// set and the answers {false, true}, the listeners run in the order they were added, so the result
// goes from true to false and back to true.
TEST_F(InteractableVariantsTest, TemplateAnswersWithItsFlagAndTheListenersSynchronousAnswer) {
    struct Case {
        const char* what;
        bool flag;
        std::vector<std::optional<bool>> answers;  // one listener each; empty: it does not answer
        bool expected;
    };
    const std::vector<Case> cases = {
        {"nobody asked, flag set", true, {}, true},
        {"nobody asked, flag clear", false, {}, false},
        {"listener says no", true, {false}, false},
        {"listener says yes, flag clear", false, {true}, false},
        {"listener stays silent", true, {std::nullopt}, true},
        {"the last answer wins", true, {false, true}, true},
        {"the last answer wins, no", true, {true, false}, false},
    };
    InteractData data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* booth = engine::GameObject::Create("Booth")->AddComponent<InteractableTemplate>();
        booth->SetCanInteract(c.flag);
        // The listener captures its answer by value, so it holds its own copy rather than a
        // reference into the table.
        for (const std::optional<bool>& answer : c.answers)
            booth->onCheckInteractable.AddListener([answer](InteractableTemplate::Answer reply) {
                // An empty answer returns without calling reply, which leaves the flag, or an
                // earlier listener's answer, in force.
                if (answer) reply(*answer);
            });
        EXPECT_EQ(booth->CanInteract(data), c.expected);
    }
}

TEST_F(InteractableVariantsTest, TemplateIgnoresAnAnswerThatComesAfterTheCheck) {
    auto* booth = engine::GameObject::Create("Booth")->AddComponent<InteractableTemplate>();
    // Outlives the CanInteract call, so the reply can be used after the check has finished.
    InteractableTemplate::Answer kept;
    booth->onCheckInteractable.AddListener([&](InteractableTemplate::Answer reply) { kept = reply; });
    InteractData data;
    // The listener stores the reply without calling it, so the template's initial flag decides,
    // and that is true.
    EXPECT_TRUE(booth->CanInteract(data));
    testing_support::LogCapture log;
    kept(false);
    EXPECT_TRUE(log.Contains("after the check"));
    // With the listener gone the flag alone decides the next check. It is still true, so the late
    // false was logged but changed nothing.
    booth->onCheckInteractable.RemoveAllListeners();
    EXPECT_TRUE(booth->CanInteract(data));
}

TEST_F(InteractableVariantsTest, TemplateRunsItsFocusAndUseEventsWithoutAnOutline) {
    auto* booth = engine::GameObject::Create("Booth")->AddComponent<InteractableTemplate>();
    std::vector<std::string> heard;
    booth->onFocus.AddListener([&] { heard.push_back("focus"); });
    booth->onLoseFocus.AddListener([&] { heard.push_back("lose"); });
    booth->onInteract.AddListener([&] { heard.push_back("use"); });
    engine::Outline* outline = reinterpret_cast<engine::Outline*>(1);
    InteractData data;
    booth->Highlight(true, outline);
    EXPECT_EQ(outline, nullptr);
    booth->Interact(data);
    booth->Highlight(false, outline);
    EXPECT_EQ(heard, (std::vector<std::string>{"focus", "use", "lose"}));
}

TEST_F(InteractableVariantsTest, ResolverLightsTheOutlineOnlyForADoneStepWhileResolving) {
    struct Case {
        const char* what;
        bool resolving;
        bool done;
        bool lit;
    };
    const std::vector<Case> cases = {
        {"resolving, done", true, true, true},
        {"resolving, not done", true, false, false},
        {"not resolving, done", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* object = engine::GameObject::Create("Lever");
        auto* resolver = object->AddComponent<InteractHighlightResolver>();
        resolver->highlight = object->AddComponent<engine::Outline>();
        resolver->ToggleResolving(c.resolving);
        resolver->MarkStepStatus(c.done);
        EXPECT_EQ(resolver->highlight->highlighted(), c.lit);
        // The outline is first checked right after the calls, then again two frames later, so a
        // change made by the frame loop would show as well.
        Frames(2);
        EXPECT_EQ(resolver->highlight->highlighted(), c.lit);
    }
    // A step marked not done leaves a lit outline lit.
    engine::GameObject* object = engine::GameObject::Create("Lever");
    auto* resolver = object->AddComponent<InteractHighlightResolver>();
    resolver->highlight = object->AddComponent<engine::Outline>();
    resolver->ToggleResolving(true);
    resolver->MarkStepStatus(true);
    // The opposite order of the table's second row, where the outline was never lit: marking a
    // step not done does not light the outline, but does not put it out either.
    resolver->MarkStepStatus(false);
    EXPECT_TRUE(resolver->highlight->highlighted());
    resolver->ResetHighlight();
    // The count covers the outline's whole life, so toggling, marking and resetting together come
    // to exactly one mesh rebuild.
    EXPECT_EQ(resolver->highlight->meshRebuildCount(), 1);
}

}  // namespace
