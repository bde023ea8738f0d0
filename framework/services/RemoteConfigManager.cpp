/*
 * Starts the configuration source once per engine and answers each value by asking the source at
 * that moment. The getters don't check whether Start has run; before it they return whatever the
 * source gives, which for the default source is its fixed values.
 */
#include "framework/services/RemoteConfigManager.h"

#include "engine/core/Debug.h"
#include "framework/services/DefaultRemoteConfig.h"
#include "framework/services/ServiceSlot.h"

namespace {
using Slot = ServiceSlot<IRemoteConfig, DefaultRemoteConfig>;
}

void RemoteConfigManager::Start() {
    RemoteConfigManager& self = engine::Engine::Current().Service<RemoteConfigManager>();
    if (self._started) return;
    // Set before the source starts, so a nested Start call returns at once.
    self._started = true;
    Source().Start();
    engine::Debug::Log("remote config: started");
}

bool RemoteConfigManager::HasInstance() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    RemoteConfigManager* self = engine ? engine->FindService<RemoteConfigManager>() : nullptr;
    return self && self->_started;
}

bool RemoteConfigManager::shouldShowAds() {
    return Source().shouldShowAds();
}
float RemoteConfigManager::timeToShowBeastShift() {
    return Source().timeToShowBeastShift();
}
float RemoteConfigManager::timeToShowPee() {
    return Source().timeToShowPee();
}

IRemoteConfig& RemoteConfigManager::Source() {
    return Slot::Get();
}
void RemoteConfigManager::Install(std::unique_ptr<IRemoteConfig> source) {
    Slot::Install(std::move(source));
}
