/*
 * Follows single popups through their whole life: toasts and the no-internet notice that close on
 * a timer, the fade that runs callbacks on its way, and the rating and consent popups that write
 * the player's answer into the game data. Timed tests look just before and just after the expected
 * moment. Tests that record an answer add a game manager first, because the answer is kept in its
 * data.
 */
#include <gtest/gtest.h>

#include "framework/data/Database.h"
#include "framework/ui/NoticeText.h"
#include "framework/ui/PanelTestSupport.h"
#include "framework/ui/PopupConsent.h"
#include "framework/ui/PopupFade.h"
#include "framework/ui/PopupNoInternet.h"
#include "framework/ui/PopupNotification.h"
#include "framework/ui/PopupRate.h"

namespace {

class Popups : public game_test::PanelFixture {
protected:
    // Asks whether the popup still counts as open. It leaves this list when its close begins,
    // before the fade-out ends, so the timing checks use this and not the object's active state.
    bool InPopupList(UiPanelType id) const {
        for (UiPanelType shown : PopupIds())
            if (shown == id) return true;
        return false;
    }
    std::string ToastText() const {
        auto* toast = dynamic_cast<PopupNotification*>(gui->GetPanel(UiPanelType::PopupNotification));
        return toast ? toast->txtMessage->text : std::string();
    }
};

TEST_F(Popups, ToastShowsForItsTimeAndALaterOneReplacesItForItsFullTime) {
    PopupNotification::Show(NoticeText::NotEnoughMoney, NoticeText::Seconds);
    EXPECT_EQ(ToastText(), "Not enough money!");
    Seconds(1.0);
    // Comes 1 s in and restarts the 3 s wait, which moves the close from 3 s to 4 s. The checks
    // fall at 3.95 s and 4.05 s.
    PopupNotification::Show(NoticeText::CantPee, NoticeText::Seconds);
    EXPECT_EQ(ToastText(), "Can't pee right now!");
    // Both messages share one panel, so the list holds a single entry.
    EXPECT_EQ(PopupIds(), (std::vector<UiPanelType>{UiPanelType::PopupNotification}));
    Seconds(2.95);  // 3.95 s after the first
    EXPECT_TRUE(InPopupList(UiPanelType::PopupNotification));
    Seconds(0.1);  // 3 s after the second
    EXPECT_FALSE(InPopupList(UiPanelType::PopupNotification));
}

TEST_F(Popups, SingleToastClosesAfterThreeSeconds) {
    PopupNotification::Show(NoticeText::TargetNotFound, NoticeText::Seconds);
    Seconds(2.95);
    EXPECT_TRUE(InPopupList(UiPanelType::PopupNotification));
    Seconds(0.1);
    EXPECT_FALSE(InPopupList(UiPanelType::PopupNotification));
    Seconds(0.3);  // its fade-out is over too
    EXPECT_FALSE(Showing(UiPanelType::PopupNotification));
}

TEST_F(Popups, NoInternetShownTwiceClosesThreeSecondsAfterTheLatestShowing) {
    PopupNoInternet::Show();
    Seconds(2.0);
    // Shown again at 2 s, so it should close at 5 s. The checks below fall at 3.5 s, 4.9 s and 5.1
    // s.
    PopupNoInternet::Show();
    Seconds(1.5);  // the first showing's close would have come here
    EXPECT_TRUE(InPopupList(UiPanelType::PopupNoInternet));
    Seconds(1.4);
    EXPECT_TRUE(InPopupList(UiPanelType::PopupNoInternet));
    Seconds(0.2);
    EXPECT_FALSE(InPopupList(UiPanelType::PopupNoInternet));
}

TEST_F(Popups, FadeRunsItsCallbacksOnTimeAndClosesItself) {
    struct Case {
        float duration, stay, delay;
        double fadeIn, fadeOut, closed;  // expected seconds
    };
    // Negative values select the defaults. In the second case the fade-in ends at 0.25 + 0.35 =
    // 0.6 s, the stay of 0.1 s puts the fade-out at 0.7 s, and another 0.35 s closes it at 1.05 s.
    const std::vector<Case> cases = {
        {-1, -1, -1, 0.7, 1.0, 1.7},
        {0.35f, 0.1f, 0.25f, 0.6, 0.7, 1.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        // Left at -1, a callback that never ran fails its time check.
        double fadeInAt = -1, fadeOutAt = -1;
        const double start = engine->clock().time();
        PopupFade::Show([&] { fadeInAt = engine->clock().time() - start; },
                        [&] { fadeOutAt = engine->clock().time() - start; }, c.duration, c.stay, c.delay);
        ASSERT_NE(PopupFade::Instance(), nullptr);
        // The 3 s limit ends the loop if the popup never closes, and the closing time then fails
        // its check.
        while (PopupFade::Instance() && engine->clock().time() - start < 3.0)
            Frames(1);
        const double closedAt = engine->clock().time() - start;
        // Callbacks can only fall on a frame, so a time may be off by one frame at 60 per second,
        // plus a little for rounding.
        const double frame = 1.0 / 60.0 + 1e-6;
        EXPECT_NEAR(fadeInAt, c.fadeIn, frame);
        EXPECT_NEAR(fadeOutAt, c.fadeOut, frame);
        EXPECT_NEAR(closedAt, c.closed, frame);
        EXPECT_EQ(gui->GetPanel(UiPanelType::PopupFade)->gameObject()->activeSelf(), false);
    }
}

TEST_F(Popups, GoodRateWritesASaveThatAlreadySaysRated) {
    GameManager* manager = AddGameManager();
    EXPECT_FALSE(manager->data.user.rated);
    PopupRate::Show();
    auto* rate = dynamic_cast<PopupRate*>(gui->GetPanel(UiPanelType::PopupRate));
    ASSERT_NE(rate, nullptr);
    rate->GoodRate();
    // Reads the save back instead of looking at the manager. If the flag were set after saving,
    // memory would say rated but the stored data would not.
    const std::optional<GameData> stored = Database::LoadData();
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->user.rated);
    EXPECT_FALSE(InPopupList(UiPanelType::PopupRate));
}

TEST_F(Popups, BadRateThanksThePlayerAndMarksTheGameRated) {
    GameManager* manager = AddGameManager();
    PopupRate::Show();
    dynamic_cast<PopupRate*>(gui->GetPanel(UiPanelType::PopupRate))->BadRate();
    EXPECT_EQ(ToastText(), "Thank you for your feedback!");
    // The rating popup has already left the list, and only the toast with the thanks remains.
    EXPECT_EQ(PopupIds(), (std::vector<UiPanelType>{UiPanelType::PopupNotification}));
    EXPECT_TRUE(manager->data.user.rated);
}

TEST_F(Popups, ConsentRefusedStillCountsAsAnsweredAndRunsTheAction) {
    GameManager* manager = AddGameManager();
    int ran = 0;
    PopupConsent::Show([&ran] { ++ran; });
    PopupConsent* consent = PopupConsent::Instance();
    ASSERT_NE(consent, nullptr);
    EXPECT_EQ(consent->title->text, "Thanks for playing\n\"Prototype\"");
    // False refuses consent. The flag checked next records that the question was answered, not
    // which answer was given.
    consent->OnConsentUpdate(false);
    EXPECT_TRUE(manager->data.user.isConsentUpdated);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(PopupConsent::Instance(), nullptr);
    EXPECT_FALSE(InPopupList(UiPanelType::PopupConsent));
}

}  // namespace
