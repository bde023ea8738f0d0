#pragma once

#include "engine/core/Handle.h"
#include "player/interaction/InterfaceRef.h"

class IInteractable;
class Player;

// Writes the park's item moments to the session log: what the player focuses, the items it takes
// into the hand and throws, and the props they hit. Hooks once, when the player has woken, onto it and
// the items and props the scene has then; the game classes stay quiet.
class ParkDemoLog {
public:
    // Called once a frame.
    void Tick();

private:
    void Hook(Player& player);

    engine::Handle<Player> _player;
    InterfaceRef<IInteractable> _focus;
    bool _hooked = false;
};
