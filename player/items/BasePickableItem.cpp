#include "player/items/BasePickableItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Outline.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/GameConfig.h"
#include "framework/config/PickableItemThrowHitConfig.h"
#include "framework/hit/IHittable.h"
#include "framework/layers/Layer.h"
#include "framework/layers/LayerManager.h"
#include "framework/physics/PhysicAgent.h"
#include "player/interaction/InteractData.h"
#include "player/items/config/PickableItemConfig.h"

namespace {
const engine::TypeRegistration<BasePickableItem> registration("BasePickableItem", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("ItemConfig", &BasePickableItem::itemConfig)
        .Field("PhysicAgent", &BasePickableItem::physicAgent)
        .Field("highlight", &BasePickableItem::highlight)
        .Field("offsetPosOnHand", &BasePickableItem::offsetPosOnHand)
        .Field("angleRotOnHand", &BasePickableItem::angleRotOnHand)
        .Field("carryType", &BasePickableItem::carryType)
        .Field("overrideThrowHitConfig", &BasePickableItem::overrideThrowHitConfig)
        .Field("pickableItemThrowHitConfig", &BasePickableItem::pickableItemThrowHitConfig)
        .Field("BlockInteract", &BasePickableItem::blockInteract)
        .Method("Drop", &BasePickableItem::Drop)
        .Method("UnpickAndUpdatePhysic", &BasePickableItem::UnpickAndUpdatePhysic);
});
}  // namespace

std::string BasePickableItem::ItemId() const {
    if (const PickableItemConfig* config = ItemConfig()) return config->ItemId();
    return gameObject()->name();
}

bool BasePickableItem::CanInteract(InteractData& data) {
    data.SetInteractType(InteractType::Pick);
    if (!data.IsNotCarryingItem()) {
        // Empty hands mid-throw also land here and refuse.
        IPickable* carried = data.CarryingItem();
        if (!carried || !carried->IsCanThrow()) return false;
    }
    return engine::Time::time() - _lastTimeUnpick > RepickDelay && !blockInteract && !_isRemoved;
}

void BasePickableItem::Interact(InteractData& data) {
    if (!data.IsNotCarryingItem()) {
        IPickable* carried = data.CarryingItem();
        if (!carried || !carried->IsCanThrow()) return;
        carried->Drop();
    }
    data.SetCarryingItem(this, false, false);
    AssignThrowHitConfig();
}

void BasePickableItem::AssignThrowHitConfig() {
    if (overrideThrowHitConfig) {
        throwHitConfig = pickableItemThrowHitConfig;
        return;
    }
    ConfigManager* cfg = Cfg();
    throwHitConfig = cfg && cfg->gameCfg ? cfg->gameCfg->defaultPickableItemThrowHitConfig : nullptr;
}

void BasePickableItem::Highlight(bool highlighted, engine::Outline*& outlineEffect) {
    outlineEffect = highlight.get();
    if (outlineEffect) outlineEffect->SetHighlighted(highlighted);
}

void BasePickableItem::Pick(engine::Transform* parent) {
    _isInHand = true;
    UpdatePhysicDuringPick();
    UpdateTransformDuringPick(parent);
    LayerManager::Instance()->SetLayer(gameObject(), Layer::FPV());
    _pickedEvent.Dispatch();
}

void BasePickableItem::Unpick() {
    _isInHand = false;
    LayerManager::Instance()->ResetLayer(gameObject());
    _lastTimeUnpick = engine::Time::time();
    _unpickedEvent.Dispatch();
}

void BasePickableItem::UnpickAndUpdatePhysic() {
    Unpick();
    UpdatePhysicDuringUnpick();
}

void BasePickableItem::Throw(engine::Transform* forward) {
    _isInHand = false;
    canHit = true;
    UpdateTransformDuringThrow();
    UpdatePhysicDuringThrow(forward);
    Unpick();
    UpdatePhysicDuringUnpick();
}

void BasePickableItem::Drop() {
    _isInHand = false;
    UpdateTransformDuringDrop();
    UpdatePhysicDuringDrop();
    Unpick();
    UpdatePhysicDuringUnpick();
}

void BasePickableItem::UpdatePhysicDuringPick() {
    if (!physicAgent) return;
    physicAgent->SetColliderEnable(false);
    physicAgent->EnableKinematic();
}

void BasePickableItem::UpdateTransformDuringPick(engine::Transform* parent) {
    if (!parent) return;
    transform()->SetParent(parent, false);
    transform()->SetLocalPositionAndRotation(offsetPosOnHand, engine::Quaternion::Euler(angleRotOnHand));
}

void BasePickableItem::UpdatePhysicDuringUnpick() {
    if (physicAgent) physicAgent->SetColliderEnable(true);
}

void BasePickableItem::UpdateTransformDuringThrow() {
    transform()->SetParent(nullptr, true);
}

void BasePickableItem::UpdatePhysicDuringThrow(engine::Transform* forward) {
    if (physicAgent) physicAgent->Throw(forward, ThrowForce, ThrowUpForce);
}

void BasePickableItem::UpdateTransformDuringDrop() {
    transform()->SetParent(nullptr, true);
}

void BasePickableItem::UpdatePhysicDuringDrop() {
    if (physicAgent) physicAgent->Drop();
}

void BasePickableItem::OnCollisionEnter(const engine::Collision& collision) {
    if (!physicAgent || physicAgent->IsKinematic()) return;
    TryApplyThrowHit(collision);
    AddCollisionBehavior(collision);
}

void BasePickableItem::TryApplyThrowHit(const engine::Collision& collision) {
    if (!canHit || !throwHitConfig) return;
    // Only the first contact after a throw can hit, whatever it struck.
    canHit = false;
    engine::GameObject* other = collision.gameObject.get();
    if (!other || !throwHitConfig->hitImpactLayer.Contains(other->layer())) return;
    if (!throwHitConfig->IsHitSpeed(physicAgent->VelocityMagnitude())) return;
    IHittable* hittable = other->GetComponent<IHittable>();
    if (!hittable) return;
    auto data = std::make_shared<EffectAdditionalData>();
    data->isCollisionEffect = true;
    hittable->OnHit(EffectType::Hit, data);
}
