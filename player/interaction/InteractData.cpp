/*
 * Holds what the player carries, focuses and views, and raises an event asset with itself as the
 * argument when that changes, so listeners read the new state from it. Hand work goes through
 * ICarryHands, which is used only while the player handle is set. Both event assets are optional.
 */
#include "player/interaction/InteractData.h"

#include "engine/core/TypeRegistration.h"
#include "framework/events/BaseEventListener.h"
#include "player/Player.h"
#include "player/interaction/IToggleable.h"

void InteractData::SetPlayer(::Player* player, ICarryHands* hands) {
    _player = player;
    _hands = hands;
}

engine::Transform* InteractData::GetCarryItemContainer(CarryType carryType) const {
    ICarryHands* hands = Hands();
    return hands ? hands->GetCarryItemContainer(carryType) : nullptr;
}

void InteractData::SetCarryingItem(IPickable* pickedItem, bool instant, bool raiseUpdateEvent) {
    // Runs before the new item is stored, so a running toggleable is switched off on the old one.
    // Passing false avoids an event that would still show the old item.
    OnReleaseCarryingItem(false);
    _carryingItem = pickedItem;
    // An instant swap skips the pick and release work of the hands and raises the update even when
    // raiseUpdateEvent is false.
    if (instant) {
        RaiseUpdateEvent();
        return;
    }
    if (ICarryHands* hands = Hands()) {
        // A null item means the hands become empty.
        if (pickedItem)
            hands->PickItem(pickedItem->GetCarryType());
        else
            hands->ReleaseItem();
    }
    if (raiseUpdateEvent) RaiseUpdateEvent();
}

// Ends the hold's effects but leaves the carried item stored; SetCarryingItem and Clear are what
// replace it.
void InteractData::OnReleaseCarryingItem(bool raiseInteractEvent) {
    if (ICarryHands* hands = Hands()) hands->DisableAllCarryIK();
    // A running extinguisher or sprayer must not keep spraying once it leaves the hold.
    if (auto* toggleable = dynamic_cast<IToggleable*>(CarryingItem()); toggleable && toggleable->IsActive())
        toggleable->Toggle();
    if (raiseInteractEvent) RaiseUpdateEvent();
}

void InteractData::SetFocusItem(IInteractable* focusItem, HighlightInteract highlightType) {
    _focusingItem = focusItem;
    _highlightType = highlightType;
    RaiseUpdateEvent();
}

void InteractData::SetViewingItem(IGameObject* item) {
    _viewingItem = item;
    RaiseUpdateEvent();
    // Viewing has its own event on top of the general one, raised second.
    if (interactDataViewingItemEvent) interactDataViewingItemEvent->RaiseEvent(this);
}

void InteractData::Clear() {
    _carryingItem = nullptr;
    _focusingItem = nullptr;
    _viewingItem = nullptr;
    _highlightType = HighlightInteract::None;
    // Without a player the fields are cleared silently, with no update event.
    if (_player) OnReleaseCarryingItem(true);
}

void InteractData::RaiseUpdateEvent() {
    if (interactDataUpdateEvent) interactDataUpdateEvent->RaiseEvent(this);
}

namespace {
const engine::TypeRegistration<InteractData> registration("InteractData", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
    t.Field("interactDataUpdateEvent", &InteractData::interactDataUpdateEvent)
        .Field("interactDataViewingItemEvent", &InteractData::interactDataViewingItemEvent);
});
}  // namespace
