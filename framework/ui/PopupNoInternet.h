#pragma once

// The popup that tells the player there is no internet. Minimal for now: one log line; the popup
// panel comes with the interface work.
class PopupNoInternet {
public:
    static void Show();
};
