#pragma once

#include <string>

enum class PushNotificationType { None = 0, RemindComeback = 1, Total = 2 };

// The name a scheduled notification's id is kept under in the saved settings.
inline std::string PushNotificationTypeName(PushNotificationType type) {
    switch (type) {
        case PushNotificationType::RemindComeback:
            return "RemindComeback";
        case PushNotificationType::Total:
            return "Total";
        default:
            return "None";
    }
}
