/*
 * Carries an item through focus, pick-up, release and removal. CanInteract decides whether it may
 * be taken and Interact hands it to the shared InteractData. Pick switches its physics off and
 * starts a routine that blends it into the hand. Throw and Drop first free it from that routine
 * and its parent, then apply physics and finish through Unpick, which stamps the time CanInteract
 * checks. A throw also arms canHit, which TryApplyThrowHit spends on a contact. The pick, throw
 * and drop steps are virtual, so a subclass can replace one and keep the order.
 */
#include "player/items/BasePickableItem.h"

#include <algorithm>

#include "engine/async/FrameScheduler.h"
#include "engine/async/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/PoolManager.h"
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
#include "framework/services/AnalyticManager.h"
#include "framework/sound/AudioAssistant.h"
#include "player/interaction/InteractData.h"
#include "player/items/AutoComeBackRoot.h"
#include "player/items/config/PickableItemConfig.h"

namespace {
const engine::TypeRegistration<BasePickableItem> registration("BasePickableItem", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("ItemConfig", &BasePickableItem::itemConfig)
        .Field("PhysicAgent", &BasePickableItem::physicAgent)
        .Field("highlight", &BasePickableItem::highlight)
        .Field("offsetPosOnHand", &BasePickableItem::offsetPosOnHand)
        .Field("angleRotOnHand", &BasePickableItem::angleRotOnHand)
        .Field("pickSound", &BasePickableItem::pickSound)
        .Field("carryType", &BasePickableItem::carryType)
        .Field("autoComeBackRoot", &BasePickableItem::autoComeBackRoot)
        .Field("overrideThrowHitConfig", &BasePickableItem::overrideThrowHitConfig)
        .Field("pickableItemThrowHitConfig", &BasePickableItem::pickableItemThrowHitConfig)
        .Field("customScaleOnHand", &BasePickableItem::customScaleOnHand)
        .Field("scaleOnHand", &BasePickableItem::scaleOnHand)
        .Field("BlockInteract", &BasePickableItem::blockInteract)
        .Method("Drop", &BasePickableItem::Drop)
        .Method("UnpickAndUpdatePhysic", &BasePickableItem::UnpickAndUpdatePhysic)
        .Method("SetPickSoundAvailability", &BasePickableItem::SetPickSoundAvailability)
        .Method("RefreshHighLight", &BasePickableItem::RefreshHighLight)
        .Method("ComebackRoot", &BasePickableItem::ComebackRoot);
});
}  // namespace

// Goes through the virtual ItemConfig(), so a subclass that supplies its own config also changes
// the id. Without a config the object's name serves.
std::string BasePickableItem::ItemId() const {
    if (const PickableItemConfig* config = ItemConfig()) return config->ItemId();
    return gameObject()->name();
}

bool BasePickableItem::CanInteract(InteractData& data) {
    // Set before any test, so the shared state says Pick even when the answer is no.
    data.SetInteractType(InteractType::Pick);
    if (!data.IsNotCarryingItem()) {
        // Empty hands mid-throw also land here and refuse.
        IPickable* carried = data.CarryingItem();
        if (!carried || !carried->IsCanThrow()) return false;
    }
    // The comparison is strict: an item released at 10.0 s is still refused at 10.5 s and accepted
    // just after.
    return engine::Time::time() - _lastTimeUnpick > RepickDelay && !blockInteract && !_isRemoved;
}

