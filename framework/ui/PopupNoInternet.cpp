#include "framework/ui/PopupNoInternet.h"

#include "engine/core/TypeRegistration.h"
#include "framework/ui/GUIManager.h"

namespace {
const engine::TypeRegistration<PopupNoInternet> registration("PopupNoInternet",
                                                             [](auto& t) { t.template Base<UIPanel>(); });
}  // namespace

void PopupNoInternet::Show() {
    if (UIPanel* panel = GUIManager::Instance()->NewPanel(UiPanelType::PopupNoInternet)) panel->OnAppear();
}

void PopupNoInternet::OnAppear() {
    UIPanel::OnAppear();
    // Each showing gets its full time: an earlier pending close would cut the second notice short.
    CancelInvoke("Close");
    Invoke("Close", CloseDelay);
}
