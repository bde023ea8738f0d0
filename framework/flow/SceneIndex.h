#pragma once

// The scenes by build index.
enum class SceneIndex { None = -1, Logo = 0, Splash = 1, Gameplay = 2 };
