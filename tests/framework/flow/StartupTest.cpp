/*
 * Boots the whole game through GameFlowFixture and checks what start-up logs, saves and schedules.
 * A test first prepares assets, platform settings or stored preferences, then starts the engine,
 * runs it to a numbered scene, and reads GameManager's data, the notification service and the
 * captured log. StartupProbe joins the splash scene and turns the global events into log lines, so
 * events and ordinary log output can be checked as one sequence. A second launch inside a test
 * needs the first engine quit and reset before it. What is stored then carries over, while the
 * engine and its objects are new.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/ObjectLookup.h"
#include "engine/core/TypeRegistration.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/data/Database.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/flow/GameFlowFixture.h"
#include "framework/flow/GameManager.h"
#include "framework/services/LocalPushNotifications.h"
#include "framework/services/PushNotificationManager.h"
#include "framework/ui/MainScreen.h"

// Writes a line for each global event of the start-up, so their order shows in the log.
class StartupProbe : public QzMonoBehaviour {
public:
    void Awake() override {
        // The gameplay load would otherwise destroy this object together with its scene, and the
        // line for the finished load would never be written.
        engine::Object::DontDestroyOnLoad(gameObject());
        EventGlobalManager* hub = Evm();
        hub->OnGameInited.AddListener(this, [] { engine::Debug::Log("probe: game inited"); });
        hub->OnUpdateSetting.AddListener(this, [] { engine::Debug::Log("probe: update setting"); });
        hub->OnUpdateQualitySetting.AddListener(this, [] { engine::Debug::Log("probe: update quality"); });
        hub->OnStartLoadScene.AddListener(this, [] { engine::Debug::Log("probe: start load scene"); });
        hub->OnFinishLoadScene.AddListener(this, [] { engine::Debug::Log("probe: finish load scene"); });
    }
};

namespace {

// The registered name is the string that the splash scene's JSON gives as the component type. The
// two must match, or the scene cannot create the probe.
const engine::TypeRegistration<StartupProbe> probeType("StartupProbe", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
});

class Startup : public GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        // The text begins with a comma because it continues a JSON list of scene objects instead
        // of forming a document of its own.
        WriteSplash(R"(, {"name": "Probe", "components": [{"type": "StartupProbe"}]})");
    }
    // The cast is to a reference, so a service of another type throws std::bad_cast and fails the
    // test at once. The reference belongs to the current service and should be fetched again after
    // an engine restart.
    const LocalPushNotifications& Notifications() {
        return dynamic_cast<const LocalPushNotifications&>(PushNotificationManager::Service());
    }
};

TEST_F(Startup, FirstLaunchRunsEveryStepInOrderFromLogoToPark) {
    Launch();
    // The capture begins after Launch, yet the first expected line is the logo's load. That load
    // therefore has to be logged while RunUntilScene steps the engine.
    testing_support::LogCapture log;
    ASSERT_TRUE(RunUntilScene(2));
    // Arriving in scene 2 is not the end of the sequence: the finish event and the main screen's
    // opening may come in later frames, so the engine gets one more second.
    engine->Run(1.0);

    // Each entry is a piece of a log line, which is why one of them can stop inside an open
    // bracket. The save is written with session 0 before the counter rises to 1. The reminder's
    // 45000 s are 720 minutes * 60 + 1800.
    const std::vector<std::string> order = {
        "scene loaded: logo",
        "new game",
        "save written (session 0",  // the fresh record is stored before anything reads it
        "session 1 started",
        "notifications: permission granted",
        "notification scheduled: \"Where are you?\" in 45000 s",
        "interface ready",
        "probe: game inited",
        "quality: device scored",
        "scene loaded: splash",
        "services: analytics started",
        "remote config: started",
        "probe: update setting",
        "probe: update quality",
        "ads: started",
        "probe: start load scene",
        "scene loaded: gameplay",
        "probe: finish load scene",
        "main screen opened (intro)",
    };
    int at = 0;
    for (const std::string& step : order) {
        // The search resumes just past the previous match. Unrelated lines may lie between two
        // steps, but swapped steps fail, and one line cannot serve for two steps: after a match at
        // 4 the next search starts at 5.
        const int found = IndexOf(log, step, at);
        ASSERT_GE(found, 0) << "missing or out of order: " << step;
        at = found + 1;
    }

    GameManager* gm = GameManager::Instance();
    EXPECT_EQ(gm->data.user.sessionPlayed, 1);
    EXPECT_TRUE(gm->data.setting.requestedPn);
    EXPECT_TRUE(gm->data.setting.isQualityLevelDetected);
    EXPECT_TRUE(gm->data.setting.isHighQuality);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(Database::Key));
    // Reaching the main screen does not yet count as a started game.
    EXPECT_FALSE(GameManager::isGameStarted);
}

TEST_F(Startup, OnlineGiftClockStartsAtTheRootsCreation) {
    Start();
    // Engine time has to move away from zero first. Otherwise a gift clock that was never set
    // would look the same as one set at creation.
    engine->Run(1.0);  // the logo's half second and its load
    engine->scenes().LoadSceneAsync(1);
    ASSERT_TRUE(RunUntilScene(1));
    EXPECT_FLOAT_EQ(GameManager::Instance()->lastClaimOnlineGiftTime, engine::Time::time());
    // Rules out a clock left at its initial zero, which the comparison with the current time alone
    // would not make obvious.
    EXPECT_GT(GameManager::Instance()->lastClaimOnlineGiftTime, 0.9f);
}

TEST_F(Startup, SecondLaunchReadsTheSaveReschedulesTheReminderAndScoresNoMore) {
    Launch();
    ASSERT_TRUE(RunUntilScene(2));
    // This flag decides how the main screen opens: the first launch logs it with the intro, and
    // the second, with the flag set, must open it without.
    GameManager::Instance()->data.user.hasCompleteMovementTut = true;
    GameManager::Instance()->data.setting.isHighQuality = false;  // chosen once, never again
    // No explicit save follows the two edits above, so they reach the second launch only if the
    // shutdown stores them. Skipping Quit would put that at risk.
    engine->Quit();
    engine.reset();

    Launch();
    // A fresh capture holds nothing from the first launch, so the searches below that expect -1
    // speak about the second launch alone.
    testing_support::LogCapture log;
    ASSERT_TRUE(RunUntilScene(2));
    engine->Run(1.0);
    GameManager* gm = GameManager::Instance();
    EXPECT_EQ(gm->data.user.sessionPlayed, 2);
    EXPECT_FALSE(gm->data.setting.isHighQuality);
    EXPECT_EQ(IndexOf(log, "quality:"), -1);
    EXPECT_EQ(IndexOf(log, "notifications: permission"), -1);  // asked once, on the first launch
    const int cancelled = IndexOf(log, "notification cancelled: RemindComeback");
    ASSERT_GE(cancelled, 0);
    // The search starts at the cancellation, so this proves the order: the old reminder goes
    // first, then the new one is scheduled. In the opposite order the cancellation could remove
    // the new reminder.
    EXPECT_GT(IndexOf(log, "notification scheduled", cancelled), cancelled);
    ASSERT_EQ(Notifications().scheduled().size(), 1u);
    // 720 * 60 + 1800 = 45000 s, the same delay as on the first launch, counted anew and not
    // continued from the old reminder.
    EXPECT_EQ(Notifications().scheduled()[0].timer, 720 * 60 + 1800);
    // An interval of 0 means that the reminder does not repeat.
    EXPECT_EQ(Notifications().scheduled()[0].interval, 0);
    EXPECT_EQ(Notifications().scheduled()[0].title, "Where are you?");
    EXPECT_EQ(Notifications().scheduled()[0].text, "You have received a surprise gift. Claim it now!");
    EXPECT_GE(IndexOf(log, "main screen opened"), 0);
    EXPECT_EQ(IndexOf(log, "main screen opened (intro)"), -1);
    MainScreen* screen = MainScreen::Instance();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isIntro());
}

TEST_F(Startup, ReminderDelayFollowsTheConfiguredMinutes) {
    struct Case {
        std::string minutes;
        int seconds;
    };
    // The delay is minutes * 60 + 1800: 10 gives 600 + 1800 = 2400, and 0 still leaves 1800. For
    // 99999999 the product is 5999999940, beyond a 32-bit int, so the result is held at 2147483647
    // instead of wrapping to a negative delay.
    for (const Case& c :
         {Case{"720", 45000}, Case{"10", 2400}, Case{"0", 1800}, Case{"99999999", 2147483647}}) {
        // Written before the engine starts, so that this case's boot reads it. The minutes are
        // kept as text because they are spliced straight into the JSON.
        assets.Write("config/GameConfig.json",
                     R"({"type": "GameConfig", "maxOfflineRemindMinute": )" + c.minutes + "}");
        Start();
        BootSplash();
        EXPECT_EQ(GameManager::Instance()->secondToRemindComeback(), c.seconds) << c.minutes;
        ASSERT_EQ(Notifications().scheduled().size(), 1u);
        EXPECT_EQ(Notifications().scheduled()[0].timer, c.seconds);
        EXPECT_EQ(GameManager::Instance()->data.setting.androidPnIndexes.Count(), 1);
        EXPECT_TRUE(GameManager::Instance()->data.setting.androidPnIndexes.ContainsKey("RemindComeback"));
        // The engine has to be gone before the data folder is emptied. A save made during shutdown
        // would otherwise put a record back, and the next case would no longer be a first launch.
        engine->Quit();
        engine.reset();
        // The next case is a first launch again.
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            std::filesystem::remove_all(entry.path());
    }
}

TEST_F(Startup, DeniedPermissionSchedulesNothing) {
    WritePlatform(R"({"notifications": "denied"})");
    Start();
    BootSplash();
    GameManager* gm = GameManager::Instance();
    // Having asked and having been allowed are stored separately. A refusal still sets the first
    // flag, which keeps the question from being asked again.
    EXPECT_TRUE(gm->data.setting.requestedPn);
    EXPECT_FALSE(gm->data.setting.enablePn);
    EXPECT_TRUE(Notifications().scheduled().empty());
    // A direct call must respect the refusal too, not just the call made during start-up. It
    // leaves neither a scheduled entry nor a kept id.
    gm->SetupRemindOfflinePushNotification();
    EXPECT_TRUE(Notifications().scheduled().empty());
    EXPECT_EQ(gm->data.setting.androidPnIndexes.Count(), 0);
    EXPECT_FALSE(Notifications().channelRegistered());
}

TEST_F(Startup, GrantedPermissionRegistersTheChannelThatEveryNotificationUses) {
    Start();
    BootSplash();
    EXPECT_TRUE(Notifications().channelRegistered());
    ASSERT_EQ(Notifications().scheduled().size(), 1u);
    EXPECT_EQ(Notifications().scheduled()[0].channel, LocalPushNotifications::Channel);

    // Repeats only from one second up; the new schedule replaces the kept id.
    PushNotificationManager::CancelNotification(PushNotificationType::RemindComeback);
    // The arguments after the two texts are the delay of 60 s and the repeat interval of 3600 s.
    // The interval is kept as given because it is at least one second.
    PushNotificationManager::ScheduleNotification(PushNotificationType::RemindComeback, "t", "c", 60, 3600);
    ASSERT_EQ(Notifications().scheduled().size(), 1u);
    EXPECT_EQ(Notifications().scheduled()[0].interval, 3600);
    // The kept id must be that of the live notification, since a later cancellation finds its
    // target through this map.
    EXPECT_EQ(*GameManager::Instance()->data.setting.androidPnIndexes.Find("RemindComeback"),
              Notifications().scheduled()[0].id);
    // A type with nothing scheduled cancels nothing.
    PushNotificationManager::CancelNotification(PushNotificationType::Total);
    EXPECT_EQ(Notifications().scheduled().size(), 1u);
}

TEST_F(Startup, LogFilterIsRaisedToWarningsAtCreation) {
    // The value is read when GameManager is created, so it has to be set before the boot.
    GameManager::logFilterOnStart = engine::LogLevel::Warning;
    Start();
    BootSplash();
    EXPECT_EQ(engine::Debug::filterLevel(), engine::LogLevel::Warning);
    // Filtered lines do not reach a capture, so it can show the effect of the raised level: the
    // plain message is below Warning, the other is exactly at it.
    testing_support::LogCapture log;
    engine::Debug::Log("plain");
    engine::Debug::LogWarning("kept");
    EXPECT_FALSE(log.Contains("plain"));
    EXPECT_TRUE(log.Contains("kept"));
}

TEST_F(Startup, UnreadableSaveIsKeptAndANewGameBegins) {
    Start();
    // The broken text has to be stored between these two calls: preferences need a running engine,
    // and BootSplash is what loads the save.
    engine::PlayerPrefs::SetString(Database::Key, "{not json");
    engine::PlayerPrefs::Save();
    testing_support::LogCapture log;
    BootSplash();
    EXPECT_EQ(GameManager::Instance()->data.user.sessionPlayed, 1);
    // The new game writes its own record under the normal key, so the unreadable text survives
    // only because it was copied to a second key.
    EXPECT_EQ(engine::PlayerPrefs::GetString(Database::CorruptKey), "{not json");
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
