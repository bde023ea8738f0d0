#include "framework/ui/PopupNotification.h"

#include <cstdio>

#include "engine/core/Debug.h"

void PopupNotification::Show(const std::string& message, float seconds) {
    char duration[32];
    std::snprintf(duration, sizeof duration, "%g", static_cast<double>(seconds));
    engine::Debug::Log("toast: " + message + " (" + duration + " s)");
}
