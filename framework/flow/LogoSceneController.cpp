#include "framework/flow/LogoSceneController.h"

#include "engine/async/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistration.h"
#include "framework/flow/SceneIndex.h"

namespace {
const engine::TypeRegistration<LogoSceneController> registration("LogoSceneController", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
});
}  // namespace

void LogoSceneController::Start() {
    // Unscaled, so the logo never waits on a paused game clock.
    engine::Tweens::DelayedCall(
        0.5f, [] { engine::Engine::Current().scenes().LoadSceneAsync(static_cast<int>(SceneIndex::Splash)); },
        true);
}
