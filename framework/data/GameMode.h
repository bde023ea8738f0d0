#pragma once

// The modes a level can be played in; reported with the win rate.
enum class GameMode { Normal = 0 };
