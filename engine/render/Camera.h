#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// A perspective camera looking along its transform's forward. It draws nothing headless, but every
// projection between world, viewport (0..1 across its rect) and screen pixels (origin bottom left) is
// the real one, with the aspect taken from its target texture or the screen. A screen or viewport
// point's z is the distance in front of the camera.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    // Fog distances as the quality tier sets them; kept as data.
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    LayerMask cullingMask{-1};
    Handle<RenderTexture> targetTexture;

    // The first enabled camera tagged "MainCamera" on an active object, in the order they were enabled;
    // looked up on every call, so a newly loaded scene's camera is found at once.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    // The viewport rect in 0..1 of the target; the whole target by default.
    const Rect& rect() const { return _rect; }
    void SetRect(const Rect& rect) { _rect = rect; }
    Rect pixelRect() const;
    void SetPixelRect(const Rect& pixels);
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // Rays start on the near plane and run away from the camera through the point.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // Draws once into the target texture: headless that clears it to the background colour.
    void Render();
    int renderCount() const { return _renderCount; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 TargetSize() const;

    Rect _rect{0.0f, 0.0f, 1.0f, 1.0f};
    int _renderCount = 0;
};

}  // namespace engine
