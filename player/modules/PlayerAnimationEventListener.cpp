/*
 * Passes clip events from the hands to the player's modules. Each handler looks its module up
 * through the player handle when the event fires, and does nothing if the player or the module is
 * missing. Picking, drinking and liquid events go to the interaction module, throws and punch hits
 * to the animation module.
 */
#include "player/modules/PlayerAnimationEventListener.h"

#include "engine/core/TypeRegistration.h"
#include "player/Player.h"
#include "player/modules/IPlayerInteraction.h"
#include "player/modules/PlayerAnimationModule.h"
#include "player/modules/PlayerInteractModule.h"

namespace {
const engine::TypeRegistration<PlayerAnimationEventListener> registration(
    "PlayerAnimationEventListener", [](auto& t) {
        t.template Base<engine::MonoBehaviour>();
        t.Field("player", &PlayerAnimationEventListener::player)
            .Method("PickCurrentItem", &PlayerAnimationEventListener::PickCurrentItem)
            .Method("CompleteDrink", &PlayerAnimationEventListener::CompleteDrink)
            .Method("ReadyGetLiquid", &PlayerAnimationEventListener::ReadyGetLiquid)
            .Method("DoneGetLiquid", &PlayerAnimationEventListener::DoneGetLiquid)
            .Method("HandleThrow", &PlayerAnimationEventListener::HandleThrow)
            .Method("HandlePunchHit", &PlayerAnimationEventListener::HandlePunchHit);
    });

// Returning the concrete module as its interface needs the full definition of
// PlayerInteractModule, hence that include.
IPlayerInteraction* Interaction(const engine::Handle<Player>& player) {
    return player ? player->InteractModule() : nullptr;
}
}  // namespace

// Completes one-handed picks: PickItem only triggers their clip and leaves the rest to this event.
// A two-handed pick is completed by PickItem itself.
void PlayerAnimationEventListener::PickCurrentItem() {
    if (IPlayerInteraction* interaction = Interaction(player)) interaction->TryPickCurrentCarryingItem();
}

// The relay belongs to the interaction module; this only raises it, as do the two liquid handlers
// below.
void PlayerAnimationEventListener::CompleteDrink() {
    if (IPlayerInteraction* interaction = Interaction(player)) interaction->OnCompleteDrink().Dispatch();
}

void PlayerAnimationEventListener::ReadyGetLiquid() {
    if (IPlayerInteraction* interaction = Interaction(player)) interaction->OnReadyGetLiquid().Dispatch();
}

void PlayerAnimationEventListener::DoneGetLiquid() {
    if (IPlayerInteraction* interaction = Interaction(player)) interaction->OnDoneGetLiquid().Dispatch();
}

// Runs the callback stored by Throw. If the throw has already been completed by its timer or by
// Update, nothing is left to run and the event has no effect.
void PlayerAnimationEventListener::HandleThrow() {
    if (PlayerAnimationModule* animation = player ? player->AnimationModule() : nullptr)
        animation->HandleThrow();
}

// Runs the punch's stored callback and starts the short cooldown before the next punch.
void PlayerAnimationEventListener::HandlePunchHit() {
    if (PlayerAnimationModule* animation = player ? player->AnimationModule() : nullptr)
        animation->HandlePunchHit();
}
