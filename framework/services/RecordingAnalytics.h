#pragma once

#include <string>
#include <vector>

#include "framework/services/IAnalytics.h"

// The analytics back-end until the analytics library takes over: every report goes to the engine log
// as one line and into a list that can be read back.
class RecordingAnalytics : public IAnalytics {
public:
    struct Report {
        std::string event;  // "earn_currency", "spend_currency", "first_win_rate", "select_content", ...
        std::string currency;
        double volume = 0.0;
        std::string position;
        int level = 0;
        GameMode mode = GameMode::Normal;
        // Select-content type and id, or the NPC interaction's npc, item and kind.
        std::string contentType;
        std::string contentId;
        std::string itemId;
    };

    void LogEarnCurrency(Currency currency, double volume, const std::string& position) override;
    void LogSpendCurrency(Currency currency, double volume, const std::string& position) override;
    void LogFirstWinRate(double winRate, int level, GameMode modePlay) override;
    void LogSelectContent(const std::string& contentType, const std::string& contentId) override;
    void LogNpcInteract(const std::string& npcId, const std::string& itemId,
                        const std::string& interactType) override;

    const std::vector<Report>& reports() const { return _reports; }

private:
    std::vector<Report> _reports;
};
