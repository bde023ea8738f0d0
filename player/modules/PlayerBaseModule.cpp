/*
 * Registers the modules' shared base with the engine's type system and stores the player handle
 * through which derived modules reach each other.
 */
#include "player/modules/PlayerBaseModule.h"

#include "engine/core/TypeRegistration.h"
#include "player/Player.h"

namespace {
const engine::TypeRegistration<PlayerBaseModule> registration("PlayerBaseModule", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("player", &PlayerBaseModule::player);
});
}  // namespace

void PlayerBaseModule::Init(Player* playerParam) {
    player = playerParam;
}
