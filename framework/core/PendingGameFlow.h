#pragma once

#include <string>

#include "engine/async/Relay.h"
#include "engine/core/GameObject.h"
#include "framework/data/GameData.h"

class SoundConfig;

// Temporary seam onto the game-flow managers (event hub, configuration holder, game root) while they
// are built beside the sound and panel code; it goes once they are in.
namespace pending_game_flow {
bool HubExists();
engine::Relay<>& OnUpdateSetting();
engine::Relay<>& OnStartLoadScene();
engine::Relay<>& OnFinishLoadScene();
engine::Relay<>& OnPurchaseNoAds();
engine::Relay<>& onGameStart();
SoundConfig* AudioConfig();
// The panel template whose panel answers `panelName`; null when none.
engine::GameObject* PanelTemplate(const char* panelName);
// The saved game of the game root; null while there is no root.
GameData* Data();
void SetGameStarted();
struct GameIdentity {
    std::string gameName;
    std::string gameIcon;
};
GameIdentity Identity();
bool SaveData();
}  // namespace pending_game_flow
