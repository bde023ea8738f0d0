#pragma once

#include <string>

#include "framework/data/GameMode.h"
#include "framework/services/Currency.h"

// The analytics back-end behind AnalyticManager; the analytics library implements it.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void LogEarnCurrency(Currency currency, double volume, const std::string& position) = 0;
    virtual void LogSpendCurrency(Currency currency, double volume, const std::string& position) = 0;
    virtual void LogFirstWinRate(double winRate, int level, GameMode modePlay) = 0;
    // A select-content event: what kind of content ("interact", "pickup", "throw") and which.
    virtual void LogSelectContent(const std::string& contentType, const std::string& contentId) = 0;
    // "tarvik_npc_interact" with "npc_id", "item_id" and "interact_type".
    virtual void LogNpcInteract(const std::string& npcId, const std::string& itemId,
                                const std::string& interactType) = 0;
};
