#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/ScriptableObject.h"
#include "player/rewards/GiftRewardType.h"

class BasePickableItem;
class InteractableItemConfig;

// Something the game gives away: money, an empty reward, or an item spawned from its template.
// Claim is the one place a reward is granted.
class GiftConfig : public engine::ScriptableObject {
public:
    static constexpr const char* UnknownItemId = "Item_Unknown";
    static constexpr float NoRewardNoticeSeconds = 3.0f;

    // May be absent for money.
    InteractableItemConfig* item = nullptr;
    GiftRewardType rewardType = GiftRewardType::None;
    // What an item kind spawns.
    engine::Handle<BasePickableItem> itemPrefab;

    // Money goes through the game's money door under the label `rewardPosition` (with the coin effect
    // when the HUD is up); the empty reward shows `noRewardNotiLs`; an item kind spawns one copy of its
    // template when `canSpawn`, whatever `value` says. Returns the spawned item, placed by the caller.
    BasePickableItem* Claim(int value, const std::string& rewardPosition, bool canSpawn,
                            const std::string& noRewardNotiLs) const;

    std::string GetId() const;
    // The item's sprite name; empty without an item.
    std::string GetIcon() const;
    // Gifts have no text of their own.
    std::string ToString(int /*number*/) const { return {}; }
    bool CheckVerifyConfig() const { return true; }

    void OnEnable() override;

private:
    friend struct GiftConfigFields;

    std::string Label() const;

    // The stored reward type text when it named no kind; such a gift grants nothing.
    std::string _unknownRewardType;
};
