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

    // The back-end of this run: a RecordingAnalytics until another is installed.
    static IAnalytics& Backend();
    static void Install(std::unique_ptr<IAnalytics> backend);
};
