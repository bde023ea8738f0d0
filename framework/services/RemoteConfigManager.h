#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "framework/services/IRemoteConfig.h"

// Remotely configured values with their defaults. It exists once the services have started it.
class RemoteConfigManager : public engine::EngineService {
public:
    explicit RemoteConfigManager(engine::Engine&) {}

    static void Start();
    static bool HasInstance();

    static bool shouldShowAds();
    static float timeToShowBeastShift();
    static float timeToShowPee();

    // The source of this run: a DefaultRemoteConfig until another is installed.
    static IRemoteConfig& Source();
    static void Install(std::unique_ptr<IRemoteConfig> source);

private:
    bool _started = false;
};
