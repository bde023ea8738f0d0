/*
 * Places this object relative to its target on each Update, and registers its four fields by name
 * on the engine's MonoBehaviour base.
 */
#include "framework/utils/FollowTransform.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<FollowTransform> registration("FollowTransform", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("target", &FollowTransform::target)
        .Field("offset", &FollowTransform::offset)
        .Field("isWorldSpace", &FollowTransform::isWorldSpace)
        .Field("followRotation", &FollowTransform::followRotation);
});
}  // namespace

void FollowTransform::SetTarget(engine::Transform* newTarget) {
    target = newTarget;
}

void FollowTransform::Update() {
    engine::Transform* followed = target.get();
    if (!followed) return;
    // In the target's own frame the offset turns along with the target; in world space it keeps
    // its direction however the target turns.
    transform()->SetPosition(isWorldSpace ? followed->position() + offset : followed->TransformPoint(offset));
    if (followRotation) transform()->SetRotation(followed->rotation());
}
