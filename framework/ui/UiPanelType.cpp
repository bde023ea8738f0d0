/*
 * Maps panel ids to their names through one table, used both to register the enum with the engine
 * and to answer UiPanelTypeName.
 */
#include "framework/ui/UiPanelType.h"

#include <array>

#include "engine/core/TypeRegistration.h"

namespace {
// A name's position is its id, so PopupRate at index 3 stands for id 3. Insert names only where
// the enum has the same number. The size must match too: an extra name fails to compile, while a
// missing one leaves a null pointer at the end.
constexpr std::array<const char*, 52> kNames = {
    "None",
    "MainScreen",
    "PopupSetting",
    "PopupRate",
    "PopupTutorial",
    "PopupNoInternet",
    "PopupNotification",
    "PlayScreen",
    "DemoPopup",
    "DemoBottomPopup",
    "DemoSidePopup",
    "ScreenDemoShop",
    "PopupOnlineReward",
    "PopupLuckyWheel",
    "PopupOfflineReward",
    "PopupChestRoom",
    "PopupDailyReward",
    "PopupLeaderboard",
    "PopupConsent",
    "PopupInterAdsNotif",
    "PopupBuyItem",
    "PopupFade",
    "PopupOutOfTurn",
    "PopupDriveCar",
    "PopupPlayingMinigame",
    "PopupTelescopeView",
    "PopupClawMachine",
    "PopupFishing",
    "PopupReload",
    "PopupDartGame",
    "PopupOutOfDartTurns",
    "PopupDartGameResult",
    "PopupBuyQuorbTool",
    "PopupConfirm",
    "PopupDead",
    "PopupTimingChallenge",
    "PopupCarouselChallenge",
    "PopupShop",
    "PopupIapOffer",
    "PopupBreakAds",
    "PopupBeastShift",
    "PopupShootingMinigame",
    "PopupShootingMiniGameTutorial",
    "PopupShootingMiniGameResult",
    "PopupQuitMiniGame",
    "PopupMoneyOffer",
    "PopupPlayZipline",
    "PopupSitBench",
    "PopupSnakeArcadeStartGame",
    "PopupSnakeArcadeGameplay",
    "PopupQuestComplete",
    "SdkPlaceHolder",
};

// The list is built once during static initialisation; the table is constexpr, so it is ready by
// then.
const engine::EnumRegistration<UiPanelType> names([] {
    std::vector<std::pair<std::string, int>> list;
    for (size_t i = 0; i < kNames.size(); ++i)
        list.emplace_back(kNames[i], static_cast<int>(i));
    return list;
}());
}  // namespace

std::string UiPanelTypeName(UiPanelType id) {
    const int index = static_cast<int>(id);
    // Ids outside the table, such as -1 or 52, give an empty string instead of reading past the
    // array.
    if (index < 0 || index >= static_cast<int>(kNames.size())) return {};
    return kNames[index];
}
