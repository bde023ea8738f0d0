#pragma once

// Named places of the first-person camera.
enum class VCamLocation { None = -1, Default = 0, DartGame = 1 };
