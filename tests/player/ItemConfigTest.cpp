/*
 * Checks that item settings written as JSON arrive in the config objects and that their getters
 * choose the right fallback. Each test writes its files first, then calls Start(), then loads the
 * assets by file name without folder or extension. The "type" entry names the class to build, and
 * an asset may refer to another one by name. Where two pointers are compared, the point is that
 * both routes lead to the same shared object.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/config/GameConfig.h"
#include "framework/config/PickableItemThrowHitConfig.h"
#include "player/items/config/GunConfig.h"
#include "player/items/config/InteractIconConfig.h"
#include "support/EngineTestSupport.h"

namespace {

// There is no SetUp here that starts the engine: each test calls Start() itself, after its files
// are written.
class ItemConfigTest : public ::testing::Test, protected testing_support::EngineFixture {};

TEST_F(ItemConfigTest, DefinitionChainReadsEveryLevelFromData) {
    // Written as well because toolPrefab below refers to this template by name.
    assets.Write("templates/IceGun.json", R"({"name": "IceGun"})");
    assets.Write("config/IceGunConfig.json", R"({"type": "GunConfig", "itemId": "ice_gun", "icon": "icon_ice",
        "hasCustomUseIcon": true, "customUseIcon": "use_ice", "toolPrefab": {"template": "IceGun"},
        "iconBullet": "bullet_ice", "timeRefresh": 1.5, "magazineSize": 6})");
    Start();
    const GunConfig* gun = engine->assets().Load<GunConfig>("IceGunConfig");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->ItemId(), "ice_gun");
    EXPECT_EQ(gun->Icon(), "icon_ice");
    EXPECT_TRUE(gun->hasCustomUseIcon);
    EXPECT_EQ(gun->UseIcon("use_default"), "use_ice");
    // Compares addresses: the reference resolves to the template object that the asset store
    // itself hands out.
    EXPECT_EQ(gun->toolPrefab.get(), engine->assets().Template("IceGun"));
    EXPECT_EQ(gun->iconBullet, "bullet_ice");
    EXPECT_FLOAT_EQ(gun->timeRefresh, 1.5f);
    EXPECT_EQ(gun->magazineSize, 6);
}

TEST_F(ItemConfigTest, ItemWithoutCustomUseIconShowsTheButtonsDefault) {
    assets.Write("config/Ball.json", R"({"type": "PickableItemConfig", "itemId": "ball"})");
    Start();
    const PickableItemConfig* ball = engine->assets().Load<PickableItemConfig>("Ball");
    ASSERT_NE(ball, nullptr);
    // The data says nothing about a custom use icon, so UseIcon returns its argument unchanged.
    EXPECT_EQ(ball->UseIcon("use_default"), "use_default");
}

TEST_F(ItemConfigTest, InteractTypeWithoutIconFallsBack) {
    assets.Write("config/InteractIcons.json", R"({"type": "InteractIconConfig",
        "iconsByType": {"Pick": "icon_hand", "BuyMoney": "icon_coin"}, "fallBackInteractIcon": "icon_dot"})");
    Start();
    const InteractIconConfig* icons = engine->assets().Load<InteractIconConfig>("InteractIcons");
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->GetIcon(InteractType::Pick), "icon_hand");
    EXPECT_EQ(icons->GetIcon(InteractType::BuyMoney), "icon_coin");
    // Neither Sit nor None has an entry in iconsByType, so both get the fallback icon.
    EXPECT_EQ(icons->GetIcon(InteractType::Sit), "icon_dot");
    EXPECT_EQ(icons->GetIcon(InteractType::None), "icon_dot");
}

TEST_F(ItemConfigTest, ThrowHitDefaultsAndStrictMinimumSpeed) {
    assets.Write("config/ThrowHit.json", R"({"type": "PickableItemThrowHitConfig", "hitMinimumForce": 2.5,
        "hitImpactLayer": ["Default"]})");
    assets.Write("config/GameConfig.json", R"({"type": "GameConfig",
        "defaultPickableItemThrowHitConfig": {"asset": "ThrowHit"}})");
    Start();
    // Built in code and not loaded, so these are the class's own defaults, untouched by the data
    // written above.
    const PickableItemThrowHitConfig defaults;
    EXPECT_FLOAT_EQ(defaults.hitMinimumForce, 1.0f);
    EXPECT_FLOAT_EQ(defaults.hitImpactRange, 0.5f);
    EXPECT_FLOAT_EQ(defaults.hitPushForce, 5.0f);
    EXPECT_EQ(defaults.hitImpactLayer.value, 0);

    const PickableItemThrowHitConfig* hit = engine->assets().Load<PickableItemThrowHitConfig>("ThrowHit");
    ASSERT_NE(hit, nullptr);
    // The layer name "Default" becomes layer 0 in the mask. The mask built in code has the value 0
    // instead, which means no layer at all.
    EXPECT_TRUE(hit->hitImpactLayer.Contains(0));
    // The game configuration shares the same settings with every item that has none of its own.
    const GameConfig* game = engine->assets().Load<GameConfig>("GameConfig");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->defaultPickableItemThrowHitConfig, hit);
    // A float holds 2.5 exactly, so rounding cannot blur the case of equality.
    EXPECT_FALSE(hit->IsHitSpeed(2.5f));  // exactly the minimum only bumps
    EXPECT_TRUE(hit->IsHitSpeed(2.5001f));
    EXPECT_FALSE(hit->IsHitSpeed(0.0f));
}

}  // namespace
