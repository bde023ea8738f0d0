#pragma once

#include <functional>
#include <map>

#include "framework/core/Singleton.h"
#include "framework/flow/SceneIndex.h"

// Loads a scene behind the loading view, holding its activation while the first app-open ad may still
// come, then runs the action registered for that scene.
class LoadingManager : public Singleton<LoadingManager> {
public:
    using Action = std::function<void()>;

    // Registers `action` for the scene when given, or clears the registration when `overrideNullAction`;
    // otherwise an earlier one stays. Then shows the loading view and starts the load.
    void LoadScene(SceneIndex type, Action action, bool overrideNullAction);
    void SetSceneAction(SceneIndex scene, Action action);
    // The action registered for the scene; empty when none.
    Action SceneAction(SceneIndex scene) const;

private:
    engine::Routine LoadSceneAsync(SceneIndex scene);

    std::map<SceneIndex, Action> _sceneLoadedSpecialAction;
};
