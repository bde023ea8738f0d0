#pragma once

#include "engine/core/Handle.h"
#include "engine/core/ScriptableObject.h"
#include "engine/core/Transform.h"
#include "player/interaction/HighlightInteract.h"
#include "player/interaction/ICarryHands.h"
#include "player/interaction/IInteractable.h"
#include "player/interaction/IPickable.h"
#include "player/interaction/InteractDataEvent.h"
#include "player/interaction/InteractType.h"
#include "player/interaction/InterfaceRef.h"

class Player;

// The state of the player's hands and sight, one asset shared by the interaction module, the items
// and the HUD. Not saved.
class InteractData : public engine::ScriptableObject {
public:
    InteractDataEvent* interactDataUpdateEvent = nullptr;
    InteractDataViewingItemEvent* interactDataViewingItemEvent = nullptr;

    IPickable* CarryingItem() const { return _carryingItem.get(); }
    IInteractable* FocusingItem() const { return _focusingItem.get(); }
    IGameObject* ViewingItem() const { return _viewingItem.get(); }
    HighlightInteract HighlightType() const { return _highlightType; }
    InteractType GetInteractType() const { return _interactType; }
    float InteractInfoValue() const { return _interactInfoValue; }
    engine::Transform* InteractMarkerAnchor() const { return _interactMarkerAnchor.get(); }
    ::Player* GetPlayer() const { return _player.get(); }
    bool IsThrowingItem() const { return _isThrowingItem; }

    // Set by the interaction module at its set-up; the hands are what it and the animation module do.
    void SetPlayer(::Player* player, ICarryHands* hands);
    void SetThrowingItem(bool throwing) { _isThrowingItem = throwing; }

    bool IsNotCarryingItem() const { return !CarryingItem() && !_isThrowingItem; }
    engine::Transform* GetCarryItemContainer(CarryType carryType) const;

    // Swaps the carried item. The old one is released from the hold but not moved: callers drop,
    // throw or unpick it themselves.
    void SetCarryingItem(IPickable* pickedItem, bool instant, bool raiseUpdateEvent);
    void OnReleaseCarryingItem(bool raiseInteractEvent);
    void SetFocusItem(IInteractable* focusItem, HighlightInteract highlightType);
    void SetViewingItem(IGameObject* item);
    // Written inside CanInteract before the focus changes, so they ride on the next update.
    void SetInteractType(InteractType type) { _interactType = type; }
    void SetInteractInfoValue(float value) { _interactInfoValue = value; }
    void SetInteractMarkerAnchor(engine::Transform* anchor) { _interactMarkerAnchor = anchor; }
    // Forgets carried, focused and viewed objects; type, value, anchor and the throwing flag stay.
    void Clear();

    void RaiseUpdateEvent();

private:
    ICarryHands* Hands() const { return _player ? _hands : nullptr; }

    InterfaceRef<IPickable> _carryingItem;
    InterfaceRef<IInteractable> _focusingItem;
    InterfaceRef<IGameObject> _viewingItem;
    HighlightInteract _highlightType = HighlightInteract::None;
    InteractType _interactType = InteractType::Default;
    float _interactInfoValue = 0.0f;
    engine::Handle<engine::Transform> _interactMarkerAnchor;
    engine::Handle<::Player> _player;
    ICarryHands* _hands = nullptr;
    bool _isThrowingItem = false;
};
