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
};
