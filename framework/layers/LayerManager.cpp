/*
 * Walks an object tree depth first to change its layers and walks it again to put them back, with
 * a map from instance id to original layer linking the two passes.
 */
#include "framework/layers/LayerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<LayerManager> registration("LayerManager");
}

void LayerManager::SetLayer(engine::GameObject* go, int layer) {
    if (!go) return;
    // An existing entry is kept: going from 0 to 5 and then to 7 still restores 0.
    _defaultLayerMap.try_emplace(go->GetInstanceID(), go->layer());
    go->SetLayer(layer);
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i)
        SetLayer(t->GetChild(i)->gameObject(), layer);
}

void LayerManager::ResetLayer(engine::GameObject* go) {
    if (!go) return;
    auto it = _defaultLayerMap.find(go->GetInstanceID());
    if (it != _defaultLayerMap.end()) {
        go->SetLayer(it->second);
        _defaultLayerMap.erase(it);
    }
    // Children are visited even when this object had no entry, since SetLayer may have started
    // lower down.
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i)
        ResetLayer(t->GetChild(i)->gameObject());
}
