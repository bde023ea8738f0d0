/*
 * Drives the main screen and the in-game HUD through the panel manager, from the first view to the
 * start of play and the closing of the HUD. A simulated tap on the start button leads to the game
 * start event, the swap of screens on the stack and the fade-out of the old one. Frames must be
 * run between steps, since taps and fades take effect over time.
 */
#include <gtest/gtest.h>

#include "engine/ui/InputSystem.h"
#include "framework/ui/MainScreen.h"
#include "framework/ui/PanelAnim.h"
#include "framework/ui/PanelTestSupport.h"
#include "framework/ui/PlayScreen.h"

namespace {

class StartScreens : public game_test::PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // This flag is static and outlives the fixture, so a game started in one test would
        // otherwise still count as started in the next.
        GameManager::isGameStarted = false;
        hub->onGameStart.AddListener(this, [this] { ++gameStarts; });
    }
    void TapStart() {
        // Press and release are two frames apart, so the interface meets them as separate steps of
        // one tap.
        engine::InputSystem::Current().PressPointer({540, 360});
        Frames(2);
        engine::InputSystem::Current().ReleasePointer();
        Frames(2);
    }
    int gameStarts = 0;
};

TEST_F(StartScreens, MainScreenShowsItsIntroOrDefaultViewWithIndicatorsOff) {
    // The second pass calls Show while the screen from the first is still open, so switching views
    // on an open screen is covered too.
    for (const bool intro : {true, false}) {
        testing_support::LogCapture log;
        MainScreen::Show(intro);
        MainScreen* screen = MainScreen::Instance();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->introUI->activeSelf(), intro);
        EXPECT_EQ(screen->defaultUI->activeSelf(), !intro);
        EXPECT_FALSE(gui->targetIndicatorCanvas->enabled());
        EXPECT_TRUE(log.Contains("main screen opened"));
    }
}

TEST_F(StartScreens, StartButtonOpensTheHudRaisesGameStartAndClosesTheMainScreenOnce) {
    MainScreen::Show(true);
    MainScreen* screen = MainScreen::Instance();
    int closes = 0;
    screen->panelAnimator->animOutCompletedEvent.AddListener([&closes] { ++closes; });
    Frames(30);  // past its fade-in
    testing_support::LogCapture log;
    TapStart();
    EXPECT_TRUE(log.Contains("start pressed"));
    EXPECT_TRUE(log.Contains("HUD opened"));
    ASSERT_NE(PlayScreen::Instance(), nullptr);
    EXPECT_EQ(StackIds(), (std::vector<UiPanelType>{UiPanelType::PlayScreen}));
    EXPECT_EQ(gui->GetCurrentScreen(), PlayScreen::Instance());
    EXPECT_EQ(MainScreen::Instance(), nullptr);
    EXPECT_EQ(gameStarts, 1);
    EXPECT_TRUE(GameManager::isGameStarted);
    EXPECT_TRUE(gui->targetIndicatorCanvas->enabled());
    EXPECT_TRUE(PlayScreen::Instance()->joystick->enabled());
    // Long enough for the fade-out to end. The screen pointer stays usable although Instance() is
    // already null, because closing deactivates the panel and keeps the object.
    Seconds(0.5);
    EXPECT_EQ(closes, 1);  // one close, one fade-out
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    // A second press on a closed main screen does nothing.
    screen->StartGame();
    EXPECT_EQ(gameStarts, 1);
    EXPECT_EQ(gui->screenStack().size(), 1u);
}

TEST_F(StartScreens, HudHidesAndShowsThroughItsAlpha) {
    PlayScreen::Show();
    PlayScreen* hud = PlayScreen::Instance();
    Frames(20);
    // The first argument is the wanted visibility, the second skips the fade. Without the skip,
    // alpha is still above 0 after 0.1 s and has reached 0 by 0.25 s.
    hud->SetActiveAlpha(false, false);
    EXPECT_FALSE(hud->canvasGroup->interactable);  // unresponsive at once
    EXPECT_EQ(hud->canvasGroup->alpha, 1.0f);
    Seconds(0.1);
    EXPECT_GT(hud->canvasGroup->alpha, 0.0f);
    Seconds(0.15);
    EXPECT_EQ(hud->canvasGroup->alpha, 0.0f);
    hud->SetActiveAlpha(true, true);
    EXPECT_EQ(hud->canvasGroup->alpha, 1.0f);  // in the same frame
    EXPECT_TRUE(hud->canvasGroup->interactable);
    EXPECT_EQ(gui->GetCurrentScreen(), hud);  // stays current throughout
}

TEST_F(StartScreens, NoAdsButtonFollowsThePurchaseWhileTheHudShows) {
    GameManager* manager = AddGameManager();
    PlayScreen::Show();
    PlayScreen* hud = PlayScreen::Instance();
    EXPECT_TRUE(hud->btnNoAds->activeSelf());
    manager->data.user.purchasedNoAds = true;
    // The button is refreshed by this event, so the purchase flag has to be set before it is
    // dispatched.
    hub->OnPurchaseNoAds.Dispatch();
    EXPECT_FALSE(hud->btnNoAds->activeSelf());
    hud->Close();
    EXPECT_EQ(PlayScreen::Instance(), nullptr);
    EXPECT_FALSE(hud->joystick->enabled());
    // A listener left behind would go on updating a closed HUD at later purchases.
    EXPECT_FALSE(hub->OnPurchaseNoAds.HasListener(hud, &PlayScreen::UpdateNoAdsButton));
}

}  // namespace
