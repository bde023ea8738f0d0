/*
 * Loads configuration from JSON assets and checks what reaches the game. Files are written to the
 * asset folder first, then the engine is started, and the values are read either through
 * ConfigManager, whose references a scene fills in, or straight from the asset store. Members
 * absent from a file keep their defaults, and references that nobody set are replaced by default
 * objects with an error logged for each. One test without an engine covers fixed texts and a key
 * read from the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/GameConst.h"
#include "framework/config/QzGameSetting.h"
#include "framework/config/UiConfig.h"
#include "support/EngineTestSupport.h"

namespace {

class ConfigAssets : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    // Already capturing when a test calls Start(), so errors raised during start-up are counted as
    // well.
    testing_support::LogCapture log;
};

TEST_F(ConfigAssets, SplashReferencesReachTheirAssets) {
    // Gives just one member; the spawn cooldown checked below has to come from its default of 30.
    assets.Write("config/GameConfig.json", R"({"type": "GameConfig", "maxOfflineRemindMinute": 60})");
    assets.Write("config/SoundConfig.json", R"({"type": "SoundConfig", "volumeBgm": 0.25})");
    assets.Write("config/UiConfig.json", R"({"type": "UiConfig"})");
    assets.Write("config/IapProductNoAds.json", R"({"type": "IapProduct", "id": 1, "productType": 1})");
    // Products are listed by asset name, which is the file name without its folder and extension.
    assets.Write("config/IapConfig.json", R"({"type": "IapConfig", "products": ["IapProductNoAds"]})");
    assets.Write("scenes/build.json", R"({"scenes": ["splash"]})");
    assets.Write("scenes/splash.json",
                 R"({"objects": [{"name": "Config", "components": [{"type": "ConfigManager",
        "fields": {"audioCfg": {"asset": "SoundConfig"}, "gameCfg": {"asset": "GameConfig"},
                   "uiConfig": {"asset": "UiConfig"}, "iapConfig": {"asset": "IapConfig"}}}]}]})");
    Start();
    // The returned operation is not kept; the five frames that follow give the load time to
    // finish.
    engine->scenes().LoadSceneAsync(0);
    Frames(5);
    ConfigManager* cfg = ConfigManager::Instance();
    ASSERT_NE(cfg, nullptr);
    // The name proves that the lookup found the manager placed in the scene and did not create
    // one.
    EXPECT_EQ(cfg->gameObject()->name(), "Config");
    ASSERT_NE(cfg->gameCfg, nullptr);
    EXPECT_EQ(cfg->gameCfg->maxOfflineRemindMinute, 60);
    EXPECT_FLOAT_EQ(cfg->gameCfg->npcMoneyQuorbSpawnCooldown, 30.0f);
    EXPECT_FLOAT_EQ(cfg->audioCfg->volumeBgm, 0.25f);
    EXPECT_FLOAT_EQ(cfg->audioCfg->volumeSfx, 1.0f);
    ASSERT_EQ(cfg->iapConfig->products.size(), 1u);
    // The product id is the given prefix plus a suffix belonging to the product, here ".noads".
    EXPECT_EQ(cfg->iapConfig->products[0]->GetProductId("com.company.product"), "com.company.product.noads");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ConfigAssets, MissingReferencesAreReportedAndFilledWithDefaults) {
    Start();
    // No scene is loaded, so this lookup has to make the manager itself, with none of its four
    // references assigned.
    ConfigManager* cfg = ConfigManager::Instance();
    ASSERT_NE(cfg->gameCfg, nullptr);
    ASSERT_NE(cfg->audioCfg, nullptr);
    ASSERT_NE(cfg->uiConfig, nullptr);
    ASSERT_NE(cfg->iapConfig, nullptr);
    // 720 is the built-in default; the test above replaced it with 60 from a file.
    EXPECT_EQ(cfg->gameCfg->maxOfflineRemindMinute, 720);
    EXPECT_FLOAT_EQ(cfg->gameCfg->npcMoneyQuorbSpawnCooldown, 30.0f);
    // One error for each of the four missing references.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
}

TEST_F(ConfigAssets, PanelTemplateIsFoundByIdAndTheLaterOfTwoWins) {
    assets.Write("templates/PopupShop.json", R"({"name": "PopupShop"})");
    // This file differs in name from the one above but carries the same "name", which is the id a
    // panel is looked up by.
    assets.Write("templates/PopupShopNew.json", R"({"name": "PopupShop"})");
    assets.Write("templates/MainScreen.json", R"({"name": "MainScreen"})");
    // PopupShopNew comes last in the list, so it is the one that the id PopupShop must give.
    assets.Write("config/UiConfig.json", R"({"type": "UiConfig", "panelInstances": [
        {"template": "PopupShop"}, {"template": "MainScreen"}, {"template": "PopupShopNew"}]})");
    Start();
    UiConfig* ui = engine->assets().Load<UiConfig>("UiConfig");
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->panelInstances.size(), 3u);
    EXPECT_EQ(ui->FindPanelTemplate("PopupShop"), engine->assets().Template("PopupShopNew"));
    EXPECT_EQ(ui->FindPanelTemplate("MainScreen"), engine->assets().Template("MainScreen"));
    EXPECT_EQ(ui->FindPanelTemplate("PopupRate"), nullptr);
}

TEST_F(ConfigAssets, GameSettingValuesComeFromTheAssetAndDefaultsAreEmpty) {
    assets.Write("config/QzGameSetting.json", R"({"type": "QzGameSetting", "gameName": "Park",
        "packageName": "com.example.park", "admobRewardId": "unit-from-data",
        "nativeAdPlacementIdMap": {"Resume": "native-resume"}})");
    Start();
    QzGameSetting* setting = engine->assets().Load<QzGameSetting>("QzGameSetting");
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->gameName, "Park");
    EXPECT_EQ(setting->admobRewardId, "unit-from-data");
    ASSERT_NE(setting->nativeAdPlacementIdMap.Find("Resume"), nullptr);
    EXPECT_EQ(*setting->nativeAdPlacementIdMap.Find("Resume"), "native-resume");
    EXPECT_EQ(setting->interId, "");
    // A placement id read from data must not turn up in the log.
    EXPECT_FALSE(log.Contains("unit-from-data"));
}

TEST(GameConst, FixedTextsAndTheAttributionKeyFromTheBuildSettings) {
    EXPECT_EQ(GameConst::FeedbackThanks, "Thank you for your feedback!");
    EXPECT_EQ(GameConst::Pee, "Pee");
    // The variable may be set in the environment the tests run in, so it is cleared before the
    // first read.
    unsetenv(GameConst::AppflyerAppKeyVariable);
    EXPECT_EQ(GameConst::AppflyerAppKey(), "");
    setenv(GameConst::AppflyerAppKeyVariable, "Abc123Abc123Abc123Abc1", 1);
    // The new value is seen at once, so the key is read from the environment on the call and not
    // remembered from the earlier one.
    EXPECT_EQ(GameConst::AppflyerAppKey(), "Abc123Abc123Abc123Abc1");
    // The environment belongs to the whole process; clearing it keeps the value from reaching
    // tests that run later.
    unsetenv(GameConst::AppflyerAppKeyVariable);
}

}  // namespace
