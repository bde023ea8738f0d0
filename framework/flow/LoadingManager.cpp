/*
 * Runs a scene change as a coroutine: a short pause, a load with its activation held back, a
 * memory clean-up and then the scene's action. The loading view and the event hub are optional at
 * each step. OnFinishLoadScene goes out before the action runs.
 */
#include "framework/flow/LoadingManager.h"

#include "engine/core/MemoryHooks.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/flow/GameManager.h"
#include "framework/services/AdManager.h"
#include "framework/ui/GUIManager.h"

namespace {
const engine::TypeRegistration<LoadingManager> registration("LoadingManager", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
});

// Asked for again at each use, so no pointer to the view is kept across frames.
UILoading* LoadingView() {
    GUIManager* gui = GUIManager::HasInstance() ? GUIManager::Instance() : nullptr;
    return gui ? gui->loadingView.get() : nullptr;
}

bool WaitingForFirstAd() {
    return GameManager::EnableAds() && !AdManager::showedFirstOpenAd();
}
}  // namespace

void LoadingManager::LoadScene(SceneIndex type, Action action, bool overrideNullAction) {
    if (action || overrideNullAction) SetSceneAction(type, std::move(action));
    if (UILoading* view = LoadingView()) view->Progress(0.0f, 0.0f);
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnStartLoadScene.Dispatch();
    StartCoroutine(LoadSceneAsync(type));
}

void LoadingManager::SetSceneAction(SceneIndex scene, Action action) {
    _sceneLoadedSpecialAction[scene] = std::move(action);
}

LoadingManager::Action LoadingManager::SceneAction(SceneIndex scene) const {
    auto it = _sceneLoadedSpecialAction.find(scene);
    return it == _sceneLoadedSpecialAction.end() ? Action() : it->second;
}

engine::Routine LoadingManager::LoadSceneAsync(SceneIndex scene) {
    static const engine::WaitForSeconds beforeLoad(0.1f);
    static const engine::WaitForSeconds afterLoad(0.5f);
    // Reached once the first app-open ad has been shown, or at once without ads.
    constexpr float kNoWait = 999.0f;
    constexpr float kLongestAdWait = 6.0f;

    co_await beforeLoad;
    std::shared_ptr<engine::AsyncOperation> load =
        engine::Engine::Current().scenes().LoadSceneAsync(static_cast<int>(scene));
    // The scene may not appear on its own; the loop below allows it once progress reaches 0.9 and
    // the ad wait is over.
    load->SetAllowSceneActivation(false);
    load->SetPriority(engine::ThreadPriority::Normal);
    float waiting = 0.0f;
    while (!load->isDone() || WaitingForFirstAd()) {
        if (UILoading* view = LoadingView()) view->Progress(load->progress(), 0.15f);
        // While the first ad is due the frame times add up, so at 60 frames a second the limit is
        // passed after about 360 frames. Once the ad has been shown, or ads are off, the jump to
        // 999 passes it at once. The count starts with the loop, not when the load is ready.
        if (WaitingForFirstAd())
            waiting += engine::Time::deltaTime();
        else
            waiting = kNoWait;
        if (load->progress() >= 0.9f && waiting > kLongestAdWait) {
            load->SetAllowSceneActivation(true);
            // Needed when the ad never came: the loop condition would stay true even though the
            // load is done.
            if (load->isDone()) break;
        }
        co_await nullptr;
    }
    // The park starts from a clean heap.
    engine::MemoryHooks::Collect();
    engine::MemoryHooks::UnloadUnusedAssets();
    if (UILoading* view = LoadingView()) view->Progress(1.0f, 0.0f);
    co_await afterLoad;
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnFinishLoadScene.Dispatch();
    // Copied, so an action that registers a new one for its own scene cannot pull itself away mid-call.
    if (Action action = SceneAction(scene)) action();
}
