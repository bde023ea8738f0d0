/*
 * Logs a short message and shows it on a panel that closes itself after a given time. Show hands
 * the text and time to OnAppear, which starts LifeCycle as the closing timer.
 */
#include "framework/ui/PopupNotification.h"

#include <sstream>

#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistration.h"
#include "framework/ui/GUIManager.h"

namespace {
const engine::TypeRegistration<PopupNotification> registration("PopupNotification", [](auto& t) {
    t.template Base<UIPanel>();
    t.Field("txtMessage", &PopupNotification::txtMessage);
});
}  // namespace

void PopupNotification::Show(const std::string& message, float duration) {
    std::ostringstream line;
    line << "toast: " << message << " (" << duration << " s)";
    engine::Debug::Log(line.str());
    // No panel manager while the game quits: the line above is all that is left of the toast.
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return;
    auto* panel = dynamic_cast<PopupNotification*>(gui->NewPanel(UiPanelType::PopupNotification));
    if (panel) panel->OnAppear(message, duration);
}

void PopupNotification::OnAppear(const std::string& message, float duration) {
    UIPanel::OnAppear();
    if (txtMessage) txtMessage->SetText(message);
    // A repeated toast restarts the time. If a 3 s toast is shown again after 2 s, the old timer
    // would otherwise close it 1 s later.
    if (_lifeCrt) StopCoroutine(_lifeCrt);
    _lifeCrt = StartCoroutine(LifeCycle(duration));
}

engine::Routine PopupNotification::LifeCycle(float duration) {
    co_await engine::WaitForSeconds(duration);
    // Cleared before closing, so the next OnAppear does not try to stop a routine that has
    // finished.
    _lifeCrt = {};
    Close();
}
