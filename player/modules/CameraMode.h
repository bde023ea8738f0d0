#pragma once

// The player's camera modes; every mode but Default shows a virtual camera of the scene.
enum class CameraMode { Default = 0, Init = 1, ThirdPerson = 2, Dead = 3, Fishing = 4 };
