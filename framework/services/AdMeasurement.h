#pragma once

#include <memory>

#include "framework/services/IAdMeasurement.h"

// The ad-measurement facade.
class AdMeasurement {
public:
    static void SetAdsRemovedByPurchase();

    // The SDK of this run: a RecordingAdMeasurement until another is installed.
    static IAdMeasurement& Service();
    static void Install(std::unique_ptr<IAdMeasurement> service);
};
