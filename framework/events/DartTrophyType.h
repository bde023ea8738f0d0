#pragma once

// The dart game's trophies, saved by number.
enum class DartTrophyType { First = 0, Second = 1, Third = 2 };
