/*
 * Keeps a first-in, first-out queue of inactive copies for each template and hands them out again
 * before instantiating more. A spawn takes the front copy or makes one, and a new copy is marked
 * with its pool; Despawn follows that mark to put it back at the end. The static map owns the
 * pools and the marks only observe them, so removing a pool from the map cuts its copies loose.
 * Copies in use are not tracked.
 */
#include "framework/pool/SimplePool.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<SimplePool::PoolMember> memberType("SimplePool.PoolMember", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
});
}  // namespace

std::shared_ptr<SimplePool::Pool> SimplePool::FindPool(const engine::GameObject* prefab) {
    if (!prefab) return nullptr;
    auto it = pools.find(prefab->GetInstanceID());
    return it == pools.end() ? nullptr : it->second;
}

std::shared_ptr<SimplePool::Pool> SimplePool::MakePool(const engine::GameObject* prefab, int qty) {
    auto pool = std::make_shared<Pool>();
    // The const is dropped because the handle stores a mutable pointer.
    pool->prefab = const_cast<engine::GameObject*>(prefab);
    (void)qty;  // the deque grows on demand; the capacity is only a hint
    pools[prefab->GetInstanceID()] = pool;
    return pool;
}

void SimplePool::Init(const engine::GameObject* prefab, int qty) {
    if (!prefab || FindPool(prefab)) return;
    MakePool(prefab, qty);
}

std::vector<engine::GameObject*> SimplePool::Preload(const engine::GameObject* prefab, int qty) {
    std::vector<engine::GameObject*> fetched;
    if (!prefab) {
        engine::Debug::LogWarning("SimplePool: cannot pre-warm a missing template");
        return fetched;
    }
    // Does nothing if the pool exists, so copies already waiting are kept and counted in.
    Init(prefab, qty);
    std::shared_ptr<Pool> pool = FindPool(prefab);
    for (int i = 0; i < qty; ++i)
        if (engine::GameObject* copy =
                pool->Spawn(engine::Vector3::zero(), engine::Quaternion::identity(), false, pool))
            fetched.push_back(copy);
    // Queued only after all are fetched; otherwise each spawn would take back the copy just
    // queued. With 2 waiting and a qty of 5, the loop above takes those 2 and makes 3, leaving 5
    // waiting.
    for (engine::GameObject* copy : fetched)
        pool->Enqueue(copy);
    return fetched;
}

engine::GameObject* SimplePool::Spawn(const engine::GameObject* prefab) {
    return Spawn(prefab, engine::Vector3::zero(), engine::Quaternion::identity(), true);
}

engine::GameObject* SimplePool::Spawn(const engine::GameObject* prefab, const engine::Vector3& pos,
                                      const engine::Quaternion& rot, bool isActive) {
    if (!prefab) {
        engine::Debug::LogWarning("SimplePool: spawn of a missing template refused");
        return nullptr;
    }
    std::shared_ptr<Pool> pool = FindPool(prefab);
    // A template needs no Init first: its first spawn makes the pool.
    if (!pool) pool = MakePool(prefab, DEFAULT_POOL_SIZE);
    return pool->Spawn(pos, rot, isActive, pool);
}

engine::GameObject* SimplePool::Pool::Spawn(const engine::Vector3& pos, const engine::Quaternion& rot,
                                            bool isActive, const std::shared_ptr<Pool>& self) {
    engine::GameObject* copy = nullptr;
    // Skips over dead handles until a live copy turns up or the queue is empty.
    while (!copy && !inactive.empty()) {
        copy = inactive.front().get();  // a copy destroyed while it waited reads null and is dropped
        inactive.pop_front();
    }
    if (!copy) {
        engine::GameObject* original = prefab.get();
        if (!original) {
            engine::Debug::LogWarning("SimplePool: the template of this pool is gone; spawn refused");
            return nullptr;
        }
        copy = engine::Instantiate(original, pos, rot);
        if (!copy) return nullptr;
        // Done once per copy, since the mark stays on it through reuse. The pool cannot derive a
        // weak pointer from its bare this, which is why callers pass self.
        copy->AddComponent<PoolMember>()->myPool = self;
    }
    // The pose comes before activation, so code that runs when a queued copy is enabled sees its
    // new place.
    copy->transform()->SetPositionAndRotation(pos, rot);
    copy->SetActive(isActive);
    return copy;
}

bool SimplePool::Pool::Holds(const engine::GameObject* obj) const {
    // A linear scan, so each despawn costs time in proportion to the waiting copies.
    return std::any_of(
        inactive.begin(), inactive.end(),
        [obj](const engine::Handle<engine::GameObject>& queued) { return queued.get() == obj; });
}

void SimplePool::Pool::Enqueue(engine::GameObject* obj) {
    obj->SetActive(false);
    if (!Holds(obj)) inactive.push_back(obj);
}

void SimplePool::Despawn(engine::GameObject* obj) {
    if (!obj) return;
    PoolMember* member = obj->GetComponent<PoolMember>();
    // Lock yields null once the pool has been freed, which leads to the same branch as having no
    // mark.
    std::shared_ptr<Pool> pool = member ? member->myPool.lock() : nullptr;
    // A copy whose pool was cleared would wait where no spawn looks: it goes, like a stranger.
    if (!pool) {
        engine::Object::Destroy(obj);
        return;
    }
    // Membership of the queue, not the active flag, says whether it waits already: a copy spawned
    // inactive and handed back must still be queued, and a second despawn must not queue it twice.
    pool->Enqueue(obj);
}

void SimplePool::ClearAllPoolType(const engine::GameObject* prefab) {
    std::shared_ptr<Pool> pool = FindPool(prefab);
    // A null template also ends here, so the erase below can dereference it.
    if (!pool) return;
    for (const engine::Handle<engine::GameObject>& queued : pool->inactive)
        if (engine::GameObject* copy = queued.get()) engine::Object::Destroy(copy);
    pool->inactive.clear();
    // Copies still in use survive this, but their marks expire, and a later Despawn destroys them.
    pools.erase(prefab->GetInstanceID());
}

int SimplePool::GetStackCount(const engine::GameObject* prefab) {
    std::shared_ptr<Pool> pool = FindPool(prefab);
    if (!pool) return 0;
    // Handles of destroyed copies stay queued until a spawn meets them, so they are left out: 3
    // queued with 1 destroyed gives 2.
    return static_cast<int>(
        std::count_if(pool->inactive.begin(), pool->inactive.end(),
                      [](const engine::Handle<engine::GameObject>& q) { return q.get(); }));
}

void SimplePool::ClearPool() {
    pools.clear();
}
