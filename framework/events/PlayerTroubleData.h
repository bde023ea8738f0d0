#pragma once

#include "engine/core/Handle.h"

class NpcController;

// What the player just did to an NPC, sent to everyone who reacts to the player's mischief.
struct PlayerTroubleData {
    // The NPC that suffered.
    engine::Handle<NpcController> npc;
    // A light hit that only annoys; false for knock-downs, falls, freezes and hard impacts.
    bool softImpact = false;
};
