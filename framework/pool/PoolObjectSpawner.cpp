/*
 * Takes a copy of the prefab from the engine's pool, places it near this object and gives it a
 * uniform scale. The separate Describe struct is the header's friend, which lets the registration
 * reach the private fields.
 */
#include "framework/pool/PoolObjectSpawner.h"

#include "engine/core/PoolManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"

struct PoolObjectSpawnerFields {
    static void Describe(engine::TypeRegistration<PoolObjectSpawner>& t) {
        t.Base<engine::MonoBehaviour>();
        t.Field("itemPrefab", &PoolObjectSpawner::itemPrefab)
            .Field("spawnOffset", &PoolObjectSpawner::spawnOffset)
            .Field("scale", &PoolObjectSpawner::scale)
            .Method("Spawn", &PoolObjectSpawner::Spawn);
    }
};

namespace {
const engine::TypeRegistration<PoolObjectSpawner> registration("PoolObjectSpawner",
                                                               PoolObjectSpawnerFields::Describe);
}  // namespace

void PoolObjectSpawner::Spawn() {
    // The offset is added in world axes, so turning the spawner does not turn it.
    engine::GameObject* copy = engine::PoolManager::Instance().Spawn(
        itemPrefab.get(), transform()->position() + spawnOffset, engine::Quaternion::identity(), transform());
    // Set after each spawn, as a pooled copy may carry another scale.
    if (copy) copy->transform()->SetLocalScale({scale, scale, scale});
}
