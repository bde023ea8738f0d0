/*
 * Puts the pose and lens of the virtual camera that VirtualCameraSystem reports as live onto this
 * object's transform and camera, easing over when that camera changes. ManualUpdate does the work
 * of a frame: it notices a change, starts or advances a blend, computes _output and hands it to
 * Apply. _output is kept between updates, because a new blend starts from it. OnEnable and
 * OnDisable join and leave the system's list of brains.
 */
#include "engine/render/CameraBrain.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/VirtualCameraSystem.h"

namespace engine {

namespace {
// Float frame times rarely add up to the blend's length exactly.
constexpr double kTimeTolerance = 1e-6;

const EnumRegistration<CameraBlendStyle> styleNames({{"Cut", 0}, {"EaseInOut", 1}, {"Linear", 2}});

const TypeRegistration<CameraBlendDefinition> blendRegistration("CameraBlendDefinition", [](auto& t) {
    t.Field("style", &CameraBlendDefinition::style).Field("time", &CameraBlendDefinition::time);
});

const TypeRegistration<CameraBrain> registration("CameraBrain", [](auto& t) {
    t.template Base<Component>();
    t.Field("defaultBlend", &CameraBrain::defaultBlend)
        .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
});
}  // namespace

float CameraBrain::blendProgress() const {
    if (!_blending) return 1.0f;
    // _blend.time is above 0 here, since a blend starts only when defaultBlend.isCut() is false.
    return Mathf::Clamp01(static_cast<float>(_elapsed / _blend.time));
}

float CameraBrain::blendWeight() const {
    return _blending ? _blend.Evaluate(blendProgress()) : 1.0f;
}

void CameraBrain::ManualUpdate() {
    const Clock& clock = Engine::Current().clock();
    const double delta = ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime();
    VirtualCamera* live = Engine::Current().Service<VirtualCameraSystem>().Live();

    if (live != _live.get()) {
        if (live && _hasOutput && !defaultBlend.isCut()) {
            // From the outgoing shot while it still runs; from a frozen picture when it is gone or when
            // a blend is cut short by another change.
            _from = _blending ? Handle<VirtualCamera>() : _live;
            _fromState = _output;
            _blend = defaultBlend;
            // The frame's delta is not added on the update that starts a blend, so that update
            // still shows the old shot at weight 0. With a 2 s blend and 0.5 s frames, progress
            // runs 0, 0.25, 0.5, 0.75, and the fifth update outputs the new shot alone.
            _elapsed = 0.0;
            _blending = true;
        } else {
            _blending = false;
        }
        _live = live;
    } else if (_blending) {
        _elapsed += delta;
    }
    if (_blending && _elapsed + kTimeTolerance >= _blend.time) _blending = false;
    // With no live camera the transform keeps its last pose. _hasOutput stays set, so the next
    // camera to go live can blend from that pose.
    if (!live) {
        _blending = false;
        return;
    }
    if (_blending) {
        // While the outgoing camera is enabled its state is taken afresh; once it goes, the last
        // one taken stays in _fromState.
        if (VirtualCamera* from = _from.get(); from && from->isActiveAndEnabled()) _fromState = from->state();
        _output = CameraState::Lerp(_fromState, live->state(), blendWeight());
    } else {
        _output = live->state();
    }
    _hasOutput = true;
    Apply();
}

void CameraBrain::Apply() {
    transform()->SetPositionAndRotation(_output.position, _output.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = _output.lens.fieldOfView;
        camera->nearClipPlane = _output.lens.nearClipPlane;
        camera->farClipPlane = _output.lens.farClipPlane;
    }
}

void CameraBrain::OnEnable() {
    Engine::Current().Service<VirtualCameraSystem>().AddBrain(this);
}

void CameraBrain::OnDisable() {
    Engine::Current().Service<VirtualCameraSystem>().RemoveBrain(this);
    // Back on, the brain takes the then-live shot with a cut.
    _live = nullptr;
    _blending = false;
    _hasOutput = false;
}

}  // namespace engine
