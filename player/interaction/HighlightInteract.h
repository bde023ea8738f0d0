#pragma once

// How the focus is lit; only Default lights the interact button.
enum class HighlightInteract {
    None = 0,
    Default = 1,
    Warning = 2,
};
