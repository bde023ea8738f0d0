/*
 * Drives the pool manager through a running engine, using templates, pool settings and scenes that
 * the fixture writes as JSON before the engine starts. A probe component on each template object
 * counts its life-cycle hooks and can be told to end, so the tests can tell a reused copy from a
 * fresh one and see when an effect goes back by itself. Copies move between spawned and waiting
 * through Spawn and Despawn, and each pool is looked up by its template. Delays, deferred destroys
 * and self-return advance with engine frames, so those tests step the engine before they check.
 */
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/IFinishable.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/PoolManager.h"
#include "engine/core/PoolSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "support/EngineTestSupport.h"

using engine::GameObject;
using engine::PoolManager;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Counts its hooks and plays an "effect" that a test can end.
class PoolProbe : public engine::MonoBehaviour, public engine::IFinishable {
public:
    // The one registered field, so template data can set it, as Fire's Smoke child does. The
    // counters and flags below are plain run-time state.
    bool looping = false;
    // A preloaded copy still has zero in all three, because its hooks wait for the first spawn.
    int awakes = 0, enables = 0, disables = 0;
    int hits = 0;  // run-time state a reused copy must keep
    // Set by hand in the tests. It survives a return to the pool like any other member, so a test
    // that reuses a copy has to clear it.
    bool finished = false;

    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    // A looping part answers false here, and that keeps its whole effect out even when finished is
    // true.
    bool CanFinish() const override { return !looping; }
    bool IsFinished() const override { return finished; }
};

// Built during static initialization, so the name is known before any test reads a template that
// mentions "PoolProbe".
const engine::TypeRegistration<PoolProbe> probeRegistration("PoolProbe", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("looping", &PoolProbe::looping);
});

// EngineFixture supplies the assets folder, the engine, Start() and Frames(). The members stay
// protected so that the classes TEST_F derives can reach them.
class Pool : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        // A single part that can end; most tests use this template.
        assets.Write("templates/Spark.json",
                     R"({"objects": [{"name": "Spark", "components": [{"type": "PoolProbe"}]}]})");
        // The root can end but its child loops, so the effect as a whole stays out.
        assets.Write("templates/Fire.json",
                     R"({"objects": [{"name": "Fire", "components": [{"type": "PoolProbe"}],
                         "children": [{"name": "Smoke", "components": [{"type": "PoolProbe", "fields": {"looping": true}}]}]}]})");
        // Two parts that can both end, used to show that the root alone does not decide.
        assets.Write("templates/Burst.json",
                     R"({"objects": [{"name": "Burst", "components": [{"type": "PoolProbe"}],
                         "children": [{"name": "Sparks", "components": [{"type": "PoolProbe"}]}]}]})");
        // The first entry is valid. The null prefab in the second must be reported by its index
        // without spoiling the first.
        assets.Write(
            "config/pools.json",
            R"({"type": "PoolSettings", "pools": [{"prefab": {"template": "Spark"}, "preload": 2, "capacity": 3},
                                                           {"prefab": null, "preload": 1}]})");
        // The position in this list is the build index: park is 0 and other is 1.
        assets.Write("scenes/build.json", R"({"scenes": ["park", "other"]})");
        assets.Write("scenes/park.json", R"({"objects": []})");
        assets.Write("scenes/other.json", R"({"objects": []})");
        Start();
        engine->Step(0.0);
        spark = engine->assets().Template("Spark");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use spark
        // without checking it again.
        ASSERT_NE(spark, nullptr);
    }
    PoolManager& pools() { return PoolManager::Instance(); }
    static PoolProbe* Probe(GameObject* o) { return o->GetComponent<PoolProbe>(); }

    // The template itself, not a copy. It is what Spawn, Preload, SetCapacity and WaitingCount
    // take to pick the pool.
    GameObject* spark = nullptr;
};

// Follows one copy through two lives. The address, the counters and hits together prove reuse: a
// new object would show one enable and no hits.
TEST_F(Pool, DespawnedCopiesComeBackWithTheirStateAwakeOnceOnEnableEachSpawn) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = pools().Spawn(spark, {1, 2, 3}, Quaternion::Euler(0, 90, 0));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    // With no parent given, a copy lives under the pool's root, and it is there again while it
    // waits.
    EXPECT_EQ(a->transform()->parent(), pools().root());
    EXPECT_EQ(Probe(a)->awakes, 1);
    EXPECT_EQ(Probe(a)->enables, 1);
    // A value the pool knows nothing about; it must still be 5 after the second spawn.
    Probe(a)->hits = 5;

    pools().Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(Probe(a)->disables, 1);
    EXPECT_EQ(a->transform()->parent(), pools().root());
    EXPECT_EQ(pools().WaitingCount(spark), 1);
    pools().Despawn(a);  // already waiting: nothing
    // A second disable here would mean the copy had been put away twice, and two later spawns
    // could then share one object.
    EXPECT_EQ(Probe(a)->disables, 1);

    // One copy is waiting, so this must take it, move it under the given parent and place it anew.
    GameObject* b = pools().Spawn(spark, {4, 5, 6}, Quaternion::identity(), parent->transform());
    EXPECT_EQ(b, a);
    EXPECT_EQ(Probe(b)->awakes, 1);
    EXPECT_EQ(Probe(b)->enables, 2);
    EXPECT_EQ(Probe(b)->hits, 5);
    EXPECT_EQ(b->transform()->parent(), parent->transform());
    EXPECT_EQ(b->transform()->position(), Vector3(4, 5, 6));
    // With the only copy out, the next spawn makes a new one.
    GameObject* c = pools().Spawn(spark, {}, Quaternion::identity());
    EXPECT_NE(c, a);
    EXPECT_TRUE(pools().IsSpawned(c));
}

