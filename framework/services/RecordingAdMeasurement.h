#pragma once

#include "framework/services/IAdMeasurement.h"

// Stands in for the ad-measurement SDK: remembers the call and logs it.
class RecordingAdMeasurement : public IAdMeasurement {
public:
    void SetAdsRemovedByPurchase() override;
    bool adsRemoved() const { return _adsRemoved; }

private:
    bool _adsRemoved = false;
};
