#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {

class RectTransform;

// The root of a tree of interface elements. A root canvas in a screen mode covers the screen: its rect
// transform is sized to the screen over the scale factor and its object scaled by it, so screen pixels
// and the canvas's world plane coincide. Sort order decides which canvas is on top (higher first).
class Canvas : public MonoBehaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // A nested canvas sorts on its own only with this set; otherwise it draws inside its parent canvas.
    bool overrideSorting = false;
    // The camera a screen-camera canvas renders with. A screen-camera canvas lies over the whole screen
    // like an overlay, so screen points map onto it the same way.
    Handle<GameObject> worldCamera;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The scaler's factor when an enabled canvas scaler sits beside the canvas, else the canvas's own.
    float scaleFactor() const;
    void SetScaleFactor(float factor);

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas whose sort order this canvas's elements are drawn with.
    const Canvas* sortingCanvas() const;
    // The parent chain's canvases are all enabled.
    bool isDrawn() const;
    RectTransform* rectTransform() const;

    // Lays a root screen canvas over the screen, when the screen or the scale factor changed.
    void Sync();
    static void SyncAll();

private:
    friend struct CanvasFields;
    float _scaleFactor = 1.0f;
    float _syncedScale = 0.0f;
    int _syncedWidth = 0;
    int _syncedHeight = 0;
};

}  // namespace engine
