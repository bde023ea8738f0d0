#pragma once

#include <memory>
#include <string>

#include "framework/services/IPushNotifications.h"

// The local-notification facade.
class PushNotificationManager {
public:
    static void StartRequest();
    static void ScheduleNotification(PushNotificationType type, const std::string& title, const std::string& content,
                                     int timer, int interval);
    static void CancelNotification(PushNotificationType type);

    // The notifications of this run: a LocalPushNotifications until another is installed.
    static IPushNotifications& Service();
    static void Install(std::unique_ptr<IPushNotifications> service);
};
