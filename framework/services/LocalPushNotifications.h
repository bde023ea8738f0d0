#pragma once

#include <string>
#include <vector>

#include "framework/services/IPushNotifications.h"

// Local notifications until the services subsystem arrives, over a stand-in for the phone's
// notification facility: the permission answer is the "notifications" setting of
// assets/project/platform.json ("granted", the default, or "denied"), given at once; scheduled
// notifications are kept in a list instead of reaching a notification tray.
class LocalPushNotifications : public IPushNotifications {
public:
    struct Scheduled {
        int id = 0;
        std::string channel;
        std::string title;
        std::string text;
        int timer = 0;
        int interval = 0;
    };

    static constexpr const char* Channel = "GameNotification";

    LocalPushNotifications();

    void StartRequest() override;
    void ScheduleNotification(PushNotificationType type, const std::string& title, const std::string& content,
                              int timer, int interval) override;
    void CancelNotification(PushNotificationType type) override;

    const std::vector<Scheduled>& scheduled() const { return _scheduled; }
    bool channelRegistered() const { return _channelRegistered; }

private:
    bool _permissionGranted = true;
    bool _channelRegistered = false;
    int _nextId = 1;
    std::vector<Scheduled> _scheduled;
};
