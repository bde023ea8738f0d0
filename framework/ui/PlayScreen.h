#pragma once

#include "engine/core/Handle.h"
#include "framework/core/QzMonoBehaviour.h"

// The in-game HUD screen. Minimal for now: it only registers itself, so money can fly to its counter
// while it exists; the HUD itself comes with the interface work.
class PlayScreen : public QzMonoBehaviour {
public:
    // The HUD screen, none while no HUD exists.
    static PlayScreen* Instance() { return _instance.get(); }

    void Awake() override { _instance = this; }

private:
    inline static engine::Handle<PlayScreen> _instance;
};
