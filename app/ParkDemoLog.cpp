/*
 * Reports focus by polling and item moments by listening. Tick spends its early calls waiting for
 * a player, hooks once, and from the next call on compares the focused thing with the one it
 * remembers. Hook subscribes to the items and props found at that moment, and those listeners then
 * log on their own, without Tick.
 */
#include "app/ParkDemoLog.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLookup.h"
#include "player/Player.h"
#include "player/hittables/BasicHittable.h"
#include "player/interaction/InteractData.h"
#include "player/items/BasePickableItem.h"
#include "player/modules/PlayerInteractModule.h"

namespace {
std::string NameOf(IGameObject* thing) {
    engine::GameObject* object = thing ? thing->Context() : nullptr;
    return object ? object->name() : "nothing";
}
}  // namespace

void ParkDemoLog::Tick() {
    if (!_hooked) {
        // The avatar registers itself when it wakes, so waiting for it costs no scene search.
        if (Player::HasInstance()) Hook(*Player::Instance());
        return;
    }
    // Any link may be missing, and a missing one counts as no focus. Losing focus is remembered
    // but not logged, so looking away and back logs the same item again.
    PlayerInteractModule* interact = _player ? _player->InteractModule() : nullptr;
    InteractData* data = interact ? interact->Data() : nullptr;
    IInteractable* focus = data ? data->FocusingItem() : nullptr;
    if (focus == _focus.get()) return;
    _focus = focus;
    if (focus) engine::Debug::Log("park: player focuses " + NameOf(focus));
}

void ParkDemoLog::Hook(Player& player) {
    _hooked = true;
    _player = &player;
    for (BasePickableItem* item : engine::FindObjectsOfType<BasePickableItem>()) {
        // The listener outlives this loop, so it keeps a handle and tests it before use instead of
        // holding the raw pointer.
        engine::Handle<BasePickableItem> watched(item);
        item->PickedEvent().AddListener(item, [watched] {
            if (watched) engine::Debug::Log("park: " + watched->ItemId() + " picked up into the hand");
        });
        // A throw leaves the item able to hit; a drop or a forced release does not.
        item->UnpickedEvent().AddListener(item, [watched] {
            if (watched && watched->canHit) engine::Debug::Log("park: " + watched->ItemId() + " thrown");
        });
    }
    for (BasicHittable* prop : engine::FindObjectsOfType<BasicHittable>()) {
        engine::Handle<BasicHittable> watched(prop);
        prop->onHit.AddListener(
            [watched] {
                if (watched) engine::Debug::Log("park: " + watched->gameObject()->name() + " was hit");
            },
            prop);
    }
}
