#pragma once

#include <string>

#include "engine/async/Relay.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/core/QzMonoBehaviour.h"
#include "player/interaction/IPickable.h"

class PhysicAgent;
class PickableItemConfig;
class PickableItemThrowHitConfig;

// The base of every item the player can carry: into the hand, thrown with a velocity change or dropped,
// and a thrown item may hit what it strikes first.
class BasePickableItem : public QzMonoBehaviour, public virtual IPickable {
public:
    // Forward and upward velocity change of a throw.
    static constexpr float ThrowForce = 9.0f;
    static constexpr float ThrowUpForce = 1.0f;
    // A just-released item cannot be taken again by the same tap.
    static constexpr float RepickDelay = 0.5f;

    PickableItemConfig* itemConfig = nullptr;
    engine::Handle<PhysicAgent> physicAgent;
    engine::Handle<engine::Outline> highlight;
    engine::Vector3 offsetPosOnHand;
    engine::Vector3 angleRotOnHand{0.0f, 180.0f, 0.0f};
    CarryType carryType = CarryType::RightHandLoose;
    bool overrideThrowHitConfig = false;
    PickableItemThrowHitConfig* pickableItemThrowHitConfig = nullptr;
    bool blockInteract = false;
    bool canHit = false;
    PickableItemThrowHitConfig* throwHitConfig = nullptr;

    virtual PickableItemConfig* ItemConfig() const { return itemConfig; }
    CarryType GetCarryType() const override { return carryType; }
    std::string ItemId() const override;
    bool IsInHand() const override { return _isInHand; }
    void SetInHand(bool inHand) override { _isInHand = inHand; }
    bool IsCanThrow() const override { return true; }
    bool IsCanTriggerThrow() const override { return true; }
    bool IsCanTriggerDrop() const override { return false; }
    engine::GameObject* Context() const override { return gameObject(); }

    bool CanInteract(InteractData& data) override;
    void Interact(InteractData& data) override;
    void Highlight(bool highlighted, engine::Outline*& outlineEffect) override;
    void AssignThrowHitConfig();

    void Pick(engine::Transform* parent) override;
    virtual void Unpick();
    void UnpickAndUpdatePhysic() override;
    void Throw(engine::Transform* forward) override;
    void Drop() override;
    engine::Relay<>& PickedEvent() override { return _pickedEvent; }
    engine::Relay<>& UnpickedEvent() override { return _unpickedEvent; }

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    virtual void UpdatePhysicDuringPick();
    virtual void UpdateTransformDuringPick(engine::Transform* parent);
    virtual void UpdatePhysicDuringUnpick();
    virtual void UpdateTransformDuringThrow();
    virtual void UpdatePhysicDuringThrow(engine::Transform* forward);
    virtual void UpdateTransformDuringDrop();
    virtual void UpdatePhysicDuringDrop();
    // What a loose item does on contact besides the throw hit; nothing here.
    virtual void AddCollisionBehavior(const engine::Collision& /*collision*/) {}

private:
    void TryApplyThrowHit(const engine::Collision& collision);

    bool _isInHand = false;
    float _lastTimeUnpick = 0.0f;
    bool _isRemoved = false;
    engine::Relay<> _pickedEvent;
    engine::Relay<> _unpickedEvent;
};
