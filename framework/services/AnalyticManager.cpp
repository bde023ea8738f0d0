/*
 * Forwards each game event to the analytics back-end held in this run's service slot. Pick-ups,
 * throws and object interactions share the select-content event and differ in the content type,
 * while both NPC calls share one NPC event. The back-end is looked up on each call, so one passed
 * to Install receives the events from then on.
 */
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
void AnalyticManager::LogObjectInteract(const std::string& objectName) {
    if (!objectName.empty()) Backend().LogSelectContent("interact", objectName);
}
void AnalyticManager::LogObjectPickUp(const std::string& objectId) {
    Backend().LogSelectContent("pickup", objectId);
}
void AnalyticManager::LogObjectThrow(const std::string& objectId) {
    Backend().LogSelectContent("throw", objectId);
}
void AnalyticManager::LogNpcInteract(const std::string& npcId, const std::string& itemId,
                                     const std::string& interactType) {
    Backend().LogNpcInteract(npcId, itemId, interactType);
}
void AnalyticManager::LogNpcQuorbToolInteract(const std::string& npcId, const std::string& itemId) {
    // Told apart from LogNpcInteract only by the fixed interact type.
    Backend().LogNpcInteract(npcId, itemId, "quorb_tool");
}

IAnalytics& AnalyticManager::Backend() {
    return Slot::Get();
}
void AnalyticManager::Install(std::unique_ptr<IAnalytics> backend) {
    // The slot ignores a null pointer, so the back-end in place stays.
    Slot::Install(std::move(backend));
}
