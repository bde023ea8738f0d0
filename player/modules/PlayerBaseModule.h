#pragma once

#include "engine/core/Handle.h"
#include "framework/core/QzMonoBehaviour.h"

class Player;

// The base of the player's modules: `Player` hands itself to each once, in its fixed order.
class PlayerBaseModule : public QzMonoBehaviour {
public:
    engine::Handle<Player> player;

    // Overrides store the player first.
    virtual void Init(Player* playerParam);
};
