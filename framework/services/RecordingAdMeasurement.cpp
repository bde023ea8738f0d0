/*
 * Sets a flag that nothing here clears again, and logs the call.
 */
#include "framework/services/RecordingAdMeasurement.h"

#include "engine/core/Debug.h"

void RecordingAdMeasurement::SetAdsRemovedByPurchase() {
    _adsRemoved = true;
    engine::Debug::Log("ad measurement: ads removed for this session");
}
