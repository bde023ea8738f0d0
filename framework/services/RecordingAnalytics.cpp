#include "framework/services/RecordingAnalytics.h"

#include <cstdio>

#include "engine/core/Debug.h"

namespace {
std::string Amount(double volume) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", volume);
    return text;
}
}  // namespace

void RecordingAnalytics::LogEarnCurrency(Currency currency, double volume, const std::string& position) {
    _reports.push_back({"earn_currency", CurrencyName(currency), volume, position});
    engine::Debug::Log("analytics: earn " + Amount(volume) + " " + CurrencyName(currency) + " (" + position + ")");
}

void RecordingAnalytics::LogSpendCurrency(Currency currency, double volume, const std::string& position) {
    _reports.push_back({"spend_currency", CurrencyName(currency), volume, position});
    engine::Debug::Log("analytics: spend " + Amount(volume) + " " + CurrencyName(currency) + " (" + position +
                       ")");
}

void RecordingAnalytics::LogFirstWinRate(double winRate, int level, GameMode modePlay) {
    Report report;
    report.event = "first_win_rate";
    report.volume = winRate;
    report.level = level;
    report.mode = modePlay;
    _reports.push_back(report);
    engine::Debug::Log("analytics: first win rate " + Amount(winRate) + " on level " + std::to_string(level));
}
