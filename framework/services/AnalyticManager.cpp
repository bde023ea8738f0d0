#include "framework/services/AnalyticManager.h"

#include "framework/services/RecordingAnalytics.h"
#include "framework/services/ServiceSlot.h"

namespace {
using Slot = ServiceSlot<IAnalytics, RecordingAnalytics>;
}

void AnalyticManager::LogEarnCurrency(Currency currency, double volume, const std::string& position) {
    Backend().LogEarnCurrency(currency, volume, position);
}
void AnalyticManager::LogSpendCurrency(Currency currency, double volume, const std::string& position) {
    Backend().LogSpendCurrency(currency, volume, position);
}
void AnalyticManager::LogFirstWinRate(double winRate, int level, GameMode modePlay) {
    Backend().LogFirstWinRate(winRate, level, modePlay);
}

IAnalytics& AnalyticManager::Backend() {
    return Slot::Get();
}
void AnalyticManager::Install(std::unique_ptr<IAnalytics> backend) {
    Slot::Install(std::move(backend));
}
