#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "framework/physics/PhysicAgent.h"
#include "player/items/BasePickableItem.h"

namespace testing_support {

// Gives `object` (which may be inactive, a template) the parts of a loose item: a body that floats
// where it is put, a small box collider, a physics agent and an outline, then the item itself.
template <class Item = BasePickableItem>
Item* EquipPickable(engine::GameObject* object) {
    object->AddComponent<engine::Rigidbody>()->useGravity = false;
    object->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    auto* agent = object->AddComponent<PhysicAgent>();
    auto* item = object->AddComponent<Item>();
    item->physicAgent = agent;
    item->highlight = object->AddComponent<engine::Outline>();
    return item;
}

}  // namespace testing_support
