/*
 * Forwards the ads-removed notice to the measurement service in the slot, so install a different
 * service before sending the notice it should receive.
 */
#include "framework/services/AdMeasurement.h"

#include "framework/services/RecordingAdMeasurement.h"
#include "framework/services/ServiceSlot.h"

namespace {
using Slot = ServiceSlot<IAdMeasurement, RecordingAdMeasurement>;
}

void AdMeasurement::SetAdsRemovedByPurchase() {
    Service().SetAdsRemovedByPurchase();
}
IAdMeasurement& AdMeasurement::Service() {
    return Slot::Get();
}
void AdMeasurement::Install(std::unique_ptr<IAdMeasurement> service) {
    Slot::Install(std::move(service));
}
