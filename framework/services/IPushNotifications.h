#pragma once

#include <string>

#include "framework/services/PushNotificationType.h"

// Local notifications behind PushNotificationManager; the services subsystem implements it.
class IPushNotifications {
public:
    virtual ~IPushNotifications() = default;
    // Marks the permission as asked, saves, asks the platform; once answered, records the answer and,
    // when granted, schedules the come-back reminder.
    virtual void StartRequest() = 0;
    // `timer` seconds from now, repeating every `interval` seconds when that is 1 or more; only while
    // notifications are enabled. The platform's id is kept under the type's name and the save written.
    virtual void ScheduleNotification(PushNotificationType type, const std::string& title,
                                      const std::string& content, int timer, int interval) = 0;
    virtual void CancelNotification(PushNotificationType type) = 0;
};
