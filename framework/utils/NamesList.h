#pragma once

#include <string>
#include <vector>

#include "engine/core/ScriptableObject.h"

// The bot names of the leaderboard: {"type": "NamesList", "names": ["Ann", "Bo", ...]}.
class NamesList : public engine::ScriptableObject {
public:
    std::vector<std::string> names;
};
