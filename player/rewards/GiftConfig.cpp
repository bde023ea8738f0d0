/*
 * Loads gift assets and turns a claim into money, a notice or a pooled item. An unreadable reward
 * type is stored as None plus its text, and Claim tests that text first; otherwise the gift would
 * pass for an ordinary empty reward. Claim returns an object only from the pool spawn, so null
 * covers paid money and a shown notice as well as a refusal.
 */
#include "player/rewards/GiftConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PoolManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "framework/flow/GameManager.h"
#include "framework/ui/PopupNotification.h"
#include "player/items/BasePickableItem.h"
#include "player/items/config/InteractableItemConfig.h"

// Stays outside the unnamed namespace because GiftConfig's friend declaration names the global
// struct; it needs that access to _unknownRewardType.
struct GiftConfigFields {
    // The kind by number or member name. Text that names no kind is kept, so the claim can refuse the
    // gift instead of granting whatever the default kind would.
    static void ReadRewardType(void* instance, const nlohmann::json& j, engine::ReadContext& context) {
        auto& gift = *static_cast<GiftConfig*>(instance);
        std::optional<GiftRewardType> kind;
        // Numbers and names both pass through GiftRewardTypeFromInt: 4 and "Toy" give Toy, while
        // 9, 2.5 or a JSON null leave the kind unset.
        if (j.is_number_integer()) {
            kind = GiftRewardTypeFromInt(j.get<int>());
        } else if (j.is_string()) {
            int value = 0;
            if (engine::TypeRegistry::Instance().EnumValue(std::type_index(typeid(GiftRewardType)),
                                                           j.get<std::string>(), value))
                kind = GiftRewardTypeFromInt(value);
        }
        if (kind) {
            gift.rewardType = *kind;
            // Clearing the text lets a later read with a valid kind lift an earlier refusal.
            gift._unknownRewardType.clear();
            return;
        }
        gift.rewardType = GiftRewardType::None;
        // dump returns JSON text, quotes included, so even an empty string is stored as something
        // non-empty and still marks the gift as refused.
        gift._unknownRewardType = j.dump();
        context.Warn("unknown reward type " + gift._unknownRewardType + "; this gift grants nothing");
    }

    static nlohmann::json WriteRewardType(const void* instance, engine::WriteContext&) {
        return static_cast<int>(static_cast<const GiftConfig*>(instance)->rewardType);
    }
};

namespace {
const engine::TypeRegistration<GiftConfig> registration("GiftConfig", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
    t.Field("item", &GiftConfig::item).Field("itemPrefab", &GiftConfig::itemPrefab);
    // Added by hand rather than through Field, so that the type can be read as a number or a name.
    t.info().fields.push_back(
        {"rewardType", &GiftConfigFields::ReadRewardType, &GiftConfigFields::WriteRewardType});
});
}  // namespace

std::string GiftConfig::Label() const {
    return "gift \"" + name() + "\"";
}

void GiftConfig::OnEnable() {
    // An unknown type is left out because reading it has already warned. This only reports; the
    // gift stays loaded.
    if (_unknownRewardType.empty() && IsItemReward(rewardType) && !itemPrefab)
        engine::Debug::LogWarning(Label() + ": itemPrefab: a " + GiftRewardTypeName(rewardType) +
                                  " gift needs an item template; claiming it grants nothing");
}

BasePickableItem* GiftConfig::Claim(int value, const std::string& rewardPosition, bool canSpawn,
                                    const std::string& noRewardNotiLs) const {
    if (!_unknownRewardType.empty()) {
        engine::Debug::LogError(Label() + ": rewardType: " + _unknownRewardType +
                                " is no reward kind; nothing granted");
        return nullptr;
    }
    // rewardType is a public field, so code can store a number outside the enum without passing
    // the reader's check.
    const std::optional<GiftRewardType> kind = GiftRewardTypeFromInt(static_cast<int>(rewardType));
    if (!kind) {
        engine::Debug::LogError(Label() + ": rewardType: " + std::to_string(static_cast<int>(rewardType)) +
                                " is no reward kind; nothing granted");
        return nullptr;
    }

    if (*kind == GiftRewardType::Money) {
        GameManager* game = GameManager::Instance();
        if (!game) {
            engine::Debug::LogWarning(Label() + ": the game is closing; " + std::to_string(value) +
                                      " money not granted");
            return nullptr;
        }
        game->AddMoney(value, rewardPosition, true);
        return nullptr;
    }
    if (*kind == GiftRewardType::None) {
        PopupNotification::Show(noRewardNotiLs, NoRewardNoticeSeconds);
        return nullptr;
    }

    // Comes before the template check, so a claim that may not spawn returns null without logging
    // a missing template.
    if (!canSpawn) return nullptr;
    if (!itemPrefab) {
        engine::Debug::LogError(Label() + ": itemPrefab: no item template for a " +
                                GiftRewardTypeName(*kind) + " gift; nothing granted");
        return nullptr;
    }
    // The caller places the item; until then it stands where its template does.
    const engine::Transform* pose = itemPrefab->transform();
    return engine::PoolManager::Instance().Spawn(itemPrefab.get(), pose->position(), pose->rotation());
}

// The fallback id depends only on item, so a money gift without one also reports UnknownItemId.
std::string GiftConfig::GetId() const {
    return item ? item->ItemId() : UnknownItemId;
}

std::string GiftConfig::GetIcon() const {
    return item ? item->Icon() : std::string();
}