void BasePickableItem::Interact(InteractData& data) {
    if (!data.IsNotCarryingItem()) {
        IPickable* carried = data.CarryingItem();
        if (!carried || !carried->IsCanThrow()) return;
        // The carried item is let go before this one takes its place in the shared state, so a
        // pick with full hands works as a swap.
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
    // With no game config the result is null, and TryApplyThrowHit then does nothing.
    throwHitConfig = cfg && cfg->gameCfg ? cfg->gameCfg->defaultPickableItemThrowHitConfig : nullptr;
}

void BasePickableItem::Highlight(bool highlighted, engine::Outline*& outlineEffect) {
    outlineEffect = highlight.get();
    if (!outlineEffect) return;
    // Stops the previous fade, so that two tweens do not write the strength at the same time.
    _highlightTween.Kill();
    engine::Handle<engine::Outline> outline(outlineEffect);
    auto getter = [outline] { return outline ? outline->strength : 0.0f; };
    auto setter = [outline](const float& value) {
        if (outline) outline->strength = value;
    };
    if (highlighted) {
        outlineEffect->strength = 0.0f;
        outlineEffect->SetHighlighted(true);
        _highlightTween =
            engine::Tweens::To(getter, setter, 1.0f, HighlightInDuration).SetTarget(outlineEffect);
    } else {
        // Fades from the current strength, so an interrupted fade-in does not jump. The outline is
        // switched off only on completion, or the fade would not be seen.
        _highlightTween = engine::Tweens::To(getter, setter, 0.0f, HighlightOutDuration)
                              .SetTarget(outlineEffect)
                              .OnComplete([outline] {
                                  if (outline) outline->SetHighlighted(false);
                              });
    }
}

void BasePickableItem::RefreshHighLight(bool discardCachedMeshes) {
    if (highlight) highlight->Refresh(discardCachedMeshes);
}

// Physics goes off before the item starts to move, so its collider does not push things on the way
// to the hand.
void BasePickableItem::Pick(engine::Transform* parent) {
    _isInHand = true;
    UpdatePhysicDuringPick();
    UpdateTransformDuringPick(parent);
    LayerManager::Instance()->SetLayer(gameObject(), Layer::FPV());
    if (_canPlayPickSound) AudioAssistant::Shot(pickSound);
    _pickedEvent.Dispatch();
    AnalyticManager::LogObjectPickUp(ItemId());
}

void BasePickableItem::Unpick() {
    _isInHand = false;
    LayerManager::Instance()->ResetLayer(gameObject());
    // Starts the RepickDelay that CanInteract measures.
    _lastTimeUnpick = engine::Time::time();
    if (customScaleOnHand) engine::Tweens::Scale(transform(), 1.0f, UnpickScaleDuration);
    _unpickedEvent.Dispatch();
}

void BasePickableItem::UnpickAndUpdatePhysic() {
    Unpick();
    UpdatePhysicDuringUnpick();
}

// The order matters: the hand routine is stopped and the item unparented before the force is
// applied, since the routine would go on overwriting its position. The collider comes back last,
// through UpdatePhysicDuringUnpick, because Unpick alone leaves it off.
void BasePickableItem::Throw(engine::Transform* forward) {
    _isInHand = false;
    canHit = true;
    UpdateTransformDuringThrow();
    UpdatePhysicDuringThrow(forward);
    Unpick();
    UpdatePhysicDuringUnpick();
    AnalyticManager::LogObjectThrow(ItemId());
}

// Follows the same order as Throw, but does not arm canHit and logs no throw.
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
    // A tween still running on this transform, such as the scaling begun by Unpick, would compete
    // with the routine started below.
    engine::Tweens::Kill(transform());
    StopPickRoutine();
    if (!parent) return;
    _pickCrt = engine::FrameScheduler::Current().Run(MoveIntoHand(parent, PickMoveDuration));
    // The routine works on a raw pointer to this item's transform, so it has to end with the game
    // object.
    _pickCrt.CancelWith(gameObject());
}

// Blends in world space towards a hand that may itself be moving, so the target is worked out anew
// every frame. With a duration of 0.15 s, 0.06 s elapsed gives p = 0.4. The item becomes a child
// of the hand only at the end.
engine::Routine BasePickableItem::MoveIntoHand(engine::Handle<engine::Transform> parent, float duration) {
    engine::Transform* self = transform();
    self->SetParent(nullptr, true);
    const engine::Vector3 startPosition = self->position();
    const engine::Quaternion startRotation = self->rotation();
    const engine::Vector3 startScale = self->localScale();
    const engine::Quaternion handRotation = engine::Quaternion::Euler(angleRotOnHand);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // A container that went away leaves the item where it got to.
        if (!parent) co_return;
        elapsed += engine::Time::deltaTime();
        // The last step usually overshoots: 0.16 s of 0.15 s would give about 1.07, and the clamp
        // holds it at 1.
        const float p = std::clamp(elapsed / duration, 0.0f, 1.0f);
        self->SetPosition(engine::Vector3::Lerp(startPosition, parent->TransformPoint(offsetPosOnHand), p));
        self->SetRotation(engine::Quaternion::Lerp(startRotation, parent->rotation() * handRotation, p));
        if (customScaleOnHand)
            self->SetLocalScale(engine::Vector3::Lerp(startScale, engine::Vector3::one() * scaleOnHand, p));
        co_await engine::NextFrame{};
    }
    // The hand may have gone during the last wait, so it is checked once more before it is used as
    // parent.
    if (!parent) co_return;
    self->SetParent(parent.get(), false);
    self->SetLocalPositionAndRotation(offsetPosOnHand, handRotation);
}

