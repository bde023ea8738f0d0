/*
 * Exercises the panel manager and the views it owns: how an id's name decides a panel's kind and
 * layer, how screens are stacked and popups listed, and how closing, going back, queued popups and
 * scene loads change them. Screens live on a stack whose last entry is the current one, while
 * popups have a list of their own. A panel is made from its template once and reused afterwards.
 * Tests that need a screen without a default template add a probe template first.
 */
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "framework/ui/GameHelper.h"
#include "framework/ui/MainScreen.h"
#include "framework/ui/PanelTestSupport.h"
#include "framework/ui/PlayScreen.h"
#include "framework/ui/PopupConfirm.h"
#include "framework/ui/PopupNotification.h"
#include "framework/ui/PopupRate.h"
#include "framework/ui/UILoading.h"

namespace {

// Panels made from a probe template must answer with the id set on that template, so id is
// registered as a field. The appearance count is left out, since it belongs to one object.
const engine::TypeRegistration<game_test::ProbePanel> probeType("ProbePanel", [](auto& t) {
    t.template Base<UIPanel>();
    t.Field("id", &game_test::ProbePanel::id);
});

using game_test::PanelFixture;

TEST(PanelKinds, KindComesFromTheIdNameScreenThenPopupThenNoti) {
    const std::vector<std::pair<UiPanelType, PanelType>> cases = {
        {UiPanelType::None, PanelType::None},
        {UiPanelType::MainScreen, PanelType::Screen},
        {UiPanelType::PlayScreen, PanelType::Screen},
        {UiPanelType::ScreenDemoShop, PanelType::Screen},
        {UiPanelType::PopupSetting, PanelType::Popup},
        {UiPanelType::DemoPopup, PanelType::Popup},
        {UiPanelType::PopupNotification, PanelType::Popup},  // "Popup" is tested before "Noti"
        {UiPanelType::PopupInterAdsNotif, PanelType::Popup},
        {UiPanelType::PopupQuestComplete, PanelType::Popup},
        {UiPanelType::SdkPlaceHolder, PanelType::None},
    };
    // The kind is worked out from the name's text alone, so renaming an id can move its panel to
    // another kind and with it to another layer.
    for (const auto& [id, kind] : cases)
        EXPECT_EQ(GameHelper::GetPanelType(UiPanelTypeName(id)), kind) << UiPanelTypeName(id);
    EXPECT_EQ(GameHelper::GetPanelType("NotiBoard"), PanelType::Notification);
    EXPECT_EQ(GameHelper::GetPanelType("popup screen notice"), PanelType::None);  // case-sensitive
    // Pins the number of this id. The next number has no name, and the lookup answers with an
    // empty string instead of failing.
    EXPECT_EQ(UiPanelTypeName(static_cast<UiPanelType>(51)), "SdkPlaceHolder");
    EXPECT_EQ(UiPanelTypeName(static_cast<UiPanelType>(52)), "");
}

TEST(PanelStack, MakeElementToTopKeepsTheOthersInOrder) {
    // Handles need engine objects; a stack of probe panels on plain objects will do.
    testing_support::EngineFixture fixture;
    fixture.Start();
    std::vector<UIPanel*> panels;
    GUIManager::PanelStack stack;
    for (int i = 0; i < 4; ++i) {
        panels.push_back(engine::GameObject::Create()->AddComponent<game_test::ProbePanel>());
        stack.push_back(panels.back());
    }
    // Unwraps the handles into plain pointers, bottom of the stack first, so that whole orders can
    // be compared.
    const auto order = [](const GUIManager::PanelStack& s) {
        std::vector<UIPanel*> out;
        for (const auto& p : s)
            out.push_back(p.get());
        return out;
    };
    // From 0, 1, 2, 3, raising panel 1 gives 0, 2, 3, 1: the others close the gap without changing
    // their order.
    EXPECT_EQ(order(GUIManager::MakeElementToTopStack(panels[1], stack)),
              (std::vector<UIPanel*>{panels[0], panels[2], panels[3], panels[1]}));
    EXPECT_EQ(order(GUIManager::MakeElementToTopStack(panels[3], stack)), order(stack));
    // This panel was never pushed, and asking to raise it must not add it.
    UIPanel* stranger = engine::GameObject::Create()->AddComponent<game_test::ProbePanel>();
    EXPECT_EQ(order(GUIManager::MakeElementToTopStack(stranger, stack)), order(stack));
}

TEST_F(PanelFixture, PanelsAreMadeOnceUnderTheLayerOfTheirKind) {
    UIPanel* screen = gui->NewPanel(UiPanelType::PlayScreen);
    UIPanel* popup = gui->NewPanel(UiPanelType::PopupConfirm);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(screen->transform()->parent(), gui->layerScreen->transform());
    EXPECT_EQ(popup->transform()->parent(), gui->layerPopup->transform());
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_EQ(screen->gui.get(), gui);  // its creation hook ran
    // Closing keeps the object, so the next request returns the same pointer and nothing new is
    // built.
    popup->Close();
    EXPECT_EQ(gui->NewPanel(UiPanelType::PopupConfirm), popup);  // reused, not made again
}

TEST_F(PanelFixture, ScreenAlreadyOnTheStackMovesToTheTopWithoutDuplicate) {
    AddProbeTemplate(UiPanelType::ScreenDemoShop);
    gui->NewPanel(UiPanelType::ScreenDemoShop);
    // The current screen is inactive: it is not closed, the new one goes on top of it.
    gui->GetCurrentScreen()->gameObject()->SetActive(false);
    gui->NewPanel(UiPanelType::PlayScreen);
    gui->GetCurrentScreen()->gameObject()->SetActive(false);
    gui->NewPanel(UiPanelType::MainScreen);
    EXPECT_EQ(StackIds(), (std::vector<UiPanelType>{UiPanelType::ScreenDemoShop, UiPanelType::PlayScreen,
                                                    UiPanelType::MainScreen}));
    // The active main screen is closed and leaves; the shop comes up from below.
    gui->NewPanel(UiPanelType::ScreenDemoShop);
    // The stack was shop, play, main. Closing main leaves shop and play, and raising the shop
    // gives play, shop with no second entry for it.
    EXPECT_EQ(StackIds(), (std::vector<UiPanelType>{UiPanelType::PlayScreen, UiPanelType::ScreenDemoShop}));
    EXPECT_EQ(gui->GetCurrentScreen(), gui->GetPanel(UiPanelType::ScreenDemoShop));
}

TEST_F(PanelFixture, PopupAskedForAgainBecomesTheTopPopupInFront) {
    UIPanel* confirm = gui->NewPanel(UiPanelType::PopupConfirm);
    UIPanel* rate = gui->NewPanel(UiPanelType::PopupRate);
    EXPECT_EQ(gui->GetTopPopup(), rate);
    // The list was confirm, rate. Asking for confirm again moves its one entry to the end, so rate
    // is on top once more after confirm is dismissed.
    gui->NewPanel(UiPanelType::PopupConfirm);
    EXPECT_EQ(PopupIds(), (std::vector<UiPanelType>{UiPanelType::PopupRate, UiPanelType::PopupConfirm}));
    // The order of the layer's children has to follow the list: the top popup must also be the
    // last child, which puts it in front.
    const engine::Transform* layer = gui->layerPopup->transform();
    EXPECT_EQ(layer->GetChild(layer->childCount() - 1), confirm->transform());
    gui->DismissTopPopup();
    EXPECT_EQ(gui->GetTopPopup(), rate);
    EXPECT_TRUE(gui->screenStack().empty());  // popups never touch the stack
}

TEST_F(PanelFixture, MissingTemplateAndPanelFreeIdsAreQuietlyRefused) {
    testing_support::LogCapture log;
    // The default templates have none for this screen, which is why other tests add a probe before
    // asking for it.
    EXPECT_EQ(gui->NewPanel(UiPanelType::ScreenDemoShop), nullptr);
    EXPECT_TRUE(log.Contains("no panel template for ScreenDemoShop"));
    EXPECT_EQ(gui->NewPanel(UiPanelType::SdkPlaceHolder), nullptr);
    EXPECT_EQ(gui->NewPanel(UiPanelType::None), nullptr);
    // One warning for each of the three refused requests.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(gui->screenStack().empty());
    EXPECT_TRUE(gui->showingPopups().empty());
    gui->DismissPanelById(UiPanelType::ScreenDemoShop);  // never made: nothing to do
    gui->DismissTopPopup();
}

TEST_F(PanelFixture, GoingBackWithAnEmptyStackWarnsAndChangesNothing) {
    testing_support::LogCapture log;
    // With nothing on the stack there is no fallback to the main screen. That fallback needs a
    // current screen to leave, as the next test shows.
    gui->GoBackLastScreen();
    EXPECT_TRUE(log.Contains("no screen to go back from"));
    EXPECT_EQ(MainScreen::Instance(), nullptr);
    EXPECT_TRUE(gui->screenStack().empty());
}

TEST_F(PanelFixture, GoingBackReopensTheScreenBelowOrTheMainScreen) {
    AddProbeTemplate(UiPanelType::ScreenDemoShop);
    gui->NewPanel(UiPanelType::ScreenDemoShop);
    // Hidden first, because an active current screen would be closed and leave the stack when the
    // next one opens, and there would be nothing to go back to.
    gui->GetCurrentScreen()->gameObject()->SetActive(false);
    PlayScreen::Show();
    gui->GoBackLastScreen();
    EXPECT_EQ(StackIds(), (std::vector<UiPanelType>{UiPanelType::ScreenDemoShop}));
    // Making the panel and returning to it count as one appearance in total.
    EXPECT_EQ(Probe(UiPanelType::ScreenDemoShop)->appeared, 1);
    EXPECT_TRUE(Showing(UiPanelType::ScreenDemoShop));
    EXPECT_EQ(PlayScreen::Instance(), nullptr);
    gui->GoBackLastScreen();  // nothing left below: the main screen in its default view
    EXPECT_EQ(StackIds(), (std::vector<UiPanelType>{UiPanelType::MainScreen}));
    ASSERT_NE(MainScreen::Instance(), nullptr);
    EXPECT_TRUE(MainScreen::Instance()->defaultUI->activeSelf());
}

TEST_F(PanelFixture, CloseWithAnOutAnimationLeavesTheListsAtOnceAndHidesAtTheEnd) {
    PopupNotification::Show("Hello", 3.0f);
    UIPanel* toast = gui->GetPanel(UiPanelType::PopupNotification);
    // Half a second for the fade-in, well inside the toast's 3 seconds, so the close below is the
    // explicit one and not the timer's.
    Frames(30);
    toast->Close();
    // The lists answer at once whether a popup counts as open, while the object stays active until
    // its fade-out ends. Code that asks one must not assume the other.
    EXPECT_TRUE(gui->showingPopups().empty());
    EXPECT_TRUE(toast->gameObject()->activeSelf());  // its fade-out still runs
    Seconds(0.25);
    EXPECT_FALSE(toast->gameObject()->activeSelf());
}

// A toast asked for while the game quits (a reward claimed at the last moment) is only logged.
struct ToastsDuringQuit : engine::MonoBehaviour {
    void OnApplicationQuit() override { PopupNotification::Show("Too late", 3.0f); }
};

TEST_F(PanelFixture, AToastWhileQuittingIsLoggedNotShown) {
    testing_support::LogCapture log;
    engine::GameObject::Create("Late")->AddComponent<ToastsDuringQuit>();
    // Quitting runs OnApplicationQuit on the component, so the toast is requested in the middle of
    // shutdown.
    engine->Quit();
    EXPECT_TRUE(log.Contains("toast: Too late"));
}

TEST_F(PanelFixture, ShowingNoticeHoldsThePopupQueue) {
    int ran = 0;
    PopupNotification::Show("Busy", 1.0f);
    gui->AddPopupQueue([&ran] { ++ran; });
    // An opener with nothing to call, waiting behind the real one, to show that reaching it does
    // no harm.
    gui->AddPopupQueue({});
    EXPECT_EQ(ran, 0);
    Seconds(1.1);  // the notice closed itself, and its close ran the next opener
    EXPECT_EQ(ran, 1);
    gui->CheckPopupQueue();  // an empty opener stays at the head
    EXPECT_EQ(ran, 1);
}

TEST_F(PanelFixture, LoadingViewCoversSceneLoads) {
    UILoading* loading = gui->loadingUi.get();
    ASSERT_NE(loading, nullptr);
    engine::GameObject* view = loading->root->gameObject();
    EXPECT_FALSE(view->activeSelf());
    // A leftover value, so that the reset to 0 at the start of a load can be seen.
    loading->progressBar->SetValue(0.7f);
    hub->OnStartLoadScene.Dispatch();
    EXPECT_TRUE(view->activeSelf());
    EXPECT_EQ(loading->progressBar->value(), 0.0f);
    loading->Progress(0.9f, 0.0f);  // a speed of 0 never moves the bar
    Frames(10);
    EXPECT_EQ(loading->progressBar->value(), 0.0f);
    // The second argument is the bar's speed per second. After 1 s it stands at about 0.15, since
    // reaching 0.9 would take 6 s.
    loading->Progress(0.9f, 0.15f);
    Seconds(1.0);
    EXPECT_NEAR(loading->progressBar->value(), 0.15f, 0.01f);
    // From 0.15 to 0.2 at this speed takes about a third of a second. The bar then rests at 0.2,
    // where the earlier move, if still running, would have carried it on towards 0.9.
    loading->Progress(0.2f, 0.15f);  // replaces the running move
    Seconds(1.0);
    EXPECT_FLOAT_EQ(loading->progressBar->value(), 0.2f);
    // The view goes away as soon as the load is done, even with the bar at 0.2.
    hub->OnFinishLoadScene.Dispatch();
    EXPECT_FALSE(view->activeSelf());
}

}  // namespace
