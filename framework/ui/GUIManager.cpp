#include "framework/ui/GUIManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "framework/events/EventGlobalManager.h"

namespace {
const engine::TypeRegistration<GUIManager> registration("GUIManager", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("loadingView", &GUIManager::loadingView);
});
}  // namespace

void GUIManager::Init() {
    if (_inited) return;
    _inited = true;
    if (!loadingView) {
        engine::GameObject* view = engine::GameObject::Create("Loading View");
        view->transform()->SetParent(transform(), false);
        loadingView = view->AddComponent<UILoading>();
    }
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) {
        hub->OnStartLoadScene.AddListener(this, &GUIManager::OnStartLoadScene);
        hub->OnFinishLoadScene.AddListener(this, &GUIManager::OnFinishLoadScene);
    }
    engine::Debug::Log("interface ready");
}

void GUIManager::OnDestroy() {
    if (!EventGlobalManager::HasInstance()) return;
    EventGlobalManager* hub = EventGlobalManager::Instance();
    hub->OnStartLoadScene.RemoveListener(this, &GUIManager::OnStartLoadScene);
    hub->OnFinishLoadScene.RemoveListener(this, &GUIManager::OnFinishLoadScene);
}

void GUIManager::OnStartLoadScene() {
    if (loadingView) loadingView->Show();
}

void GUIManager::OnFinishLoadScene() {
    if (loadingView) loadingView->Hide();
}
