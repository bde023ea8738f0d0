#pragma once

#include <memory>
#include <string>

#include "framework/services/IAnalytics.h"

// The analytics facade the game reports through, one call per game event.
class AnalyticManager {
public:
    static void LogEarnCurrency(Currency currency, double volume, const std::string& position);
    static void LogSpendCurrency(Currency currency, double volume, const std::string& position);
    static void LogFirstWinRate(double winRate, int level, GameMode modePlay);
    // Callers pass the interactable's scene-object name; nothing is reported for an empty one.
    static void LogObjectInteract(const std::string& objectName);
    static void LogObjectPickUp(const std::string& objectId);
    static void LogObjectThrow(const std::string& objectId);
    static void LogNpcInteract(const std::string& npcId, const std::string& itemId,
                               const std::string& interactType);
    static void LogNpcQuorbToolInteract(const std::string& npcId, const std::string& itemId);

    // The back-end of this run: a RecordingAnalytics until another is installed.
    static IAnalytics& Backend();
    static void Install(std::unique_ptr<IAnalytics> backend);
};
