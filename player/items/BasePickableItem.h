#pragma once

#include <string>

#include "engine/async/Relay.h"
#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/async/Tween.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/conditions/CheckSource.h"
#include "framework/core/QzMonoBehaviour.h"
#include "framework/sound/TypeSound.h"
#include "player/interaction/ILevitated.h"
#include "player/interaction/IPickable.h"
#include "player/interaction/IRemovable.h"

class AutoComeBackRoot;
class PhysicAgent;
class PickableItemConfig;
class PickableItemThrowHitConfig;

// The base of every item the player can carry: into the hand, thrown with a velocity change or dropped,
// and a thrown item may hit what it strikes first. The trash bin can take it away and the levitation
// tool can lift it.
class BasePickableItem : public QzMonoBehaviour,
                         public virtual IPickable,
                         public virtual IRemovable,
                         public ILevitated {
public:
    // Forward and upward velocity change of a throw.
    static constexpr float ThrowForce = 9.0f;
    static constexpr float ThrowUpForce = 1.0f;
    // A just-released item cannot be taken again by the same tap.
    static constexpr float RepickDelay = 0.5f;
    static constexpr float PickMoveDuration = 0.15f;
    static constexpr float UnpickScaleDuration = 0.25f;
    static constexpr float HighlightInDuration = 0.3f;
    static constexpr float HighlightOutDuration = 0.2f;

    PickableItemConfig* itemConfig = nullptr;
    engine::Handle<PhysicAgent> physicAgent;
    engine::Handle<engine::Outline> highlight;
    engine::Vector3 offsetPosOnHand;
    engine::Vector3 angleRotOnHand{0.0f, 180.0f, 0.0f};
    TypeSound pickSound = TypeSound::PickItem;
    CarryType carryType = CarryType::RightHandLoose;
    engine::Handle<AutoComeBackRoot> autoComeBackRoot;
    bool overrideThrowHitConfig = false;
    PickableItemThrowHitConfig* pickableItemThrowHitConfig = nullptr;
    bool customScaleOnHand = false;
    float scaleOnHand = 1.0f;
    bool blockInteract = false;
    bool canHit = false;
    PickableItemThrowHitConfig* throwHitConfig = nullptr;
    // All must agree before the bin may take the item.
    CheckSource<> canRemove;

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
    engine::Relay<>& OnStartLevitated() { return _onStartLevitated; }

    bool CanPlayPickSound() const { return _canPlayPickSound; }
    void SetPickSoundAvailability(bool available) { _canPlayPickSound = available; }
    // Asks the outline to rebuild, gathering its meshes anew when asked.
    void RefreshHighLight(bool discardCachedMeshes);

    bool CanRemove() const override { return canRemove.Check(); }
    void StartRemoved() override;
    void GetRemoved() override;
    engine::Relay<>& OnStartRemoved() override { return _onStartRemoved; }
    bool IsRemoved() const { return _isRemoved; }
    // Home without hiding, when the item has a home.
    void ComebackRoot();

    engine::Rigidbody* LevitateRgBody() const override;
    bool CanBeLevitated() const override { return true; }
    void OnStartLevitating() override;
    void OnStopLevitating() override;

    // Enabled again (back from the pool or the bin): the item may be taken again.
    void OnEnable() override;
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
    void StopPickRoutine();
    engine::Routine MoveIntoHand(engine::Handle<engine::Transform> parent, float duration);

    bool _isInHand = false;
    bool _canPlayPickSound = true;
    float _lastTimeUnpick = 0.0f;
    engine::Tween _highlightTween;
    engine::RoutineHandle _pickCrt;
    bool _isRemoved = false;
    engine::Relay<> _pickedEvent;
    engine::Relay<> _unpickedEvent;
    engine::Relay<> _onStartLevitated;
    engine::Relay<> _onStartRemoved;
};
