#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

// Spawns one pooled copy under itself when a scene event calls Spawn.
class PoolObjectSpawner : public engine::MonoBehaviour {
public:
    void Spawn();

private:
    friend struct PoolObjectSpawnerFields;
    engine::Handle<engine::GameObject> itemPrefab;
    engine::Vector3 spawnOffset;
    float scale = 1.0f;
};
