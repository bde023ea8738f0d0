/*
 * Converts points between world, viewport and screen space for a perspective camera and keeps
 * track of which cameras are enabled. OnEnable and OnDisable maintain a list held as an engine
 * service, which main and allCameras read. The conversions share one chain: the target's size and
 * the normalized viewport rectangle give the pixel rectangle, that gives the aspect ratio, and the
 * aspect ratio shapes the view. Screen conversions go through viewport space, so a change to
 * either step affects picking rays as well.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
const TypeRegistration<Camera> registration("Camera", [](auto& t) {
    t.template Base<Component>();
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("fogStart", &Camera::fogStart)
        .Field("fogEnd", &Camera::fogEnd)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("targetTexture", &Camera::targetTexture)
        .Method("Render", &Camera::Render);
});

// Enabled cameras of the running engine, in the order they were enabled.
class CameraRegistry : public EngineService {
public:
    explicit CameraRegistry(Engine&) {}
    std::vector<Handle<Camera>> cameras;
};

// Returns null when no engine is current, so the lookups give empty results and enabling or
// disabling a camera does nothing.
CameraRegistry* Registry() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->Service<CameraRegistry>() : nullptr;
}

// Keeps a point exactly in the camera's plane from dividing by zero.
float SafeDepth(float z) {
    constexpr float kMin = 1e-6f;
    if (std::fabs(z) >= kMin) return z;
    return z < 0.0f ? -kMin : kMin;
}
}  // namespace

// The earliest enabled camera with the main tag wins. Disabling and enabling a camera again moves
// it to the end of the list.
Camera* Camera::main() {
    CameraRegistry* registry = Registry();
    if (!registry) return nullptr;
    for (const Handle<Camera>& h : registry->cameras)
        if (h && h->isActiveAndEnabled() && h->CompareTag(kMainCameraTag)) return h.get();
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (CameraRegistry* registry = Registry())
        for (const Handle<Camera>& h : registry->cameras)
            if (h && h->isActiveAndEnabled()) out.push_back(h.get());
    return out;
}

void Camera::OnEnable() {
    if (CameraRegistry* registry = Registry()) registry->cameras.push_back(this);
}

void Camera::OnDisable() {
    // Also sweeps out handles whose camera no longer exists.
    if (CameraRegistry* registry = Registry())
        std::erase_if(registry->cameras, [this](const Handle<Camera>& h) { return !h || h.get() == this; });
}

// A target texture takes precedence over the screen, so pixel results change when one is assigned.
Vector2 Camera::TargetSize() const {
    if (const RenderTexture* target = targetTexture.get())
        return {static_cast<float>(target->width), static_cast<float>(target->height)};
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect Camera::pixelRect() const {
    const Vector2 size = TargetSize();
    // The viewport is clipped to the target, as the real one is.
    const float x0 = Mathf::Clamp01(_rect.xMin()), y0 = Mathf::Clamp01(_rect.yMin());
    const float x1 = Mathf::Clamp01(_rect.xMax()), y1 = Mathf::Clamp01(_rect.yMax());
    // The max keeps a rectangle lying wholly outside the target, or one of negative size, from
    // getting a negative extent. On an 800 wide target, x from -0.25 to 0.5 becomes pixels 0 to
    // 400.
    return Rect::MinMaxRect(x0 * size.x, y0 * size.y, std::max(x0, x1) * size.x, std::max(y0, y1) * size.y);
}

void Camera::SetPixelRect(const Rect& pixels) {
    const Vector2 size = TargetSize();
    // Stored as fractions of the current target and not clipped until read: 400 pixels of 800 is
    // kept as 0.5 and follows later size changes.
    _rect = {pixels.x / size.x, pixels.y / size.y, pixels.width / size.x, pixels.height / size.y};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // An empty viewport gives 1, avoiding a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

// The position and rotation are undone but scale is not, so scaling the camera object leaves the
// view unchanged. With a 90 degree field of view and depth 10, half the height is 10, so a local y
// of 5 maps to 0.75.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform* t = transform();
    const Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    const float z = SafeDepth(local.z);
    const float halfHeight = z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * aspect();
    // The true depth is returned, not the guarded one. Behind the camera it is negative and x and
    // y come out mirrored, so callers should check its sign.
    return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform* t = transform();
    const float halfHeight = viewport.z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * aspect();
    const Vector3 local{(viewport.x - 0.5f) * 2.0f * halfWidth, (viewport.y - 0.5f) * 2.0f * halfHeight,
                        viewport.z};
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    return {r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f,
            r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The ray starts on the near plane, not at the camera, so distances along it are measured from
// there. The z of the given point is ignored.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

// Draws no scene: it counts the call and, if there is a target texture, clears it to the
// background colour.
void Camera::Render() {
    ++_renderCount;
    if (RenderTexture* target = targetTexture.get()) target->Clear(backgroundColor);
}

}  // namespace engine
