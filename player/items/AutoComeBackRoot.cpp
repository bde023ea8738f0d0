/*
 * Watches one prop while its flag is on and puts it back under its home once neither of the two is
 * in view and the camera is far enough away. EnableComeBackFlag starts the watch after a delay,
 * DisableComeBackFlag ends it, and Update makes the checks. A return clears the flag and raises
 * onComeback, so the watch has to be switched on again for the next trip.
 */
#include "player/items/AutoComeBackRoot.h"

#include "engine/async/Tweens.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/render/Camera.h"
#include "player/items/ItemHider.h"

namespace {
const engine::TypeRegistration<AutoComeBackRoot> registration("AutoComeBackRoot", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("assignRootInEditor", &AutoComeBackRoot::assignRootInEditor)
        .Field("root", &AutoComeBackRoot::root)
        .Field("maxDistance", &AutoComeBackRoot::maxDistance)
        .Field("context", &AutoComeBackRoot::context)
        .Field("onComeback", &AutoComeBackRoot::onComeback)
        .Method("AssignRoot", &AutoComeBackRoot::AssignRoot)
        .Method("EnableComeBackFlag", &AutoComeBackRoot::EnableComeBackFlag)
        .Method("DisableComeBackFlag", &AutoComeBackRoot::DisableComeBackFlag)
        .Method("ComeBackRoot", &AutoComeBackRoot::ComeBackRoot)
        .Method("ComeBackRootWithTransition", &AutoComeBackRoot::ComeBackRootWithTransition)
        .Method("ComeBackRootWithDelayShow", &AutoComeBackRoot::ComeBackRootWithDelayShow);
});

float HorizontalDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d{a.x - b.x, 0.0f, a.z - b.z};
    return d.magnitude();
}
}  // namespace

void AutoComeBackRoot::Awake() {
    _camera = engine::Camera::main();
    if (!context) context = transform();
    // The methods below work from _root, not from the scene field root. Without assignRootInEditor
    // it stays empty until AssignRoot is called, and Update does nothing until then.
    if (assignRootInEditor) _root = root;
}

void AutoComeBackRoot::AssignRoot(engine::Transform* newRoot) {
    _root = newRoot;
}

void AutoComeBackRoot::EnableComeBackFlag() {
    engine::Handle<AutoComeBackRoot> self(this);
    // The call is given this component as its target, which is how DisableComeBackFlag finds it
    // while it is still waiting.
    engine::Tweens::DelayedCall(
        EnableDelay,
        [self] {
            if (self) self->_comeBackFlag = true;
        },
        true)
        .SetTarget(this);
}

void AutoComeBackRoot::DisableComeBackFlag() {
    // A waiting call is cancelled before the flag is cleared; otherwise a prop picked up again
    // within the delay would have its watch switched on in the hand.
    engine::Tweens::Kill(this);
    _comeBackFlag = false;
}

void AutoComeBackRoot::Update() {
    if (!_comeBackFlag || !context || !_root) return;
    // The camera of a scene loaded after this prop woke is picked up here.
    if (!_camera) _camera = engine::Camera::main();
    if (!_camera) return;
    const engine::Vector3 item = context->position();
    if (ItemHider::IsInView(*_camera, item) || ItemHider::IsInView(*_camera, _root->position())) return;
    // Height is ignored: with the camera at (0, 10, 0) and the prop at (3, 0, 4) the distance is
    // 5, which is not above the default limit of 5, so the prop stays.
    if (HorizontalDistance(_camera->transform()->position(), item) > maxDistance) ComeBackRoot();
}

bool AutoComeBackRoot::HasHome() const {
    if (_root && context) return true;
    engine::Debug::LogWarning("AutoComeBackRoot on '" + gameObject()->name() + "': no root to come back to");
    return false;
}

void AutoComeBackRoot::ComeBackRoot() {
    if (!HasHome()) return;
    context->SetParent(_root.get(), false);
    context->SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
    _comeBackFlag = false;
    onComeback.Invoke();
}

void AutoComeBackRoot::ComeBackRootWithTransition(float time) {
    if (!HasHome()) return;
    engine::Transform* moved = context.get();
    // The world pose is kept, so both tweens start from where the prop is now and end at the
    // home's own position and rotation.
    moved->SetParent(_root.get(), true);
    engine::Tweens::LocalMove(moved, engine::Vector3::zero(), time);
    engine::Handle<engine::Transform> handle(moved);
    engine::Tweens::To([handle] { return handle ? handle->localRotation() : engine::Quaternion::identity(); },
                       [handle](const engine::Quaternion& q) {
                           if (handle) handle->SetLocalRotation(q);
                       },
                       engine::Quaternion::identity(), time)
        .SetTarget(moved);
    // Heard at once: listeners do not wait for the prop to arrive.
    _comeBackFlag = false;
    onComeback.Invoke();
}

void AutoComeBackRoot::ComeBackRootWithDelayShow() {
    ComeBackRoot();
    ItemHider::TemporaryHideItem(context.get(), HideAfterReturn);
}
