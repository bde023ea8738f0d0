/*
 * Turns each analytics call into one Report appended to a list and one line in the engine log. The
 * methods fill the fields their event uses and leave the others at their defaults, so a reader has
 * to look at the event name to know which fields count. Reports stay in call order, and nothing
 * here removes them.
 */
#include "framework/services/RecordingAnalytics.h"

#include <cstdio>

#include "engine/core/Debug.h"

namespace {
// %g keeps six significant digits and drops trailing zeros, so 50.0 logs as 50 and 1234567.0 as
// 1.23457e+06. Only the log text is rounded; the report keeps the full double.
std::string Amount(double volume) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", volume);
    return text;
}

// Shared by earning and spending, whose reports differ only in the event name.
RecordingAnalytics::Report CurrencyReport(const char* event, Currency currency, double volume,
                                          const std::string& position) {
    RecordingAnalytics::Report report;
    report.event = event;
    report.currency = CurrencyName(currency);
    report.volume = volume;
    report.position = position;
    return report;
}
}  // namespace

void RecordingAnalytics::LogEarnCurrency(Currency currency, double volume, const std::string& position) {
    _reports.push_back(CurrencyReport("earn_currency", currency, volume, position));
    engine::Debug::Log("analytics: earn " + Amount(volume) + " " + CurrencyName(currency) + " (" + position +
                       ")");
}

void RecordingAnalytics::LogSpendCurrency(Currency currency, double volume, const std::string& position) {
    _reports.push_back(CurrencyReport("spend_currency", currency, volume, position));
    engine::Debug::Log("analytics: spend " + Amount(volume) + " " + CurrencyName(currency) + " (" + position +
                       ")");
}

void RecordingAnalytics::LogFirstWinRate(double winRate, int level, GameMode modePlay) {
    Report report;
    report.event = "first_win_rate";
    // The rate travels in volume, so check event before treating that field as a currency amount.
    report.volume = winRate;
    report.level = level;
    report.mode = modePlay;
    _reports.push_back(report);
    engine::Debug::Log("analytics: first win rate " + Amount(winRate) + " on level " + std::to_string(level));
}

void RecordingAnalytics::LogSelectContent(const std::string& contentType, const std::string& contentId) {
    Report report;
    report.event = "select_content";
    report.contentType = contentType;
    report.contentId = contentId;
    _reports.push_back(report);
    engine::Debug::Log("analytics: select content " + contentType + " " + contentId);
}

void RecordingAnalytics::LogNpcInteract(const std::string& npcId, const std::string& itemId,
                                        const std::string& interactType) {
    Report report;
    report.event = "tarvik_npc_interact";
    report.contentType = interactType;
    report.contentId = npcId;
    report.itemId = itemId;
    _reports.push_back(report);
    engine::Debug::Log("analytics: npc interact " + npcId + " " + interactType + " " + itemId);
}
