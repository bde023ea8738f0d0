#pragma once

#include <string>
#include <string_view>

// A few fixed strings of the game.
struct GameConst {
    static constexpr std::string_view FeedbackThanks = "Thank you for your feedback!";
    // The pee action's name: its interaction report and its feature id in the inventory.
    static constexpr std::string_view Pee = "Pee";
    // Where the build's attribution developer key comes from.
    static constexpr const char* AppflyerAppKeyVariable = "PARK_APPSFLYER_DEV_KEY";

    // The attribution SDK's developer key: a build setting, read from the environment; empty when the
    // build has none. Never log it.
    static std::string AppflyerAppKey();
};
