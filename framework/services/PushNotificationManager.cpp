/*
 * Hands permission requests, scheduling and cancelling to the implementation in this run's slot,
 * adding no checks of its own. Whether a notification is really scheduled is decided by that
 * implementation; the default one drops requests while notifications are disabled in the settings.
 */
#include "framework/services/PushNotificationManager.h"

#include "framework/services/LocalPushNotifications.h"
#include "framework/services/ServiceSlot.h"

namespace {
using Slot = ServiceSlot<IPushNotifications, LocalPushNotifications>;
}

void PushNotificationManager::StartRequest() {
    Service().StartRequest();
}
void PushNotificationManager::ScheduleNotification(PushNotificationType type, const std::string& title,
                                                   const std::string& content, int timer, int interval) {
    Service().ScheduleNotification(type, title, content, timer, interval);
}
void PushNotificationManager::CancelNotification(PushNotificationType type) {
    Service().CancelNotification(type);
}

IPushNotifications& PushNotificationManager::Service() {
    return Slot::Get();
}
void PushNotificationManager::Install(std::unique_ptr<IPushNotifications> service) {
    Slot::Install(std::move(service));
}
