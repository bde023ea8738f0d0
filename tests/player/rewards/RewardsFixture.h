#pragma once

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLookup.h"
#include "framework/flow/GameFlowFixture.h"
#include "framework/services/AnalyticManager.h"
#include "framework/services/RecordingAnalytics.h"
#include "player/items/BasePickableItem.h"
#include "player/rewards/GiftConfig.h"

// The park booted to its splash scene, with a carriable ball template, a kite item definition and a
// gift asset per reward kind ("Gift<Kind>", the item kinds spawning the ball).
class RewardsFixture : public GameFlowFixture {
protected:
    static constexpr const char* ItemKinds[] = {"Star", "Skin", "Toy", "QuorbItem", "Dish", "Seed", "Buff"};

    void SetUp() override {
        GameFlowFixture::SetUp();
        assets.Write("templates/Ball.json", R"({"objects": [{"name": "Ball", "position": [1, 2, 3],
            "components": [{"type": "BasePickableItem"}]}]})");
        assets.Write("config/Kite.json",
                     R"({"type": "PickableItemConfig", "itemId": "Toy_Kite", "icon": "icon_kite"})");
        WriteGift("GiftMoney", R"("rewardType": "Money")");
        WriteGift("GiftNone", R"("rewardType": "None")");
        for (const char* kind : ItemKinds)
            WriteGift(std::string("Gift") + kind,
                      std::string(R"("rewardType": ")") + kind +
                          R"(", "item": "Kite", "itemPrefab": {"template": "Ball"})");
        Start();
        BootSplash();
        gm = GameManager::Instance();
        gm->data.user.money = 100;
    }

    void WriteGift(const std::string& name, const std::string& fields) {
        assets.Write("config/" + name + ".json", R"({"type": "GiftConfig", )" + fields + "}");
    }
    GiftConfig* Gift(const std::string& name) { return engine->assets().Load<GiftConfig>(name); }

    const std::vector<RecordingAnalytics::Report>& Reports() {
        return dynamic_cast<RecordingAnalytics&>(AnalyticManager::Backend()).reports();
    }
    // Carriable items out in the park (the waiting pool copies and the template are inactive).
    static int ActiveItems() {
        return static_cast<int>(engine::FindObjectsOfType<BasePickableItem>().size());
    }

    GameManager* gm = nullptr;
};
