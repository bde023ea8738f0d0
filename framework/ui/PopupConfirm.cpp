/*
 * Shows the confirm popup and tracks the one on display: Show sets the instance before the popup
 * appears, and OnDisappear clears it. When GUIManager yields no panel of this class, Show changes
 * nothing.
 */
#include "framework/ui/PopupConfirm.h"

#include "engine/core/TypeRegistration.h"
#include "framework/ui/GUIManager.h"

namespace {
const engine::TypeRegistration<PopupConfirm> registration("PopupConfirm",
                                                          [](auto& t) { t.template Base<UIPanel>(); });
}  // namespace

void PopupConfirm::Show() {
    auto* panel = dynamic_cast<PopupConfirm*>(GUIManager::Instance()->NewPanel(UiPanelType::PopupConfirm));
    if (!panel) return;
    _instance = panel;
    panel->OnAppear();
}

void PopupConfirm::OnAppear() {
    if (isInited) return;
    UIPanel::OnAppear();
}

void PopupConfirm::OnDisappear() {
    UIPanel::OnDisappear();
    _instance = nullptr;
}
