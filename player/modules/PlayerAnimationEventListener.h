#pragma once

#include "engine/core/Handle.h"
#include "framework/core/QzMonoBehaviour.h"

class Player;

// Sits on the hands' animated object and passes their clip events on to the player's modules, which
// live on the player's root.
class PlayerAnimationEventListener : public QzMonoBehaviour {
public:
    engine::Handle<Player> player;

    void PickCurrentItem();
    void CompleteDrink();
    void ReadyGetLiquid();
    void DoneGetLiquid();
    void HandleThrow();
    void HandlePunchHit();
};
