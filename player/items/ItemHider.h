#pragma once

namespace engine {
class Camera;
class Transform;
struct Vector3;
}  // namespace engine

// Hides an item for a while and shows it again only where the player cannot see it pop back. This is
// the park map controller's temporary hide, kept here until that controller exists: the item comes
// back from the bin through its come-back root and must not reappear in front of the camera.
class ItemHider {
public:
    // Deactivates the object at once, waits `seconds` of game time, then waits frame by frame while the
    // main camera sees it and activates it again. Hiding it again restarts the wait.
    static void TemporaryHideItem(engine::Transform* context, float seconds);

    // In front of the camera and inside its viewport on both axes.
    static bool IsInView(const engine::Camera& camera, const engine::Vector3& worldPoint);
};
