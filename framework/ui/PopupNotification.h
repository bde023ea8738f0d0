#pragma once

#include <string>

// The toast for short notices and refusals. Minimal for now: the toast is one log line
// ("toast: Not enough money! (3 s)"); the popup panel comes with the interface work.
class PopupNotification {
public:
    static void Show(const std::string& message, float seconds);
};
