/*
 * Simulates the phone's notification permission and schedule, sharing its state with the saved
 * settings in GameManager. The constructor reads the permission answer, StartRequest copies it
 * into the settings, and ScheduleNotification adds nothing while enablePn is off. Each scheduled
 * entry gets an id that is stored under the type's name, which is how CancelNotification finds it
 * again.
 */
#include "framework/services/LocalPushNotifications.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/sdk/PlatformSettings.h"
#include "framework/data/Database.h"
#include "framework/flow/GameManager.h"

LocalPushNotifications::LocalPushNotifications() {
    engine::Engine& engine = engine::Engine::Current();
    const std::string text = engine::PlatformSettings::Text(engine, "notifications");
    // An empty or unknown value leaves the permission granted; only the unknown one is logged as
    // an error.
    if (text == "denied")
        _permissionGranted = false;
    else if (!text.empty() && text != "granted")
        engine::Debug::LogError(engine::PlatformSettings::Path(engine) +
                                ": \"notifications\" is granted or denied, not \"" + text + "\"");
}

void LocalPushNotifications::StartRequest() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->data.setting.requestedPn = true;
    gm->SaveData();
    gm->data.setting.enablePn = _permissionGranted;
    gm->SaveData();
    engine::Debug::Log(std::string("notifications: permission ") + (_permissionGranted ? "granted" : "denied"));
    if (!_permissionGranted) return;
    _channelRegistered = true;
    // Reached only with enablePn already true, which ScheduleNotification checks before it adds an
    // entry.
    gm->SetupRemindOfflinePushNotification();
}

void LocalPushNotifications::ScheduleNotification(PushNotificationType type, const std::string& title,
                                                  const std::string& content, int timer, int interval) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->data.setting.enablePn) return;
    Scheduled entry;
    entry.id = _nextId++;
    entry.channel = Channel;
    entry.title = title;
    entry.text = content;
    entry.timer = timer;
    // Intervals below 1 are stored as 0, meaning no repeat: -5 becomes 0, while 60 stays 60.
    entry.interval = interval >= 1 ? interval : 0;
    _scheduled.push_back(entry);
    gm->data.setting.androidPnIndexes[PushNotificationTypeName(type)] = entry.id;
    engine::Debug::Log("notification scheduled: \"" + title + "\" in " + std::to_string(timer) + " s");
    gm->SaveData();
}

void LocalPushNotifications::CancelNotification(PushNotificationType type) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    auto& ids = gm->data.setting.androidPnIndexes;
    const std::string name = PushNotificationTypeName(type);
    const int* id = ids.Find(name);
    if (!id) return;
    const int cancelled = *id;
    std::erase_if(_scheduled, [cancelled](const Scheduled& s) { return s.id == cancelled; });
    ids.Remove(name);
    engine::Debug::Log("notification cancelled: " + name);
}
