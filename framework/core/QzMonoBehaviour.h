#pragma once

#include "engine/core/Handle.h"
#include "engine/core/MonoBehaviour.h"

class GameManager;
class EventGlobalManager;
class ConfigManager;

// The game's component base: every script component derives from it.
class QzMonoBehaviour : public engine::MonoBehaviour {
public:
    // The application objects, cached on first use and fetched again once the cached one is gone;
    // none while the application quits.
    GameManager* Gm() const;
    EventGlobalManager* Evm() const;
    ConfigManager* Cfg() const;

    // Hooks for pooled objects; nothing calls them (pools use OnEnable/OnDisable).
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}

private:
    mutable engine::Handle<GameManager> _gameManager;
    mutable engine::Handle<EventGlobalManager> _eventGlobalManager;
    mutable engine::Handle<ConfigManager> _cfg;
};
