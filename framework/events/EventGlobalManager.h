#pragma once

#include "engine/async/Relay.h"
#include "engine/math/Vector3.h"
#include "framework/core/Singleton.h"
#include "framework/events/DartTrophyType.h"
#include "framework/events/PlayerTroubleData.h"

// The hub of the game's global events, and the once-a-second tick the reward timers count on.
// Listeners add a method of their own component (or a callback owned by it) when enabled and remove it
// when disabled, asking HasInstance first; a listener whose object was destroyed is dropped, never called.
class EventGlobalManager : public Singleton<EventGlobalManager> {
public:
    engine::Relay<> OnChangeName;
    engine::Relay<> OnFinishLoadScene;
    engine::Relay<> OnGameInited;
    engine::Relay<> OnPurchaseNoAds;
    engine::Relay<> OnStartLoadScene;
    engine::Relay<> OnUpdateSetting;
    engine::Relay<> OnUpdateQualitySetting;
    // True when money changed, false when a spend was refused.
    engine::Relay<bool> OnMoneyChange;
    engine::Relay<> OnEverySecondTick;
    engine::Relay<engine::Vector3> OnCollectKey;
    engine::Relay<> OnStartTutorial;
    engine::Relay<> OnDoneTutorial;
    engine::Relay<> onPlayerMovementSwitch;
    engine::Relay<PlayerTroubleData> onPlayerCauseTrouble;
    engine::Relay<> onPlayerDead;
    engine::Relay<> onGameStart;
    engine::Relay<DartTrophyType> onUnlockDartTrophy;

    void Start() override;

private:
    engine::Routine TickEverySecond();
};
