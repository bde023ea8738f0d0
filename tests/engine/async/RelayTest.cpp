/*
 * Checks that a Relay calls its listeners in the order they were added and keeps its rules when a
 * listener adds, removes, destroys, throws or dispatches again in the middle of a dispatch.
 * Listeners write their labels to one list shared by the whole file, and the tests compare that
 * list with the exact sequence of calls they expect. Because the list outlives a single test, it
 * has to be cleared before listeners start to record. The last two tests cover Action, which
 * accepts the same callback twice and hands out an id by which a lambda can be removed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AsyncHost.h"
#include "engine/async/Action.h"
#include "engine/async/Relay.h"
#include "engine/core/Object.h"

using engine::Action;
using engine::Relay;

namespace {

// The list lives until the process ends, so calls recorded by one test would leak into the next
// without the Clear in Relays::SetUp and at the start of SnapshotRules.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A listening component, as game scripts listen.
class Listener : public engine::MonoBehaviour {
public:
    std::string label;
    // Run from inside OnTick, this lets a test change the relay or destroy objects while a
    // dispatch is under way. When empty, OnTick just records the label.
    std::function<void()> during;
    // The label goes into the list before the action runs, so a listener that throws or dispatches
    // again still appears ahead of whatever its action causes.
    void OnTick() {
        Calls().push_back(label);
        // A copy, so the action may replace itself.
        if (std::function<void()> action = during) action();
    }
    // Folds both arguments into one entry: label "b" with 30 and false gives "b:-30", so a lost or
    // altered argument shows up in the comparison.
    void OnMoney(int amount, bool gained) {
        Calls().push_back(label + ":" + std::to_string(gained ? amount : -amount));
    }
    void OnOther() { Calls().push_back(label + " other"); }
};

// A listener that is no engine object.
struct Counter {
    int count = 0;
    void OnTick() { ++count; }
};

class Relays : public ::testing::Test, protected async_test::AsyncFixture {
protected:
    void SetUp() override {
        Calls().clear();
        Boot();
    }
    // The listeners made here all sit on the host's own object. A test that destroys a listener's
    // object therefore creates a separate one with Make, or the other listeners would go with it.
    Listener* Add(const std::string& label) {
        Listener* l = host->gameObject()->AddComponent<Listener>();
        l->label = label;
        return l;
    }
};

TEST_F(Relays, DispatchCallsListenersInOrderOfAdditionWithTheirArguments) {
    Relay<int, bool> onMoney;
    Listener* a = Add("a");
    Listener* b = Add("b");
    // b is added before a although a was created first, so the expected order can only come from
    // the order of addition.
    EXPECT_TRUE(onMoney.AddListener(b, &Listener::OnMoney));
    EXPECT_TRUE(onMoney.AddListener(a, &Listener::OnMoney));
    onMoney.Dispatch(30, false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"b:-30", "a:-30"}));
}

TEST_F(Relays, CarriesThreeArguments) {
    Relay<int, float, const std::string&> onSale;
    std::string seen;
    int token = 0;
    // A lambda has no target and method to be known by, so the address of token serves as its
    // identity; the value of token is not used.
    onSale.AddListener(&token, [&](int count, float price, const std::string& item) {
        seen = std::to_string(count) + " " + item + " at " + std::to_string(static_cast<int>(price * 100));
    });
    onSale.Dispatch(2, 1.5f, "ice cream");
    EXPECT_EQ(seen, "2 ice cream at 150");
}

TEST_F(Relays, IdentityIsTargetPlusMethodAndDuplicatesAreRefused) {
    Relay<> onTick;
    Listener* a = Add("a");
    Listener* b = Add("b");
    EXPECT_TRUE(onTick.AddListener(a, &Listener::OnTick));
    EXPECT_FALSE(onTick.AddListener(a, &Listener::OnTick));
    // AddOnce goes by the same identity as AddListener, so a listener that is already permanent
    // cannot be added a second time as a one-shot.
    EXPECT_FALSE(onTick.AddOnce(a, &Listener::OnTick));
    EXPECT_TRUE(onTick.AddListener(a, &Listener::OnOther));  // same target, other method
    EXPECT_TRUE(onTick.AddListener(b, &Listener::OnTick));   // same method, other target
    Counter counter;
    EXPECT_TRUE(onTick.AddListener(&counter, [&counter] { counter.OnTick(); }));
    EXPECT_FALSE(onTick.AddListener(&counter, [] {}));  // the token is the identity
    // The four are a with OnTick, a with OnOther, b with OnTick, and the lambda held under
    // &counter. The three refused additions left no trace.
    EXPECT_EQ(onTick.listenerCount(), 4);
    onTick.RemoveListener(a, &Listener::OnOther);
    onTick.RemoveListener(a, &Listener::OnOther);  // absent: nothing happens
    // A listener added under a token is removed by that token alone, as there is no method to
    // name.
    onTick.RemoveListener(&counter);
    onTick.Dispatch();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(counter.count, 0);
}

TEST_F(Relays, AddOnceIsRemovedBeforeItIsCalled) {
    Relay<> onTick;
    Listener* a = Add("a");
    int seenDuringCall = -1;
    a->during = [&] {
        // Gives 0 if the relay has already dropped the one-shot by the time it is called. The
        // starting value of -1 would mean that the action never ran.
        seenDuringCall = onTick.HasListener(a, &Listener::OnTick);
        EXPECT_TRUE(onTick.AddOnce(a, &Listener::OnTick));  // may add itself again for the next dispatch
        // Without this the second call would add the listener yet again, and the third dispatch
        // would record another "a". With it the three dispatches give two calls, the third finding
        // nobody.
        a->during = nullptr;
    };
    onTick.AddOnce(a, &Listener::OnTick);
    onTick.Dispatch();
    EXPECT_EQ(seenDuringCall, 0);
    onTick.Dispatch();
    onTick.Dispatch();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a", "a"}));
}

struct MidDispatchCase {
    const char* name;
    // During b's call: what b does to the relay.
    std::function<void(Relay<>&, Listener* a, Listener* c, Listener* d)> act;
    // The calls expected in the dispatch during which b acts, and in the one after it. The list is
    // cleared in between, so second does not repeat first.
    std::vector<std::string> first, second;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in its
// messages in place of the raw bytes of the struct.
void PrintTo(const MidDispatchCase& c, std::ostream* os) {
    *os << c.name;
}

class RelayMidDispatch : public ::testing::TestWithParam<MidDispatchCase>,
                         protected async_test::AsyncFixture {};

TEST_P(RelayMidDispatch, SnapshotRules) {
    // This fixture has no SetUp of its own, so clearing the list and booting happen here.
    Calls().clear();
    Boot();
    Relay<> onTick;
    auto make = [&](const char* label) {
        auto* l = host->gameObject()->AddComponent<Listener>();
        l->label = label;
        return l;
    };
    // d is created but left out of the relay, so that a case can add it during b's call.
    Listener *a = make("a"), *b = make("b"), *c = make("c"), *d = make("d");
    onTick.AddListener(a, &Listener::OnTick);
    onTick.AddListener(b, &Listener::OnTick);
    onTick.AddListener(c, &Listener::OnTick);
    b->during = [&] {
        // Cleared before acting, so b acts once. Otherwise the nested case would recurse without
        // end, since the inner dispatch calls b again.
        b->during = nullptr;
        GetParam().act(onTick, a, c, d);
    };
    onTick.Dispatch();
    EXPECT_EQ(Calls(), GetParam().first);
    Calls().clear();
    onTick.Dispatch();
    EXPECT_EQ(Calls(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Cases, RelayMidDispatch,
                         ::testing::Values(MidDispatchCase{"added_waits_for_next_dispatch",
                                                           [](Relay<>& r, Listener*, Listener*, Listener* d) {
                                                               r.AddListener(d, &Listener::OnTick);
                                                           },
                                                           {"a", "b", "c"},
                                                           {"a", "b", "c", "d"}},
                                           MidDispatchCase{"removed_before_its_turn_is_skipped",
                                                           [](Relay<>& r, Listener*, Listener* c, Listener*) {
                                                               r.RemoveListener(c, &Listener::OnTick);
                                                           },
                                                           {"a", "b"},
                                                           {"a", "b"}},
                                           MidDispatchCase{"removed_after_its_turn_was_called",
                                                           [](Relay<>& r, Listener* a, Listener*, Listener*) {
                                                               r.RemoveListener(a, &Listener::OnTick);
                                                           },
                                                           {"a", "b", "c"},
                                                           {"b", "c"}},
                                           MidDispatchCase{"removed_and_added_again_waits",
                                                           [](Relay<>& r, Listener*, Listener* c, Listener*) {
                                                               r.RemoveListener(c, &Listener::OnTick);
                                                               // c is back in the relay under the same identity but
                                                               // has lost its turn in the running dispatch. It
                                                               // counts as newly added and waits for the next one.
                                                               r.AddListener(c, &Listener::OnTick);
                                                           },
                                                           {"a", "b"},
                                                           {"a", "b", "c"}},
                                           MidDispatchCase{"remove_all_skips_the_rest",
                                                           [](Relay<>& r, Listener*, Listener*, Listener*) {
                                                               r.RemoveAll();
                                                           },
                                                           {"a", "b"},
                                                           {}},
                                           MidDispatchCase{"nested_dispatch_sees_the_same_rules",
                                                           [](Relay<>& r, Listener*, Listener*, Listener* d) {
                                                               r.AddListener(d, &Listener::OnTick);
                                                               // The inner dispatch starts after d was added and
                                                               // runs a, b, c, d. Then the outer one resumes with
                                                               // its own snapshot, in which only c is left, which
                                                               // gives a, b, a, b, c, d, c.
                                                               r.Dispatch();
                                                           },
                                                           {"a", "b", "a", "b", "c", "d", "c"},
                                                           {"a", "b", "c", "d"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Relays, ListenerOfADestroyedObjectIsDroppedNeverCalled) {
    Relay<> onTick;
    Listener* a = Add("a");
    Listener* gone = Make("doomed")->gameObject()->AddComponent<Listener>();
    gone->label = "gone";
    onTick.AddListener(gone, &Listener::OnTick);
    onTick.AddListener(a, &Listener::OnTick);
    engine::Object::Destroy(gone->gameObject());
    onTick.Dispatch();  // destroy is deferred: it still listens this frame
    Frames(1);
    onTick.Dispatch();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"gone", "a", "a"}));
    // The relay let go of the dead listener without a RemoveListener call, leaving only a.
    EXPECT_EQ(onTick.listenerCount(), 1);
}

TEST_F(Relays, ListenerDestroyedByAnEarlierListenerIsSkipped) {
    Relay<> onTick;
    Listener* a = Add("a");
    Listener* victim = Make("victim")->gameObject()->AddComponent<Listener>();
    victim->label = "victim";
    // Unlike Destroy, this takes effect at once, so victim is gone while the running dispatch
    // still has it ahead. The relay has to check that a target is alive just before calling it,
    // not only when the dispatch begins.
    a->during = [&] { engine::Object::DestroyImmediate(victim->gameObject()); };
    onTick.AddListener(a, &Listener::OnTick);
    onTick.AddListener(victim, &Listener::OnTick);
    onTick.Dispatch();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a"}));
}

TEST_F(Relays, ExceptionEndsTheDispatchAndPropagates) {
    Relay<> onTick;
    Listener* a = Add("a");
    Listener* b = Add("b");
    a->during = [] { throw std::runtime_error("listener failed"); };
    onTick.AddListener(a, &Listener::OnTick);
    onTick.AddListener(b, &Listener::OnTick);
    EXPECT_THROW(onTick.Dispatch(), std::runtime_error);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a"}));
    // The relay is still whole afterwards.
    a->during = nullptr;
    // The failed dispatch left one "a" and never reached b. This one adds "a" and "b", showing
    // that the exception neither removed a listener nor left the relay stuck in a dispatch.
    onTick.Dispatch();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(Relays, PlainCallbacksAllowDuplicatesAndRemoveOneAtATime) {
    Action<int> onScore;
    std::vector<int> seen;
    Listener* a = Add("a");
    struct Scorer {
        std::vector<int>* out;
        void Take(int v) { out->push_back(v); }
    } scorer{&seen};
    onScore.Add(&scorer, &Scorer::Take);
    onScore.Add(&scorer, &Scorer::Take);
    // With neither target nor method to name, the returned id is the way to remove this lambda
    // later.
    const Action<int>::Id doubled = onScore.Add([&](int v) { seen.push_back(v * 2); });
    EXPECT_EQ(onScore.count(), 3);
    onScore.Invoke(5);
    EXPECT_EQ(seen, (std::vector<int>{5, 5, 10}));
    // Takes away one of the two equal entries. With the lambda removed as well, Invoke(1) reaches
    // the remaining entry once and seen becomes {1}.
    onScore.Remove(&scorer, &Scorer::Take);
    onScore.Remove(doubled);
    seen.clear();
    onScore.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    onScore.Clear();
    EXPECT_TRUE(onScore.empty());
    (void)a;
}

TEST_F(Relays, PlainCallbacksDispatchOverASnapshot) {
    Action<> onTick;
    std::vector<std::string> seen;
    // Captured by reference because the first callback is added before the second one has an id;
    // by the time Invoke runs, it holds the real value.
    Action<>::Id second = 0;
    onTick.Add([&] {
        seen.push_back("first");
        onTick.Remove(second);
        // Follows the same rules as a Relay: the removed "second" is skipped although its turn was
        // still to come, and "late" has to wait for a later Invoke.
        onTick.Add([&] { seen.push_back("late"); });
    });
    second = onTick.Add([&] { seen.push_back("second"); });
    onTick.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
}

}  // namespace
