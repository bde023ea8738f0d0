/*
 * Gives panels their shared life cycle: appearing and disappearing pair the animation, event
 * listeners and sound, and Close adds the hiding and the hand-back to GUIManager. The calls are
 * virtual, so a subclass that overrides OnDisappear also has its clean-up run by Close.
 */
#include "framework/ui/UIPanel.h"

#include "engine/core/TypeRegistration.h"
#include "framework/sound/AudioAssistant.h"
#include "framework/ui/GUIManager.h"
#include "framework/ui/PanelAnim.h"

namespace {
const engine::TypeRegistration<UIPanel> registration("UIPanel", [](auto& t) {
    t.template Base<QzMonoBehaviour>();
    t.Field("root", &UIPanel::root)
        .Field("openSound", &UIPanel::openSound)
        .Field("closeSound", &UIPanel::closeSound)
        .Field("panelAnimator", &UIPanel::panelAnimator)
        .Method("Close", &UIPanel::Close)
        .Method("Hide", &UIPanel::Hide);
});
}  // namespace

void UIPanel::Awake() {
    gui = GUIManager::Instance();
    if (panelAnimator) panelAnimator->Setup(this);
}

void UIPanel::OnAppear() {
    if (panelAnimator) panelAnimator->StartAnimIn();
    RegisterEvent();
    AudioAssistant::Shot(openSound);
}

void UIPanel::OnDisappear() {
    if (panelAnimator) panelAnimator->StartAnimOut();
    UnregisterEvent();
    AudioAssistant::Shot(closeSound);
    // Reset here so that panels which test the flag set themselves up again on their next
    // appearance.
    isInited = false;
}

void UIPanel::Close() {
    OnDisappear();
    // With an out animation the animator hides the panel when it ends.
    if (!panelAnimator || panelAnimator->animOut == PanelAnim::AnimOutType::None) Hide();
    if (GUIManager* manager = gui.get()) {
        // The panel is handed back before the queue is checked, so the check comes after its
        // dismissal.
        manager->Dismiss(this);
        manager->CheckPopupQueue();
    }
}

void UIPanel::Hide() {
    gameObject()->SetActive(false);
}
