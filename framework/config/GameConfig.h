#pragma once

#include "engine/core/ScriptableObject.h"

class PickableItemThrowHitConfig;

// The main gameplay tuning asset. The feature configurations it points on to join it with their
// features; these are the values the framework itself reads.
class GameConfig : public engine::ScriptableObject {
public:
    // Seconds an NPC waits after paying out money before it pays out again.
    float npcMoneyQuorbSpawnCooldown = 30.0f;
    // The come-back reminder fires this many minutes (times 60, plus half an hour) after start.
    static constexpr int DefaultMaxOfflineRemindMinute = 720;
    int maxOfflineRemindMinute = DefaultMaxOfflineRemindMinute;
    // When a thrown item hits, for items without their own settings.
    PickableItemThrowHitConfig* defaultPickableItemThrowHitConfig = nullptr;
};
