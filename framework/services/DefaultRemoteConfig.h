#pragma once

#include "framework/services/IRemoteConfig.h"

// The remote configuration with nothing fetched: every value is its default.
class DefaultRemoteConfig : public IRemoteConfig {
public:
    void Start() override {}
    bool shouldShowAds() const override { return true; }
    float timeToShowBeastShift() const override { return 120.0f; }
    float timeToShowPee() const override { return 35.0f; }
};
