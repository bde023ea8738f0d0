#pragma once

#include "framework/data/GameData.h"

// The saved game of the running game root; null while there is none yet, so that reading a setting
// never brings a game root into being.
GameData* SavedGame();
