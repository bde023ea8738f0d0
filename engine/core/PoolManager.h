#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/IFinishable.h"
#include "engine/core/Instantiate.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class ObjectPool;
class PoolSettings;
class Transform;

// Spawns copies of templates and takes them back for reuse. A spawned copy is activated (Awake on its
// first use, OnEnable every time); a despawned one is deactivated (OnDisable) and waits, state and all,
// under the pool root, which lives in the active scene: copies under it go with the scene and are
// forgotten. No spawn or despawn hooks beyond OnEnable/OnDisable are called.
class PoolManager : public EngineService {
public:
    explicit PoolManager(Engine& engine);
    ~PoolManager() override;

    static PoolManager& Instance();

    // Under `parent`, or the pool root when null, at the given world pose.
    GameObject* Spawn(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                      Transform* parent = nullptr);
    // The copy's counterpart of a component of the template.
    template <class T>
    T* Spawn(const T* original, const Vector3& position, const Quaternion& rotation,
             Transform* parent = nullptr);

    // Back to its pool now, or after `seconds` of scaled time unless it is despawned or spawned again first.
    // A copy already waiting is left alone; an object no pool made is destroyed, with a warning.
    void Despawn(GameObject* copy, float seconds = 0.0f);

    // Makes copies (not yet awoken) until `count` wait in the template's pool, within its capacity.
    void Preload(const GameObject* original, int count);
    void SetCapacity(const GameObject* original, int capacity);
    void Configure(const PoolSettings& settings);

    bool IsSpawned(const GameObject* object) const;
    int WaitingCount(const GameObject* original) const;
    Transform* root();

private:
    struct Copy {
        ObjectPool* pool = nullptr;
        Handle<GameObject> object;
        bool waiting = false;
        uint64_t life = 0;  // bumped at every spawn and despawn; a delayed despawn belongs to one life
        std::vector<Handle<IFinishable>> finishables;
    };
    struct DelayedDespawn {
        Handle<GameObject> object;
        uint64_t life;
        double due;
    };

    ObjectPool& PoolFor(const GameObject* original);
    void Track(GameObject* copy, ObjectPool& pool, bool waiting);
    Copy* Find(const GameObject* object);
    const Copy* Find(const GameObject* object) const;
    Transform* PreloadHolder();
    void EndOfFrame();

    Engine& _engine;
    std::unordered_map<int64_t, std::unique_ptr<ObjectPool>> _pools;  // by template instance id
    std::unordered_map<int64_t, Copy> _copies;                        // by copy instance id
    std::vector<DelayedDespawn> _delayed;
    Handle<GameObject> _root;
    Handle<GameObject> _holder;
};

template <class T>
T* PoolManager::Spawn(const T* original, const Vector3& position, const Quaternion& rotation,
                      Transform* parent) {
    if (!original) return nullptr;
    GameObject* copy = Spawn(original->gameObject(), position, rotation, parent);
    return copy ? dynamic_cast<T*>(detail::CounterpartIn(*original->gameObject(), *copy, *original))
                : nullptr;
}

}  // namespace engine