// Passing a component of the template spawns the whole object and hands back the matching
// component of the copy.
TEST_F(Pool, TypedSpawnReturnsTheCopysComponent) {
    const PoolProbe* original = spark->GetComponent<PoolProbe>();
    PoolProbe* copy = pools().Spawn(original, {0, 1, 0}, Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_TRUE(pools().IsSpawned(copy->gameObject()));
    EXPECT_EQ(copy->awakes, 1);
}

TEST_F(Pool, DespawningAnObjectNoPoolMadeDestroysItWithAWarning) {
    testing_support::LogCapture log;
    // A handle reads as empty once its object is destroyed, which a raw pointer could not show.
    engine::Handle<GameObject> stray(GameObject::Create("stray"));
    pools().Despawn(stray.get());
    EXPECT_TRUE(log.Contains("\"stray\" was not made by a pool"));
    EXPECT_TRUE(stray);  // destroys are deferred to the end of the frame
    engine->Step(0.01);
    EXPECT_FALSE(stray);
}

TEST_F(Pool, DelayedDespawnCountsScaledTimeAndIsDroppedByAnEarlierDespawn) {
    GameObject* a = pools().Spawn(spark, {}, Quaternion::identity());
    pools().Despawn(a, 0.5f);
    // At scale 0 the 40 frames cover 2 seconds of real time but no scaled time, so the 0.5 second
    // delay has not begun to run down.
    engine::Time::SetTimeScale(0.0f);
    Frames(40, 0.05);
    EXPECT_TRUE(pools().IsSpawned(a));
    engine::Time::SetTimeScale(1.0f);
    // Nine frames of 0.05 make 0.45 seconds, just short of the delay; the tenth reaches 0.5.
    Frames(9, 0.05);
    EXPECT_TRUE(pools().IsSpawned(a));
    Frames(1, 0.05);
    EXPECT_FALSE(pools().IsSpawned(a));

    // Despawned early and spawned again: the old delayed despawn belongs to the earlier life.
    GameObject* b = pools().Spawn(spark, {}, Quaternion::identity());
    ASSERT_EQ(b, a);
    pools().Despawn(b, 0.5f);
    Frames(2, 0.05);
    pools().Despawn(b);
    EXPECT_EQ(pools().Spawn(spark, {}, Quaternion::identity()), b);
    // One more second takes the clock well past the old 0.5 second deadline. If that request were
    // still alive, b would be put away here and disables would reach 3.
    Frames(20, 0.05);
    EXPECT_TRUE(pools().IsSpawned(b));
    EXPECT_EQ(Probe(b)->disables, 2);
}

// Preloading must not run Awake, OnEnable or OnDisable. A copy switched on and off while being
// made would show extra enables and a disable here.
TEST_F(Pool, PreloadMakesCopiesThatWakeOnlyWhenFirstSpawned) {
    pools().Preload(spark, 3);
    EXPECT_EQ(pools().WaitingCount(spark), 3);
    GameObject* a = pools().Spawn(spark, {}, Quaternion::identity());
    EXPECT_EQ(Probe(a)->awakes, 1);
    EXPECT_EQ(Probe(a)->enables, 1);
    EXPECT_EQ(Probe(a)->disables, 0);
    EXPECT_EQ(pools().WaitingCount(spark), 2);
}

// The limit applies to waiting copies, not to spawned ones: two are out at once with a capacity of
// 1.
TEST_F(Pool, CapacityLimitsTheCopiesKeptWaiting) {
    pools().SetCapacity(spark, 1);
    GameObject* a = pools().Spawn(spark, {}, Quaternion::identity());
    engine::Handle<GameObject> b(pools().Spawn(spark, {}, Quaternion::identity()));
    pools().Despawn(a);
    // The place is already taken by a, so b is destroyed instead of kept, and its handle empties
    // after the next step.
    pools().Despawn(b.get());
    EXPECT_EQ(pools().WaitingCount(spark), 1);
    engine->Step(0.01);
    EXPECT_FALSE(b);
    // Preload obeys the same limit: asking for 5 leaves the count at 1.
    pools().Preload(spark, 5);
    EXPECT_EQ(pools().WaitingCount(spark), 1);
}

TEST_F(Pool, PoolsAreSetUpFromData) {
    testing_support::LogCapture log;
    const engine::PoolSettings* settings = engine->assets().Load<engine::PoolSettings>("pools");
    ASSERT_NE(settings, nullptr);
    pools().Configure(*settings);
    EXPECT_EQ(pools().WaitingCount(spark), 2);
    EXPECT_TRUE(log.Contains("pools[1] has no template"));
    std::vector<GameObject*> out;
    for (int i = 0; i < 5; ++i)
        out.push_back(pools().Spawn(spark, {}, Quaternion::identity()));
    for (GameObject* o : out)
        pools().Despawn(o);
    // Preload gave 2 waiting copies and five spawns took those and made 3 more. Of the five
    // returned, the capacity of 3 keeps three.
    EXPECT_EQ(pools().WaitingCount(spark), 3);
}

// An effect goes back when every probe in its tree can finish and has finished. Nobody calls
// Despawn here; stepping frames is enough.
TEST_F(Pool, FinishedEffectsReturnThemselvesOnceEveryPartHasEnded) {
    GameObject* burst = pools().Spawn(engine->assets().Template("Burst"), {}, Quaternion::identity());
    GameObject* fire = pools().Spawn(engine->assets().Template("Fire"), {}, Quaternion::identity());
    GameObject* plain = pools().Spawn(spark, {}, Quaternion::identity());
    // Fetched while the copy is out; the pointer stays good later because the same copy is reused.
    PoolProbe* sparks = burst->transform()->GetChild(0)->gameObject()->GetComponent<PoolProbe>();
    Frames(3);
    EXPECT_TRUE(pools().IsSpawned(burst));

    Probe(burst)->finished = true;
    Frames(1);
    EXPECT_TRUE(pools().IsSpawned(burst));  // its child still plays
    sparks->finished = true;
    Frames(1);
    EXPECT_FALSE(pools().IsSpawned(burst));
    EXPECT_EQ(Probe(burst)->disables, 1);

    // A looping part never ends, whatever it says.
    Probe(fire)->finished = true;
    fire->transform()->GetChild(0)->gameObject()->GetComponent<PoolProbe>()->finished = true;
    Frames(3);
    EXPECT_TRUE(pools().IsSpawned(fire));
    // Back from the pool, the effect plays again until it ends again.
    Probe(burst)->finished = false;
    // Both flags are cleared before the respawn, since a copy keeps its state and would otherwise
    // count as ended at once.
    sparks->finished = false;
    EXPECT_EQ(pools().Spawn(engine->assets().Template("Burst"), {}, Quaternion::identity()), burst);
    Frames(2);
    EXPECT_TRUE(pools().IsSpawned(burst));
    Probe(plain)->finished = true;
    Frames(1);
    EXPECT_FALSE(pools().IsSpawned(plain));
}

// Copies belong to the scene that holds the pool root, so a scene change destroys spawned and
// waiting ones alike, and the pool must drop its record of them.
TEST_F(Pool, CopiesUnderThePoolRootGoWithTheSceneAndAreForgotten) {
    engine->scenes().LoadScene(0);
    // Loading takes several frames, so the test steps on and then asserts that the scene has
    // really changed.
    Frames(8);
    ASSERT_EQ(engine->scenes().activeScene().name, "park");
    engine::Handle<GameObject> a(pools().Spawn(spark, {}, Quaternion::identity()));
    // The first copy is still out, so this makes a second one; one copy is then out and one
    // waiting when the scene goes.
    engine::Handle<GameObject> waiting(pools().Spawn(spark, {}, Quaternion::identity()));
    pools().Despawn(waiting.get());
    engine->scenes().LoadScene(1);
    Frames(8);
    ASSERT_EQ(engine->scenes().activeScene().name, "other");
    EXPECT_FALSE(a);
    EXPECT_FALSE(waiting);
    EXPECT_EQ(pools().WaitingCount(spark), 0);
    // A new root in the new scene, and a fresh copy.
    GameObject* b = pools().Spawn(spark, {}, Quaternion::identity());
    ASSERT_NE(b, nullptr);
    // One Awake marks a new object rather than one left from the old scene.
    EXPECT_EQ(Probe(b)->awakes, 1);
    EXPECT_EQ(b->sceneId(), engine->scenes().activeScene().id);
    pools().Despawn(b);
    EXPECT_EQ(pools().WaitingCount(spark), 1);
}

}  // namespace
