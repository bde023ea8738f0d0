/*
 * Offers shared event relays and asset lookups as free functions. The relays sit together in one
 * static object that lives for the rest of the run, while the sound settings and panel templates
 * are fetched from the current engine's asset store at each call.
 */
#include "framework/core/PendingGameFlow.h"

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "framework/data/Database.h"
#include "framework/sound/SoundConfig.h"

namespace pending_game_flow {
namespace {
struct Hub {
    engine::Relay<> onUpdateSetting, onStartLoadScene, onFinishLoadScene, onPurchaseNoAds, onGameStart;
};
// Built on the first call, so a relay can be used even during another file's static
// initialisation. C++ runs the construction once, even when threads race to it.
Hub& hub() {
    static Hub instance;
    return instance;
}
}  // namespace

bool HubExists() {
    return true;
}
// Returned by reference, so that listeners join the shared relay and not a copy.
engine::Relay<>& OnUpdateSetting() {
    return hub().onUpdateSetting;
}
engine::Relay<>& OnStartLoadScene() {
    return hub().onStartLoadScene;
}
engine::Relay<>& OnFinishLoadScene() {
    return hub().onFinishLoadScene;
}
engine::Relay<>& OnPurchaseNoAds() {
    return hub().onPurchaseNoAds;
}
engine::Relay<>& onGameStart() {
    return hub().onGameStart;
}
SoundConfig* AudioConfig() {
    return engine::Engine::Current().assets().Load<SoundConfig>("SoundConfig");
}
engine::GameObject* PanelTemplate(const char* panelName) {
    return engine::Engine::Current().assets().Template(panelName);
}
GameData* Data() {
    return nullptr;
}
void SetGameStarted() {}
GameIdentity Identity() {
    return {"Prototype", ""};
}
bool SaveData() {
    return false;
}
}  // namespace pending_game_flow
