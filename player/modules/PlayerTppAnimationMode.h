#pragma once

// The full body's movement blend set; the value is the animator's "MoveMode".
enum class PlayerTppAnimationMode { Walk = 0, Skateboarding = 1 };
