/*
 * Hands out copies of templates and takes them back for reuse. A spawn takes a waiting copy from
 * the template's ObjectPool or instantiates a new one, and _copies holds a record for each, which
 * despawns, queries and the end-of-frame pass consult. Delayed despawns and finished effects are
 * collected at the end of the frame and go through the same Despawn as direct calls. Switching a
 * copy on or off can run script code that calls back into the manager, so records are updated
 * before the switch and checked again after it.
 */
#include "engine/core/PoolManager.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/PoolSettings.h"
#include "engine/core/Transform.h"

namespace engine {

PoolManager::PoolManager(Engine& engine) : _engine(engine) {
    // The hook keeps a bare pointer to this manager, which must therefore live as long as the
    // engine runs its end-of-frame hooks.
    engine.AddPhaseHook(FramePhase::EndOfFrame, [this] { EndOfFrame(); });
}

// Defined here because destroying the unique_ptr pools needs the full ObjectPool type, which the
// header only declares.
PoolManager::~PoolManager() = default;

PoolManager& PoolManager::Instance() {
    return Engine::Current().Service<PoolManager>();
}

Transform* PoolManager::root() {
    if (!_root) {
        _root = GameObject::Create("Pool");
        // The old holder sat under the lost root; clearing the handle makes PreloadHolder build
        // one under the new root.
        _holder = nullptr;
    }
    return _root->transform();
}

// Preloaded copies are made under this inactive object so that they are not awoken before their first spawn.
Transform* PoolManager::PreloadHolder() {
    Transform* r = root();
    if (!_holder) {
        _holder = GameObject::Create("Pool Preload");
        _holder->SetActive(false);
        _holder->transform()->SetParent(r, false);
    }
    return _holder->transform();
}

ObjectPool& PoolManager::PoolFor(const GameObject* original) {
    // Pools are never erased, so the raw pool pointers in the copies' records stay valid for the
    // manager's lifetime.
    auto& pool = _pools[original->GetInstanceID()];
    if (!pool) pool = std::make_unique<ObjectPool>();
    return *pool;
}

PoolManager::Copy* PoolManager::Find(const GameObject* object) {
    if (!object) return nullptr;
    auto it = _copies.find(object->GetInstanceID());
    // A record can outlast its object until EndOfFrame erases it; until then it counts as not
    // found.
    return it != _copies.end() && it->second.object ? &it->second : nullptr;
}

const PoolManager::Copy* PoolManager::Find(const GameObject* object) const {
    return const_cast<PoolManager*>(this)->Find(object);
}

// A new copy of the pool's template, in its first life.
void PoolManager::Track(GameObject* copy, ObjectPool& pool, bool waiting) {
    Copy& entry = _copies[copy->GetInstanceID()];
    entry.pool = &pool;
    entry.object = copy;
    entry.waiting = waiting;
    entry.life = 1;
}

GameObject* PoolManager::Spawn(const GameObject* original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    if (!original) {
        Debug::LogError("pool: spawn of a missing template");
        return nullptr;
    }
    ObjectPool& pool = PoolFor(original);
    Transform* under = parent ? parent : root();
    GameObject* copy = pool.TakeFree();
    if (copy) {
        // Copies are recorded before they enter a free list, and this lookup relies on that.
        Copy* entry = Find(copy);
        // The record changes before SetActive, so an OnEnable that despawns the copy finds it
        // spawned and is not turned away.
        entry->waiting = false;
        ++entry->life;
        // Parent and pose are set while the copy is still inactive, so OnEnable already sees them.
        copy->transform()->SetParent(under, false);
        copy->transform()->SetPositionAndRotation(position, rotation);
        copy->SetActive(true);
    } else {
        copy = Instantiate(original, position, rotation, under);
        if (!copy) return nullptr;
        Track(copy, pool, false);
        // An inactive template makes inactive copies; a spawned one is always active.
        if (!copy->activeSelf()) copy->SetActive(true);
    }
    // Looked up again: Awake or OnEnable may have despawned or destroyed it.
    Copy* entry = Find(copy);
    if (!entry) return nullptr;
    // Parts are gathered anew for each life, since children may have come or gone. A copy that is
    // already waiting again keeps an empty list.
    entry->finishables.clear();
    if (entry->waiting) return copy;
    for (IFinishable* f : copy->GetComponentsInChildren<IFinishable>(true))
        entry->finishables.emplace_back(f);
    return copy;
}

void PoolManager::Despawn(GameObject* copy, float seconds) {
    if (!copy) return;
    Copy* entry = Find(copy);
    if (!entry) {
        Debug::LogWarning("pool: \"" + copy->name() + "\" was not made by a pool; destroyed instead");
        Object::Destroy(copy, seconds);
        return;
    }
    if (entry->waiting) return;
    if (seconds > 0.0f) {
        // The life ties the request to this use of the copy. A first-life copy despawned at time
        // 10 with 2 seconds is stored as life 1, due 12; if it goes back at 11 and is spawned
        // again, its life is 3 and the request is dropped.
        _delayed.push_back({Handle<GameObject>(copy), entry->life, _engine.clock().time() + seconds});
        return;
    }
    // Marked before SetActive, so an OnDisable that despawns the same copy returns early instead
    // of putting it into the pool twice.
    entry->waiting = true;
    ++entry->life;
    copy->SetActive(false);
    // The entry pointer still holds if OnDisable spawned other copies, because insertions into an
    // unordered_map do not move its elements.
    if (!entry->object) return;  // destroyed by its own OnDisable
    copy->transform()->SetParent(root(), true);
    if (!entry->pool->Keep(copy)) {
        _copies.erase(copy->GetInstanceID());
        Object::Destroy(copy);
    }
}

void PoolManager::Preload(const GameObject* original, int count) {
    if (!original) {
        Debug::LogError("pool: preload of a missing template");
        return;
    }
    ObjectPool& pool = PoolFor(original);
    // With a count of 4, a capacity of 3 and one copy waiting, two are made before the full pool
    // ends the loop.
    while (pool.freeCount() < count && !pool.full()) {
        GameObject* copy = Instantiate(original, PreloadHolder(), false);
        if (!copy) return;
        // Switched off itself before it leaves the inactive holder; otherwise the move to the root
        // would make it active and wake it.
        copy->SetActive(false);
        copy->transform()->SetParent(root(), false);
        Track(copy, pool, true);
        pool.Keep(copy);
    }
}

void PoolManager::SetCapacity(const GameObject* original, int capacity) {
    // A negative capacity becomes 0, which means no limit. Copies already waiting above a lowered
    // capacity stay.
    if (original) PoolFor(original).capacity = std::max(0, capacity);
}

void PoolManager::Configure(const PoolSettings& settings) {
    for (size_t i = 0; i < settings.pools.size(); ++i) {
        const PoolEntry& e = settings.pools[i];
        if (!e.prefab) {
            Debug::LogWarning("pool settings \"" + settings.name() + "\": pools[" + std::to_string(i) +
                              "] has no template; skipped");
            continue;
        }
        // The capacity comes first because Preload stops at it.
        SetCapacity(e.prefab.get(), e.capacity);
        Preload(e.prefab.get(), e.preload);
    }
}

bool PoolManager::IsSpawned(const GameObject* object) const {
    const Copy* entry = Find(object);
    return entry && !entry->waiting;
}

int PoolManager::WaitingCount(const GameObject* original) const {
    if (!original) return 0;
    auto it = _pools.find(original->GetInstanceID());
    return it == _pools.end() ? 0 : it->second->freeCount();
}

void PoolManager::EndOfFrame() {
    if (!_delayed.empty()) {
        const double now = _engine.clock().time();
        std::vector<DelayedDespawn> pending;
        // Swapped out so that requests not yet due can be put back into _delayed during the loop.
        pending.swap(_delayed);
        std::vector<Handle<GameObject>> due;
        for (const DelayedDespawn& d : pending) {
            const Copy* entry = Find(d.object.get());
            if (!entry || entry->life != d.life) continue;  // despawned or spawned again since
            // A hair of slack, so that frame times adding up unevenly do not cost a frame.
            if (d.due <= now + 1e-6)
                due.push_back(d.object);
            else
                _delayed.push_back(d);
        }
        for (const Handle<GameObject>& h : due)
            if (GameObject* o = h.get()) Despawn(o);
    }

    // Finished effects: every finishable part can end and has ended.
    std::vector<Handle<GameObject>> finished;
    // Finished copies are only collected in this loop: Despawn may erase records and OnDisable may
    // spawn copies, and either could invalidate the iterator.
    for (auto it = _copies.begin(); it != _copies.end();) {
        Copy& c = it->second;
        if (!c.object) {
            it = _copies.erase(it);  // gone with its scene or destroyed
            continue;
        }
        if (!c.waiting && !c.finishables.empty()) {
            bool done = true;
            // Destroyed parts are skipped, so this tells a copy whose remaining parts have ended
            // from one with no parts left, which stays spawned.
            bool any = false;
            for (const Handle<IFinishable>& f : c.finishables) {
                const IFinishable* part = f.get();
                if (!part) continue;
                any = true;
                if (!part->CanFinish() || !part->IsFinished()) {
                    done = false;
                    break;
                }
            }
            if (done && any) finished.push_back(c.object);
        }
        ++it;
    }
    for (const Handle<GameObject>& h : finished)
        if (GameObject* o = h.get()) Despawn(o);
}

}  // namespace engine
