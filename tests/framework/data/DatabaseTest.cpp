/*
 * Pins down how the player's record is turned into JSON text, stored in PlayerPrefs and read back.
 * A fresh record is compared with text written by hand, and a fully filled one is checked piece by
 * piece and then by a round trip. Further tests feed in damaged or partial text: missing members
 * keep defaults, members of the wrong kind are skipped with a warning, and text that is no record
 * at all is copied to a backup key. The expected times depend on the fixed clock and the +07:00
 * zone that the fixture sets up.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/data/Database.h"
#include "framework/data/GameData.h"
#include "framework/data/SaveFixture.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::PlayerPrefs;

namespace {

// A fresh record at 2024-03-15 12:30:45.5 (+07:00), written out by hand from the record tables.
const char* const FreshRecordText =
    R"({"setting":{"androidPnIndexes":{},"enablePn":false,"requestedPn":false,"haptic":true,)"
    R"("soundVolume":1.0,"musicVolume":1.0,"isQualityLevelDetected":false,"isHighQuality":true,)"
    R"("iOsTrackingRequested":false,"cameraSpeed":0.4},)"
    R"("user":{"lastTimeLogOut":"2024-03-15T12:30:45.5+07:00","levelWinRateDataMap":{},"money":0,)"
    R"("score":0,"name":"Player","luckyWheelProgress":0,"isConsentUpdated":false,)"
    R"("knockedDownNpcAmount":0,"firstTimePlaying":"2024-03-15T12:30:45.5+07:00",)"
    R"("lastFreeSpinTime":"0001-01-01T00:00:00","lastFreeGachaSpinTime":"0001-01-01T00:00:00",)"
    R"("dailyRewardClaimedCount":0,"lastDailyRewardClaimTime":"0001-01-01T00:00:00",)"
    R"("generatedDailyRewardIds":[],"isGeneratedDailyReward":false,"totalPlaytimeInSecond":0,)"
    R"("lastTimeStartPlaying":"2024-03-15T12:30:45.5+07:00","hasCompleteMovementTut":false,)"
    R"("hasCompleteBeastAbilityTut":false,"doneFirstTimePee":false,"doneFirstTimeBeastShift":false,)"
    R"("doneFirstTimeGachaToolQuorb":false,"purchasedNoAds":false,"purchasedIAP":false,)"
    R"("purchasedProducts":[],"rated":false,"totalScoreOffset":0,"activeQuestIds":[],)"
    R"("completedQuestIds":[],"completedQuestCount":0,"collectedBones":[],"sessionPlayed":0,)"
    R"("breakAdsShown":0,"inventory":{"peeRemain":3,"unlockedPickables":[],"featureUnlockedMap":[],)"
    R"("minigameTurnMap":{},"minigameRechargeTime":{},"pickableItemRootInteractMap":{}},"KeyCount":0},)"
    R"("dartGameData":{"lastGameStartTime":"0001-01-01T00:00:00","totalScore":0,"remainingThrows":3,)"
    R"("remainingPlay":3,"perfectCount":0,"highScore":0,"trophiesUnlocked":[],"trophiesShowIndicator":[]},)"
    R"("luckyWheelData":{"freeSpin":0,"rewardSpin":0,"lastFreeSpinTime":"2024-03-14T12:30:45.5+07:00"},)"
    R"("shootingMinigameData":{"lastPlayedTime":null,"nextRechargeTurnTime":null,"remainingPlayTime":0,)"
    R"("playTime":0,"progressPoint":0,"claimedList":[false,false,false,false,false,false]}})";

// Every field away from its default, with local, universal and minimum date-times.
GameData FilledRecord() {
    // A field added to the record should be given a value other than its default here as well,
    // since the round trip cannot notice a lost field that comes back as its default.
    GameData data;
    GameData::SettingData& s = data.setting;
    // The keys are deliberately not in alphabetical order, so a writer that sorted them would be
    // caught.
    s.androidPnIndexes.Set("RemindComeback", 42);
    s.androidPnIndexes.Set("Daily", 7);
    s.enablePn = true;
    s.requestedPn = true;
    s.haptic = false;
    s.soundVolume = 0.0f;
    s.musicVolume = 0.25f;
    s.isQualityLevelDetected = true;
    s.isHighQuality = false;
    s.iOsTrackingRequested = true;
    // 0.65 has no exact float form; the text must still read 0.65 and not a longer run of digits.
    s.cameraSpeed = 0.65f;

    GameData::UserData& u = data.user;
    // A tick is 100 ns, so 123 ms plus 4567 ticks gives the fraction .1234567, using all seven
    // digits the text can hold.
    u.lastTimeLogOut = DateTime(2024, 2, 29, 23, 59, 58, 123, DateTimeKind::Local).AddTicks(4567);
    u.levelWinRateDataMap.Set(12, {4, true});
    u.levelWinRateDataMap.Set(3, {1, false});
    u.money = 123456;
    u.score = -5;
    // Holds a letter outside ASCII, which is written as it is, and quotes, which must be escaped.
    u.name = "Zoë \"the keeper\"";
    u.luckyWheelProgress = 2;
    u.isConsentUpdated = true;
    u.knockedDownNpcAmount = 77;
    // The kind decides the ending of the text: universal times end in Z, local ones in an offset
    // such as +07:00, and unspecified ones have no ending.
    u.firstTimePlaying = DateTime(2023, 12, 31, 8, 0, 0, DateTimeKind::Utc);
    u.lastFreeSpinTime = DateTime::MinValue();
    u.lastFreeGachaSpinTime = DateTime(2024, 3, 1, 9, 15, 0, DateTimeKind::Local);
    u.dailyRewardClaimedCount = 9;
    u.lastDailyRewardClaimTime = DateTime(2024, 3, 14, 0, 0, 0, DateTimeKind::Unspecified);
    u.generatedDailyRewardIds = {"coin_50", "tool_hose"};
    u.isGeneratedDailyReward = true;
    u.totalPlaytimeInSecond = 3600;
    u.lastTimeStartPlaying = DateTime(2024, 3, 15, 12, 0, 0, DateTimeKind::Local);
    u.hasCompleteMovementTut = true;
    u.hasCompleteBeastAbilityTut = true;
    u.doneFirstTimePee = true;
    u.doneFirstTimeBeastShift = true;
    u.doneFirstTimeGachaToolQuorb = true;
    u.purchasedNoAds = true;
    u.purchasedIAP = true;
    // The same product twice shows that the list keeps duplicates; it is written as [1,1].
    u.purchasedProducts = {IapProductName::NoAds, IapProductName::NoAds};
    u.rated = true;
    u.totalScoreOffset = 15;
    u.activeQuestIds = {"FeedTheLion"};
    u.completedQuestIds = {"Intro", "FirstPee"};
    u.completedQuestCount = 2;
    // Enum values are stored as numbers, here 6 and 15, so renumbering the enum would change the
    // meaning of existing saves.
    u.collectedBones = {BoneType::Hip, BoneType::LeftFrontLeg};
    u.sessionPlayed = 4;
    u.breakAdsShown = 3;
    // Goes through the setter because the count is held between 0 and 3; 2 lies inside that range
    // and is not altered.
    u.SetKeyCount(2);

    InventoryData& inv = u.inventory;
    inv.peeRemain = 1;
    inv.unlockedPickables = {"Hose", "Broom"};
    inv.featureUnlockedMap = {"Pee"};
    inv.minigameTurnMap.Set("shooting", 2);
    // An entry whose value is zero still has to be written, as it differs from having no entry.
    inv.minigameTurnMap.Set("darts", 0);
    inv.minigameRechargeTime.Set("shooting", 1710480000);
    inv.pickableItemRootInteractMap.Set("root_b", DateTime(2024, 3, 10, 7, 8, 9, DateTimeKind::Local));
    // Added after root_b, so this table too is out of alphabetical order.
    inv.pickableItemRootInteractMap.Set("root_a", DateTime::MinValue());

    DartGameData& dart = data.dartGameData;
    dart.lastGameStartTime = DateTime(2024, 3, 15, 10, 0, 0, DateTimeKind::Local);
    dart.totalScore = 140;
    dart.remainingThrows = 2;
    dart.remainingPlay = 1;
    dart.perfectCount = 1;
    dart.highScore = 480;
    dart.trophiesUnlocked = {0, 2};
    dart.trophiesShowIndicator = {0};

    data.luckyWheelData = {2, 1, DateTime(2024, 3, 15, 8, 0, 0, DateTimeKind::Local)};

    ShootingMinigameData& shoot = data.shootingMinigameData;
    // This field is a text and not a date-time, so it keeps its own notation and gets no offset;
    // in a fresh record it is null.
    shoot.lastPlayedTime = "3/15/2024 8:00:00 AM";
    shoot.nextRechargeTurnTime = "";
    shoot.remainingPlayTime = 2;
    shoot.playTime = 11;
    shoot.progressPoint = 2600;
    shoot.claimedList = {true, true, false, false, false, true};
    return data;
}

// SaveFixture provides the store, and OpenStore() reopens it, which drops whatever was not
// committed.
class DatabaseTest : public SaveFixture {};

TEST_F(DatabaseTest, FreshRecordIsSavedAsTheHandWrittenText) {
    // The whole text is compared, so member order, spacing and number format all count. Default
    // times come from the clock when the record is made: most show the current moment, while the
    // lucky wheel's last free spin lies exactly one day earlier.
    ASSERT_TRUE(Database::SaveData(GameData()));
    EXPECT_EQ(PlayerPrefs::GetString("GameData"), FreshRecordText);
}

TEST_F(DatabaseTest, SaveCommitsAtOnce) {
    GameData data;
    data.user.money = 99;
    ASSERT_TRUE(Database::SaveData(data));
    OpenStore();  // anything not committed is gone now
    std::optional<GameData> loaded = Database::LoadData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->user.money, 99);
}

TEST_F(DatabaseTest, NothingStoredLoadsAsNone) {
    EXPECT_FALSE(Database::LoadData());
}

// Values that only the filled record shows, each as it must appear in the text.
TEST_F(DatabaseTest, ValuesAreWrittenByTheTextRules) {
    const std::string text = Database::ToJson(FilledRecord());
    // Several pieces include the braces or the neighbouring member, which fixes the position as
    // well as the value. For example, the inventory has to follow breakAdsShown, and KeyCount has
    // to come after the inventory closes.
    const char* const expected[] = {
        R"("androidPnIndexes":{"RemindComeback":42,"Daily":7})",  // insertion order, not sorted
        R"("soundVolume":0.0,"musicVolume":0.25)",
        R"("cameraSpeed":0.65})",
        R"("lastTimeLogOut":"2024-02-29T23:59:58.1234567+07:00")",
        R"("levelWinRateDataMap":{"12":{"playCount":4,"winRateTracked":true},)"
        R"("3":{"playCount":1,"winRateTracked":false}})",
        R"("score":-5)",
        R"("name":"Zoë \"the keeper\"")",
        R"("firstTimePlaying":"2023-12-31T08:00:00Z")",
        R"("lastFreeSpinTime":"0001-01-01T00:00:00")",
        R"("lastDailyRewardClaimTime":"2024-03-14T00:00:00")",
        R"("purchasedProducts":[1,1])",
        R"("collectedBones":[6,15])",
        R"("minigameTurnMap":{"shooting":2,"darts":0},"minigameRechargeTime":{"shooting":1710480000})",
        R"("pickableItemRootInteractMap":{"root_b":"2024-03-10T07:08:09+07:00","root_a":"0001-01-01T00:00:00"}})",
        R"("breakAdsShown":3,"inventory":{)",
        R"(},"KeyCount":2},"dartGameData")",
        R"("trophiesUnlocked":[0,2],"trophiesShowIndicator":[0]})",
        R"("lastPlayedTime":"3/15/2024 8:00:00 AM","nextRechargeTurnTime":"")",
        R"("claimedList":[true,true,false,false,false,true]}})",
    };
    for (const char* part : expected)
        EXPECT_NE(text.find(part), std::string::npos) << "missing " << part << "\nin " << text;
    // The key count appears under KeyCount alone, and no MaxScore member is written.
    EXPECT_EQ(text.find("_keyCount"), std::string::npos);
    EXPECT_EQ(text.find("MaxScore"), std::string::npos);
}

TEST_F(DatabaseTest, RoundTripReproducesEveryField) {
    const GameData original = FilledRecord();
    ASSERT_TRUE(Database::SaveData(original));
    testing_support::LogCapture log;
    std::optional<GameData> loaded = Database::LoadData();
    ASSERT_TRUE(loaded);
    // A warning here would mean that the reader had refused something the writer itself produced.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(*loaded == original);
    // The texts also reveal differences in date endings, which depend on the kind and not on the
    // ticks.
    EXPECT_EQ(Database::ToJson(*loaded), Database::ToJson(original));

    // Equality looks at the ticks only: the kinds must come back as well.
    const GameData::UserData& u = loaded->user;
    EXPECT_EQ(u.lastTimeLogOut.Kind(), DateTimeKind::Local);
    EXPECT_EQ(u.lastTimeLogOut.Ticks(), original.user.lastTimeLogOut.Ticks());
    EXPECT_EQ(u.firstTimePlaying.Kind(), DateTimeKind::Utc);
    // The minimum date is written without an ending, so it comes back with no particular kind.
    EXPECT_EQ(u.lastFreeSpinTime.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(u.lastFreeSpinTime, DateTime::MinValue());
    EXPECT_EQ(u.lastDailyRewardClaimTime.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(u.inventory.pickableItemRootInteractMap.Find("root_b")->Kind(), DateTimeKind::Local);
    EXPECT_EQ(loaded->luckyWheelData.lastFreeSpinTime.Kind(), DateTimeKind::Local);
    EXPECT_EQ(u.KeyCount(), 2);
    // Tables keep the stored order.
    ASSERT_EQ(u.levelWinRateDataMap.Count(), 2);
    // 12 was added before 3 and must still come first, though it is the larger key.
    EXPECT_EQ(u.levelWinRateDataMap.begin()->first, 12);
}

TEST_F(DatabaseTest, LocalTimesComeBackAsTheSameInstantInAnotherZone) {
    const GameData original = FilledRecord();
    ASSERT_TRUE(Database::SaveData(original));
    // Worked out before the zone changes, because converting a local time uses the zone in force
    // at that moment.
    const DateTime logoutUtc = original.user.lastTimeLogOut.ToUniversalTime();
    // In this notation the sign counts hours west of UTC, so the trailing 3 means UTC-3, as the
    // label in brackets says.
    ASSERT_TRUE(engine::WallClock::SetTimeZone("<-03>3"));
    std::optional<GameData> loaded = Database::LoadData();
    ASSERT_TRUE(loaded);
    const DateTime logout = loaded->user.lastTimeLogOut;
    EXPECT_EQ(logout.Kind(), DateTimeKind::Local);
    // The stored offset fixes the instant: 23:59 at +07:00 is 16:59 UTC, whichever zone the reader
    // is in.
    EXPECT_EQ(logout.ToUniversalTime(), logoutUtc);
    EXPECT_EQ(logout.Hour(), 13);  // 23:59 at +07:00 is 13:59 at -03:00
}

TEST_F(DatabaseTest, SaveWithoutInventoryLoadsAFreshInventory) {
    // The user object is present but has no inventory member, so the inventory must be the one a
    // new record starts with, including its 3 uses of peeRemain.
    std::optional<GameData> loaded = Database::FromJson(R"({"user":{"money":5,"KeyCount":1}})");
    ASSERT_TRUE(loaded);
    const InventoryData& inv = loaded->user.inventory;
    EXPECT_EQ(inv.peeRemain, 3);
    EXPECT_TRUE(inv.unlockedPickables.empty());
    EXPECT_TRUE(inv.featureUnlockedMap.empty());
    EXPECT_TRUE(inv.minigameTurnMap.Empty());
    EXPECT_TRUE(inv.minigameRechargeTime.Empty());
    EXPECT_TRUE(inv.pickableItemRootInteractMap.Empty());
    EXPECT_EQ(loaded->user.money, 5);
    EXPECT_EQ(loaded->user.KeyCount(), 1);
}

TEST_F(DatabaseTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    testing_support::LogCapture log;
    // Unknown members are placed at three depths: the top level, the settings and the inventory.
    // "_keyCount" is unknown too, so its 3 must not become the key count.
    std::optional<GameData> loaded =
        Database::FromJson(R"({"version":9,"setting":{"musicVolume":0.0,"newSetting":true},)"
                           R"("user":{"_keyCount":3,"inventory":{"peeRemain":1,"extra":[1,2]}}})");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(log.lines.empty());
    // Built after the load, yet its default times must equal the loaded ones, which holds because
    // the fixture's clock does not move between the two.
    GameData expected;
    expected.setting.musicVolume = 0.0f;
    expected.user.inventory.peeRemain = 1;
    EXPECT_TRUE(*loaded == expected);
    EXPECT_EQ(loaded->user.KeyCount(), 0);
}

TEST_F(DatabaseTest, StoredKeyCountIsClampedAndWrittenClamped) {
    struct Case {
        const char* stored;
        int loaded;
    };
    // Values are limited to 0 through 3, so 7 loads as 3 and -2 as 0. The last one is the largest
    // int: it still fits and is clamped, unlike a number beyond the int range, which is refused
    // and leaves the default.
    const Case cases[] = {{"7", 3}, {"3", 3}, {"0", 0}, {"-2", 0}, {"2147483647", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::optional<GameData> data =
            Database::FromJson(std::string(R"({"user":{"KeyCount":)") + c.stored + "}}");
        ASSERT_TRUE(data);
        EXPECT_EQ(data->user.KeyCount(), c.loaded);
        const std::string text = Database::ToJson(*data);
        // The closing brace in the pattern ties the number to the end of the user object and keeps
        // a 3 from matching a longer number such as 30.
        EXPECT_NE(text.find("\"KeyCount\":" + std::to_string(c.loaded) + "}"), std::string::npos);
        EXPECT_EQ(text.find("_keyCount"), std::string::npos);
    }
}

TEST_F(DatabaseTest, StoredTablesAndListsAreAddedToFreshCollections) {
    // Each level entry gives one of its two members, so the other has to be filled from the
    // default: level 5 becomes {2, false} and level 1 becomes {0, true}.
    std::optional<GameData> data = Database::FromJson(
        R"({"user":{"levelWinRateDataMap":{"5":{"playCount":2},"1":{"winRateTracked":true}},)"
        R"("purchasedProducts":[1,2,1],"inventory":{"minigameTurnMap":{"b":1,"a":4}}},)"
        R"("shootingMinigameData":{"claimedList":[true,false,true,false,false,false]}})");
    ASSERT_TRUE(data);
    const auto& levels = data->user.levelWinRateDataMap;
    ASSERT_EQ(levels.Count(), 2);
    EXPECT_EQ(*levels.Find(5), (LevelWinRateData{2, false}));
    EXPECT_EQ(*levels.Find(1), (LevelWinRateData{0, true}));
    // The numbers map straight to enum values, 1 to NoAds and 2 to Total, with order and repeats
    // kept.
    EXPECT_EQ(
        data->user.purchasedProducts,
        (std::vector<IapProductName>{IapProductName::NoAds, IapProductName::Total, IapProductName::NoAds}));
    // b was stored before a, and writing the loaded record again must not change that.
    EXPECT_NE(Database::ToJson(*data).find(R"("minigameTurnMap":{"b":1,"a":4})"), std::string::npos);
    EXPECT_EQ(data->shootingMinigameData.claimedList,
              (std::array<bool, 6>{true, false, true, false, false, false}));
}

// A text with members of the wrong kind loads the rest; each bad member keeps its default and is named.
TEST_F(DatabaseTest, WrongTypedMembersKeepTheirDefaults) {
    testing_support::LogCapture log;
    // Besides plain mismatches such as text for a number, some values are numbers that do not fit:
    // 1e300 is too large for a float, 3000000000 is above the int limit of 2147483647, and 2.5 is
    // not a whole number. Good members stand between the bad ones to show that reading goes on
    // after a refusal.
    std::optional<GameData> data = Database::FromJson(
        R"({"setting":{"haptic":"yes","cameraSpeed":0.7,"soundVolume":1e300},)"
        R"("user":{"money":"lots","score":12,"name":5,"sessionPlayed":3000000000,"rated":true,)"
        R"("lastTimeLogOut":"yesterday","collectedBones":[1,"x",3],"completedQuestIds":"Intro",)"
        R"("levelWinRateDataMap":{"one":{"playCount":1},"2":{"playCount":2}},"KeyCount":"many",)"
        R"("inventory":{"peeRemain":2.5,"minigameTurnMap":{"a":1,"b":"two"}}},)"
        R"("dartGameData":7,"shootingMinigameData":{"claimedList":[true],"playTime":4}})");
    ASSERT_TRUE(data);
    const GameData fresh;
    EXPECT_EQ(data->setting.haptic, true);
    EXPECT_FLOAT_EQ(data->setting.cameraSpeed, 0.7f);
    EXPECT_EQ(data->setting.soundVolume, 1.0f);
    EXPECT_EQ(data->user.money, 0);
    EXPECT_EQ(data->user.score, 12);
    EXPECT_EQ(data->user.name, "Player");
    EXPECT_EQ(data->user.sessionPlayed, 0);
    EXPECT_TRUE(data->user.rated);
    EXPECT_EQ(data->user.lastTimeLogOut, fresh.user.lastTimeLogOut);
    // The bad element is dropped and the rest close up, so the stored 1 and 3 become the first and
    // second bones.
    EXPECT_EQ(data->user.collectedBones, (std::vector<BoneType>{BoneType::UpperJaw, BoneType::Neck}));
    EXPECT_TRUE(data->user.completedQuestIds.empty());
    // Level keys are ints; "one" cannot be read as such and loses its entry, while "2" stays.
    EXPECT_EQ(data->user.levelWinRateDataMap.Count(), 1);
    EXPECT_EQ(data->user.KeyCount(), 0);
    EXPECT_EQ(data->user.inventory.peeRemain, 3);
    EXPECT_EQ(data->user.inventory.minigameTurnMap.Count(), 1);
    EXPECT_EQ(*data->user.inventory.minigameTurnMap.Find("a"), 1);
    // With a number where an object belongs, the entire part falls back to its defaults.
    EXPECT_TRUE(data->dartGameData == fresh.dartGameData);
    EXPECT_EQ(data->shootingMinigameData.playTime, 4);
    // The list has six fixed places. A shorter stored one fills the places it has and leaves the
    // others false, but is still reported.
    EXPECT_EQ(data->shootingMinigameData.claimedList,
              (std::array<bool, 6>{true, false, false, false, false, false}));

    // Places are given as a path from the root. For a list, the index is the one in the stored
    // text, so "x" is reported as collectedBones[1] although it never enters the loaded list.
    const char* const named[] = {
        "GameData: setting.haptic:",
        "GameData: setting.soundVolume:",
        "GameData: user.money:",
        "GameData: user.name:",
        "GameData: user.sessionPlayed:",
        "GameData: user.lastTimeLogOut:",
        "GameData: user.collectedBones[1]:",
        "GameData: user.completedQuestIds:",
        "GameData: user.levelWinRateDataMap.one:",
        "GameData: user.KeyCount:",
        "GameData: user.inventory.peeRemain:",
        "GameData: user.inventory.minigameTurnMap.b:",
        "GameData: dartGameData:",
        "GameData: shootingMinigameData.claimedList:",
    };
    for (const char* place : named)
        EXPECT_TRUE(log.Contains(place)) << place;
    // Together with the loop above, this shows that each of the 14 places is reported once and
    // nothing else is.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), static_cast<int>(std::size(named)));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(DatabaseTest, UnreadableTextIsKeptUnderABackupKey) {
    // The first text is cut off in the middle. "[1,2,3]" and "null" are valid JSON but not
    // objects, so they cannot be a record either.
    const char* const badTexts[] = {R"({"user":{"money":12)", "[1,2,3]", "", "null"};
    for (const char* bad : badTexts) {
        SCOPED_TRACE(bad);
        // Also removes the backup of the previous round; with it still there, the next bad text
        // would go under a numbered key and not under the one checked below.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("GameData", bad);
        ASSERT_TRUE(PlayerPrefs::Save());
        testing_support::LogCapture log;
        EXPECT_FALSE(Database::LoadData());
        // A single error is logged for the whole text, in contrast to the warnings given for
        // separate members.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("GameData.corrupt"));
        // The backup is committed before a fresh record is saved over the bad one.
        OpenStore();
        ASSERT_TRUE(PlayerPrefs::HasKey("GameData.corrupt"));
        EXPECT_EQ(PlayerPrefs::GetString("GameData.corrupt"), bad);
    }
}

TEST_F(DatabaseTest, ALaterUnreadableTextDoesNotReplaceAnEarlierBackup) {
    PlayerPrefs::SetString("GameData", "{broken 1");
    EXPECT_FALSE(Database::LoadData());
    // A readable record takes the place of the first bad text, as happens when play goes on after
    // a failed load, so the next failure is a separate one.
    ASSERT_TRUE(Database::SaveData(GameData()));
    PlayerPrefs::SetString("GameData", "{broken 2");
    EXPECT_FALSE(Database::LoadData());
    EXPECT_EQ(PlayerPrefs::GetString("GameData.corrupt"), "{broken 1");
    // Further backups get a number, starting from 2, and the earliest one keeps the plain key.
    EXPECT_EQ(PlayerPrefs::GetString("GameData.corrupt.2"), "{broken 2");
}

}  // namespace
