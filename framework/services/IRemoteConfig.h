#pragma once

// The remote configuration behind RemoteConfigManager; the services subsystem implements it.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual void Start() = 0;
    virtual bool shouldShowAds() const = 0;
    // Play seconds after which the beast-shift and pee buttons appear.
    virtual float timeToShowBeastShift() const = 0;
    virtual float timeToShowPee() const = 0;
};
