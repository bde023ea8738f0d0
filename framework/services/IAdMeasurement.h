#pragma once

// The ad-measurement SDK's one call the game makes.
class IAdMeasurement {
public:
    virtual ~IAdMeasurement() = default;
    // Ads are off for this session because the player bought them away (or the remote switch is off).
    virtual void SetAdsRemovedByPurchase() = 0;
};
