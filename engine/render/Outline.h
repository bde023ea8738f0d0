#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class OutlineProfile;

// The highlight drawn round an object in focus. Headless it draws nothing; its state is what the
// interaction code switches, fades (strength is tweened) and reads back.
class Outline : public Component {
public:
    float strength = 1.0f;  // 0..1, how much of the outline shows
    float overlay = 0.0f;   // 0..1, the tint over the object itself
    Color color = Color::white();
    bool ignoreObjectVisibility = false;
    // Name of the profile last loaded.
    std::string profile;

    bool highlighted() const { return _highlighted; }
    void SetHighlighted(bool on) { _highlighted = on; }
    // Takes the profile's look; null keeps the current one.
    void LoadProfile(const OutlineProfile* profile);
    // Rebuilds the outline; with `discardCachedMeshes` the meshes it outlines are gathered anew.
    void Refresh(bool discardCachedMeshes = false);
    int refreshCount() const { return _refreshCount; }
    int meshRebuildCount() const { return _meshRebuildCount; }

private:
    bool _highlighted = false;
    int _refreshCount = 0;
    int _meshRebuildCount = 0;
};

}  // namespace engine
