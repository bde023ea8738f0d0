#pragma once

#include "engine/core/Handle.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneEvent.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// Brings a carriable prop back to its home (its root) once it lies out of sight and far from the
// camera, so the park restocks itself without the player seeing it happen. The scene's own events
// switch the watching on (after a second) when the prop is taken away and off when it is picked again.
class AutoComeBackRoot : public engine::MonoBehaviour {
public:
    static constexpr float EnableDelay = 1.0f;  // real seconds
    static constexpr float HideAfterReturn = 5.0f;

    bool assignRootInEditor = false;
    engine::Handle<engine::Transform> root;
    // Horizontal metres from the camera beyond which an unseen prop goes home.
    float maxDistance = 5.0f;
    // What goes home; this object when left empty.
    engine::Handle<engine::Transform> context;
    engine::SceneEvent<> onComeback;

    engine::Transform* Context() const { return context.get(); }
    engine::Transform* Root() const { return root.get(); }
    bool IsWatching() const { return _comeBackFlag; }

    void AssignRoot(engine::Transform* newRoot);
    void EnableComeBackFlag();
    void DisableComeBackFlag();
    void ComeBackRoot();
    void ComeBackRootWithTransition(float time);
    void ComeBackRootWithDelayShow();

    void Awake() override;
    void Update() override;

private:
    // False (with a warning) when there is no home to go to.
    bool HasHome() const;

    engine::Handle<engine::Transform> _root;
    bool _comeBackFlag = false;
    engine::Handle<engine::Camera> _camera;
};
