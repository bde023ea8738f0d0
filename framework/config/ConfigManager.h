#pragma once

#include "framework/config/GameConfig.h"
#include "framework/config/IapConfig.h"
#include "framework/config/UiConfig.h"
#include "framework/core/Singleton.h"
#include "framework/sound/SoundConfig.h"

// Holds the shared configuration assets, set on the splash scene's object. The assets stay as the
// designers stored them for the whole run.
class ConfigManager : public Singleton<ConfigManager> {
public:
    SoundConfig* audioCfg = nullptr;
    GameConfig* gameCfg = nullptr;
    UiConfig* uiConfig = nullptr;
    IapConfig* iapConfig = nullptr;

    // A reference the scene left empty is a set-up error: it is reported and filled with the built-in
    // defaults, so nothing downstream meets an empty configuration.
    void Awake() override;
};
