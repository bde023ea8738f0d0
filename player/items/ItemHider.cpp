/*
 * Hides an object and brings it back through a coroutine on the frame scheduler. TemporaryHideItem
 * deactivates the object and starts the coroutine under a tag, which lets a later hide find and
 * stop the earlier wait. The coroutine sits out the time, then polls IsInView until the object's
 * position is off screen.
 */
#include "player/items/ItemHider.h"

#include <string>

#include "engine/async/FrameScheduler.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace {
// Built from the instance id and not the name, so hiding one of two objects with the same name
// leaves the other's timer alone.
std::string HideTag(const engine::GameObject& object) {
    return "ItemHider." + std::to_string(object.GetInstanceID());
}

engine::Routine ShowWhenUnseen(engine::Handle<engine::GameObject> object, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    co_await engine::WaitWhile([object] {
        const engine::Camera* camera = engine::Camera::main();
        // The wait also ends when the object is gone or there is no main camera, as then nothing
        // can see it appear. The object's position is tested, not its bounds.
        return object && camera && ItemHider::IsInView(*camera, object->transform()->position());
    });
    if (object) object->SetActive(true);
}
}  // namespace

void ItemHider::TemporaryHideItem(engine::Transform* context, float seconds) {
    if (!context) return;
    engine::GameObject* object = context->gameObject();
    object->SetActive(false);
    engine::FrameScheduler& scheduler = engine::FrameScheduler::Current();
    // A second hide replaces the first, so the earlier timer cannot show the item too soon.
    const std::string tag = HideTag(*object);
    scheduler.Kill(tag);
    scheduler.Run(ShowWhenUnseen(object, seconds), engine::Segment::Update, tag).CancelWith(object);
}

bool ItemHider::IsInView(const engine::Camera& camera, const engine::Vector3& worldPoint) {
    const engine::Vector3 v = camera.WorldToViewportPoint(worldPoint);
    // A point behind the camera can still land within 0 to 1 on both axes, so depth is tested too:
    // (0.5, 0.5, -2) is out of view, while (1, 0, 3), right on the border, is in view.
    return v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}
