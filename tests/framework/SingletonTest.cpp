/*
 * Runs two singleton bases against a live engine: one whose holder outlives scene loads, and one
 * whose instance goes away with its scene. The fixture writes three small scenes and starts the
 * engine; the tests then load scenes by index and look managers up through Instance(), which finds
 * a placed component or makes a holder. Quitting turns lookups into null until a new engine is
 * started. A last test checks the colour markup of a log line.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "framework/core/QzDebug.h"
#include "framework/core/Singleton.h"
#include "support/EngineTestSupport.h"

class TestManager : public Singleton<TestManager> {};
class TestSceneManager : public QzSingletonDestroy<TestSceneManager> {};
// Asks for itself while it wakes, as a manager made on first use may through the services it starts.
class SelfAskingManager : public Singleton<SelfAskingManager> {
public:
    SelfAskingManager* seenInAwake = nullptr;
    // The base Awake runs before the lookup. When Instance() is what creates this object, the call
    // below re-enters it while the outer call has not yet returned, and must give this same object
    // instead of making a second one.
    void Awake() override {
        Singleton<SelfAskingManager>::Awake();
        seenInAwake = Instance();
    }
};

namespace {

// The scene files name components by these strings, so the text here has to match their "type"
// members.
const engine::TypeRegistration<TestManager> managerType("TestManager");
const engine::TypeRegistration<TestSceneManager> sceneManagerType("TestSceneManager");
const engine::TypeRegistration<SelfAskingManager> selfAskingType("SelfAskingManager");

class Singletons : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        // The position in this list is the index that Load takes: 0 is empty, 1 has a TestManager,
        // 2 has a TestSceneManager.
        assets.Write("scenes/build.json", R"({"scenes": ["empty", "withManager", "withSceneManager"]})");
        assets.Write("scenes/empty.json", R"({"objects": []})");
        assets.Write("scenes/withManager.json",
                     R"({"objects": [{"name": "Placed", "components": [{"type": "TestManager"}]}]})");
        assets.Write("scenes/withSceneManager.json",
                     R"({"objects": [{"name": "Placed", "components": [{"type": "TestSceneManager"}]}]})");
        Start();
    }
    // Loading goes on while the engine steps. The limit of ten frames keeps a load that does not
    // finish from hanging the test.
    void Load(int index) {
        auto op = engine->scenes().LoadSceneAsync(index);
        for (int i = 0; i < 10 && !op->isDone(); ++i)
            engine->Step(1.0 / 60.0);
    }
};

TEST_F(Singletons, FirstLookupCreatesAPersistentHolderNamedAfterTheType) {
    TestManager* made = TestManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "(singleton) TestManager");
    EXPECT_EQ(TestManager::Instance(), made);
    Load(0);
    EXPECT_EQ(TestManager::Instance(), made);  // survived the load
}

TEST_F(Singletons, PlacedManagerIsFoundAndMarkedPersistentAndANewCopyTakesOver) {
    Load(1);
    TestManager* placed = TestManager::Instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->gameObject()->name(), "Placed");
    // The lookup found the placed component, so no extra holder may have been created beside it.
    EXPECT_EQ(engine::GameObject::Find("(singleton) TestManager"), nullptr);
    // A handle can report after the second load whether the first copy is still alive, which a raw
    // pointer cannot.
    engine::Handle<TestManager> first(placed);
    Load(1);  // the scene brings a second copy
    EXPECT_TRUE(first);
    EXPECT_NE(TestManager::Instance(), first.get());
}

TEST_F(Singletons, QuittingMeansNoInstanceEvenWhenOneExists) {
    TestManager::Instance();
    EXPECT_TRUE(TestManager::HasInstance());
    engine->Quit();
    EXPECT_FALSE(TestManager::HasInstance());
    EXPECT_EQ(TestManager::Instance(), nullptr);
}

TEST_F(Singletons, AManagerMadeOnFirstUseMayAskForItselfWhileItWakes) {
    SelfAskingManager* made = SelfAskingManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->seenInAwake, made);
}

// Asks for a manager that never existed while the application quits.
struct AsksDuringQuit : engine::MonoBehaviour {
    // Starts as true, so reading false later proves that the quit callback ran and got null.
    inline static bool gotOne = true;
    void OnApplicationQuit() override { gotOne = TestManager::Instance() != nullptr; }
};

TEST_F(Singletons, NothingIsMadeOnceTheApplicationQuits) {
    engine::GameObject::Create("Asker")->AddComponent<AsksDuringQuit>();
    AsksDuringQuit::gotOne = true;
    engine->Quit();
    EXPECT_FALSE(AsksDuringQuit::gotOne);
}

TEST_F(Singletons, QuitNoticeOfAnEarlierRunDoesNotCarryOver) {
    TestManager::Instance();
    engine->Quit();
    // The old engine goes before the new one starts, so the state left by its quit is all that
    // could still block the lookup.
    engine.reset();
    Start();
    EXPECT_NE(TestManager::Instance(), nullptr);
}

TEST_F(Singletons, SceneScopedLookupsFollowTheScene) {
    Load(2);
    TestSceneManager* first = TestSceneManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "Placed");
    Load(0);
    EXPECT_FALSE(TestSceneManager::HasInstance());
    TestSceneManager* made = TestSceneManager::Instance();
    ASSERT_NE(made, nullptr);
    // A holder made for the scene-scoped kind does not get the "(singleton)" prefix that the
    // persistent kind has.
    EXPECT_EQ(made->gameObject()->name(), "New Game Object");
}

TEST(QzDebug, ColouredLineWrapsTheMessage) {
    testing_support::LogCapture log;
    QzDebug::Log("hello", QzColor::Red);
    EXPECT_TRUE(log.Contains("<color=red>hello</color>"));
}

}  // namespace
