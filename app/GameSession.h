#pragma once

#include "app/ParkOptions.h"

// Boots the engine on the default park, plays the session for the requested game time and quits,
// so the save is written.
class GameSession {
public:
    explicit GameSession(const ParkOptions& options) : _options(options) {}
    int Run();

private:
    ParkOptions _options;
};
