#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// My small pool: one queue of inactive copies per template, for the shooting gallery. Everything else
// spawns from the engine's PoolManager. Nothing on a reused copy is reset but its pose and active flag.
class SimplePool {
public:
    // Makes the template's pool with room for `qty` copies; makes no copy.
    static void Init(const engine::GameObject* prefab, int qty);
    // Pre-warms: afterwards at least `qty` inactive copies wait. Returns the `qty` copies fetched.
    static std::vector<engine::GameObject*> Preload(const engine::GameObject* prefab, int qty);

    static engine::GameObject* Spawn(const engine::GameObject* prefab);
    // Null (with a warning) for a missing template.
    static engine::GameObject* Spawn(const engine::GameObject* prefab, const engine::Vector3& pos,
                                     const engine::Quaternion& rot, bool isActive);
    template <class T>
    static T* Spawn(const T* prefab) {
        return Spawn(prefab, engine::Vector3::zero(), engine::Quaternion::identity(), true);
    }
    // The copy's component of type T; always active, whatever `isActive` says.
    template <class T>
    static T* Spawn(const T* prefab, const engine::Vector3& pos, const engine::Quaternion& rot,
                    bool isActive) {
        (void)isActive;
        engine::GameObject* copy = Spawn(prefab ? prefab->gameObject() : nullptr, pos, rot, true);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    // Back to its pool. Objects no pool made, and copies whose pool was cleared, are destroyed.
    static void Despawn(engine::GameObject* obj);
    // Destroys every waiting copy of the template and forgets its pool.
    static void ClearAllPoolType(const engine::GameObject* prefab);
    static int GetStackCount(const engine::GameObject* prefab);
    // Forgets every pool; no copy is destroyed.
    static void ClearPool();

private:
    static constexpr int DEFAULT_POOL_SIZE = 3;

    struct Pool {
        std::deque<engine::Handle<engine::GameObject>> inactive;
        engine::Handle<engine::GameObject> prefab;

        engine::GameObject* Spawn(const engine::Vector3& pos, const engine::Quaternion& rot, bool isActive,
                                  const std::shared_ptr<Pool>& self);
        bool Holds(const engine::GameObject* obj) const;
        void Enqueue(engine::GameObject* obj);
    };

public:
    // The mark of a copy's pool. It only observes the pool, so a copy that outlives a cleared pool
    // finds it gone instead of pointing into freed memory.
    class PoolMember : public engine::MonoBehaviour {
    public:
        std::weak_ptr<Pool> myPool;
    };

private:
    static std::shared_ptr<Pool> FindPool(const engine::GameObject* prefab);
    static std::shared_ptr<Pool> MakePool(const engine::GameObject* prefab, int qty);

    // By the template's instance id: ids are never reused, so a destroyed template's pool is never
    // mistaken for a new one's.
    inline static std::unordered_map<int64_t, std::shared_ptr<Pool>> pools;
};
