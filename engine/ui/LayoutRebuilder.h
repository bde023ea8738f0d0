#pragma once

namespace engine {

class RectTransform;

// Applies the layouts of a subtree now: per axis (widths first, so wrapped text knows its width),
// content-size fitters from the leaves up, then layout groups from the top down.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
