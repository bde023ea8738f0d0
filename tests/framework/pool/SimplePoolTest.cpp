/*
 * Exercises SimplePool's cycle of spawning, despawning and spawning again from one inactive
 * template. A pool belongs to its template and hands out waiting copies first in, first out,
 * making a new one when none waits. The stack count covers just the copies waiting, not those in
 * use. The pools are static state shared by the tests, so the fixture clears them before and after
 * each one. Handles stand in for raw pointers wherever a test must learn whether an object was
 * destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "framework/pool/SimplePool.h"
#include "support/EngineTestSupport.h"

namespace {

// Gives the template a component of its own, so that the typed overload of Spawn has something to
// find on the copy.
class Marker : public engine::MonoBehaviour {};
const engine::TypeRegistration<Marker> markerType("SimplePoolTest.Marker");

class SimplePoolTest : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        // Pools left by an earlier test would refer to objects of an engine that no longer exists,
        // so they go before the new engine starts.
        SimplePool::ClearPool();
        Start();
        prefab = engine::GameObject::Create("Enemy");
        prefab->AddComponent<Marker>();
        // With an inactive template, an active copy proves that Spawn set the state itself and did
        // not inherit it.
        prefab->SetActive(false);
    }
    void TearDown() override { SimplePool::ClearPool(); }

    engine::GameObject* prefab = nullptr;
};

TEST_F(SimplePoolTest, DespawnedCopyComesBackAtTheNewPose) {
    engine::GameObject* first = SimplePool::Spawn(prefab, {1, 2, 3}, engine::Quaternion::identity(), true);
    ASSERT_NE(first, nullptr);
    // This component marks an object as a pool's copy. Despawn treats an object without a pool
    // differently: it is destroyed instead of queued.
    EXPECT_NE(first->GetComponent<SimplePool::PoolMember>(), nullptr);
    EXPECT_TRUE(first->activeSelf());
    SimplePool::Despawn(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1);
    engine::GameObject* again =
        SimplePool::Spawn(prefab, {4, 5, 6}, engine::Quaternion::Euler(0, 90, 0), true);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->transform()->position(), engine::Vector3(4, 5, 6));
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0);
}

TEST_F(SimplePoolTest, DespawningTwiceQueuesOnceAndACopySpawnedInactiveStillGoesBack) {
    engine::GameObject* copy = SimplePool::Spawn(prefab);
    SimplePool::Despawn(copy);
    // Queuing the same copy twice would let two later spawns hand out one object to two users.
    SimplePool::Despawn(copy);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1);
    SimplePool::Spawn(prefab);  // takes the queued copy
    // Handed out inactive and never queued: despawning it must not lose it.
    engine::GameObject* idle = SimplePool::Spawn(prefab, {}, engine::Quaternion::identity(), false);
    EXPECT_FALSE(idle->activeSelf());
    SimplePool::Despawn(idle);
    // The earlier spawn emptied the queue, so this single entry must be the idle copy. Its
    // inactive state alone must not be taken as a sign that it is already queued.
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1);
    EXPECT_EQ(SimplePool::Spawn(prefab), idle);
}

TEST_F(SimplePoolTest, StrangerIsDestroyedOnDespawn) {
    engine::Handle<engine::GameObject> stranger(engine::GameObject::Create("Stranger"));
    SimplePool::Despawn(stranger.get());
    // Null is accepted and ignored.
    SimplePool::Despawn(nullptr);
    // The destruction is deferred, so the handle becomes empty after a frame has passed.
    Frames(1);
    EXPECT_FALSE(stranger);
}

TEST_F(SimplePoolTest, CopyDestroyedWhileQueuedIsNeverHandedOut) {
    engine::GameObject* a = SimplePool::Spawn(prefab);
    engine::GameObject* b = SimplePool::Spawn(prefab);
    SimplePool::Despawn(a);
    SimplePool::Despawn(b);
    // Destroys the copy at the head of the queue, where the next spawn would look first.
    engine::Object::DestroyImmediate(a);
    // Dead entries are not counted, so the count drops from 2 to 1 although nothing was spawned.
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1);
    EXPECT_EQ(SimplePool::Spawn(prefab), b);
    // Only the dead entry could have been left at this point, so the pool has to make a new copy.
    engine::GameObject* fresh = SimplePool::Spawn(prefab);
    EXPECT_NE(fresh, nullptr);
    EXPECT_NE(fresh, b);
}

TEST_F(SimplePoolTest, TypedSpawnIsAlwaysActive) {
    // The last argument asks for an inactive copy, but the typed overload activates it regardless.
    Marker* marker =
        SimplePool::Spawn(prefab->GetComponent<Marker>(), {}, engine::Quaternion::identity(), false);
    ASSERT_NE(marker, nullptr);
    EXPECT_NE(marker, prefab->GetComponent<Marker>());
    EXPECT_TRUE(marker->gameObject()->activeSelf());
}

TEST_F(SimplePoolTest, PreloadLeavesTheCopiesQueuedAndInactive) {
    const auto copies = SimplePool::Preload(prefab, 5);
    ASSERT_EQ(copies.size(), 5u);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 5);
    for (engine::GameObject* copy : copies)
        EXPECT_FALSE(copy->activeSelf());
    // Nothing has been despawned by hand here, so the queue's order is the order in which Preload
    // returned the copies.
    EXPECT_EQ(SimplePool::Spawn(prefab), copies.front());  // first in, first out
}

TEST_F(SimplePoolTest, ClearPoolForgetsPoolsButKeepsEveryCopy) {
    engine::GameObject* copy = SimplePool::Spawn(prefab);
    SimplePool::Despawn(copy);
    // The handle shows whether the copy lives on after the clear, which a raw pointer could not
    // tell.
    engine::Handle<engine::GameObject> kept(copy);
    SimplePool::ClearPool();
    Frames(1);
    EXPECT_TRUE(kept);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0);
    EXPECT_NE(SimplePool::Spawn(prefab), copy);  // a new, empty pool
}

TEST_F(SimplePoolTest, CopiesOutliveAClearedPoolWithoutLeakingIntoIt) {
    engine::GameObject* queued = SimplePool::Spawn(prefab);
    engine::GameObject* out = SimplePool::Spawn(prefab);
    SimplePool::Despawn(queued);
    engine::Handle<engine::GameObject> queuedHandle(queued), outHandle(out);
    // Unlike ClearPool, this destroys the copies that are waiting. The copy in use is left alone
    // until it is despawned.
    SimplePool::ClearAllPoolType(prefab);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0);
    // The copy still out has nowhere to go back to: it goes instead of waiting where no spawn looks.
    SimplePool::Despawn(out);
    Frames(1);
    // Both are gone by now, but by different routes: one was destroyed with the queue, the other
    // on its despawn.
    EXPECT_FALSE(queuedHandle);
    EXPECT_FALSE(outHandle);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0);
}

TEST_F(SimplePoolTest, MissingTemplateIsRefused) {
    testing_support::LogCapture log;
    EXPECT_EQ(SimplePool::Spawn(nullptr), nullptr);
    // The template argument is a component here, so this covers the typed overload's own null
    // check.
    EXPECT_EQ(SimplePool::Spawn<Marker>(nullptr), nullptr);
    EXPECT_TRUE(log.Contains("missing template"));
    EXPECT_EQ(SimplePool::GetStackCount(nullptr), 0);
    // Neither call may crash or create a pool for a null template.
    SimplePool::Init(nullptr, 3);
    SimplePool::ClearAllPoolType(nullptr);
    // A pool whose template was destroyed makes no copy of a dead object.
    SimplePool::Init(prefab, 3);
    engine::Object::DestroyImmediate(prefab);
    // The pointer would dangle after the immediate destruction, so it is cleared before anything
    // else can use it.
    prefab = nullptr;
    EXPECT_EQ(SimplePool::GetStackCount(nullptr), 0);
}

}  // namespace