void BasePickableItem::StopPickRoutine() {
    engine::FrameScheduler::Current().Kill(_pickCrt);
}

// Restores only the collider; the kinematic state set by the pick is not touched here.
void BasePickableItem::UpdatePhysicDuringUnpick() {
    if (physicAgent) physicAgent->SetColliderEnable(true);
}

void BasePickableItem::UpdateTransformDuringThrow() {
    StopPickRoutine();
    transform()->SetParent(nullptr, true);
}

void BasePickableItem::UpdatePhysicDuringThrow(engine::Transform* forward) {
    if (physicAgent) physicAgent->Throw(forward, ThrowForce, ThrowUpForce);
}

void BasePickableItem::UpdateTransformDuringDrop() {
    StopPickRoutine();
    transform()->SetParent(nullptr, true);
}

void BasePickableItem::UpdatePhysicDuringDrop() {
    if (physicAgent) physicAgent->Drop();
}

void BasePickableItem::StartRemoved() {
    Unpick();
    transform()->SetParent(nullptr, true);
    _onStartRemoved.Dispatch();
    // Set after the dispatch, so listeners still see IsRemoved() as false. From here CanInteract
    // refuses the item until OnEnable clears the flag.
    _isRemoved = true;
}

void BasePickableItem::GetRemoved() {
    if (physicAgent) physicAgent->SetColliderEnable(true);
    if (autoComeBackRoot) {
        autoComeBackRoot->ComeBackRootWithDelayShow();
        // An item with a home is reused in place and must not reach the pool as well.
        return;
    }
    // Items are spawned from the engine's pool; one the pool did not make is destroyed there.
    engine::PoolManager::Instance().Despawn(gameObject());
}

void BasePickableItem::ComebackRoot() {
    if (autoComeBackRoot) autoComeBackRoot->ComeBackRoot();
}

engine::Rigidbody* BasePickableItem::LevitateRgBody() const {
    return physicAgent ? physicAgent->Rigidbody() : nullptr;
}

void BasePickableItem::OnStartLevitating() {
    // Keeps the item from being picked up while it floats; OnStopLevitating lifts the block.
    blockInteract = true;
    engine::Outline* outline = nullptr;
    Highlight(true, outline);
    if (physicAgent) {
        physicAgent->SetGravity(false);
        // An item that was kinematic would not respond to forces, so this is needed before it can
        // be moved by its body.
        physicAgent->DisableKinematic();
    }
    _onStartLevitated.Dispatch();
}

void BasePickableItem::OnStopLevitating() {
    blockInteract = false;
    engine::Outline* outline = nullptr;
    Highlight(false, outline);
    if (physicAgent) {
        physicAgent->SetGravity(true);
        physicAgent->ResetSpeed();
    }
}

void BasePickableItem::OnEnable() {
    _isRemoved = false;
}

void BasePickableItem::OnCollisionEnter(const engine::Collision& collision) {
    // Held items are kinematic from the pick on, so contacts in that state are ignored. The check
    // also guarantees the agent that TryApplyThrowHit uses without testing.
    if (!physicAgent || physicAgent->IsKinematic()) return;
    TryApplyThrowHit(collision);
    AddCollisionBehavior(collision);
}

void BasePickableItem::TryApplyThrowHit(const engine::Collision& collision) {
    if (!canHit || !throwHitConfig) return;
    // Only the first contact after a throw can hit, whatever it struck.
    canHit = false;
    engine::GameObject* other = collision.gameObject.get();
    // A first contact with a layer outside the mask, such as a wall, ends the throw's chance to
    // hit, since canHit is already cleared.
    if (!other || !throwHitConfig->hitImpactLayer.Contains(other->layer())) return;
    if (!throwHitConfig->IsHitSpeed(physicAgent->VelocityMagnitude())) return;
    // The hit spark and the NPC's soft-impact reaction join here once the park map's item spawner and
    // the NPCs exist; every hittable until then takes the plain collision hit.
    IHittable* hittable = other->GetComponent<IHittable>();
    if (!hittable) return;
    auto data = std::make_shared<EffectAdditionalData>();
    data->isCollisionEffect = true;
    hittable->OnHit(EffectType::Hit, data);
}
