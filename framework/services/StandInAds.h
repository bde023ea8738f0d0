#pragma once

#include "framework/services/IAdService.h"

// The ad stack until the ads subsystem arrives. Its mode is the "ads" setting of
// assets/project/platform.json: "instant" (the default) shows every ad at once and completes it, the
// app-open ad at Init; "disabled" never has an ad to show, so the app-open ad is given up at Init and
// rewarded requests are refused with the usual notice.
class StandInAds : public IAdService {
public:
    enum class Mode { Instant, Disabled };

    StandInAds();
    explicit StandInAds(Mode mode) : _mode(mode) {}

    void Init() override;
    bool showedFirstOpenAd() const override { return _showedFirstOpenAd; }
    bool ShowRewardedAds(const std::string& placement, Callback onGetReward, const std::string& rewardId,
                         Callback onStart, Callback onFinish) override;

    Mode mode() const { return _mode; }
    // Lets a run or a test hold the first app-open ad back (false) or report it shown.
    void SetShowedFirstOpenAd(bool shown) { _showedFirstOpenAd = shown; }

private:
    Mode _mode = Mode::Instant;
    bool _showedFirstOpenAd = false;
};
