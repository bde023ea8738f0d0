#pragma once

// What a walkable surface is made of, for the footsteps.
enum class GroundType { None = -1, Road = 0, Grass = 1 };
