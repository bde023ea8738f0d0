#pragma once

#include <string>

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIPanel.h"

// The toast for short notices and refusals. A second notice while one shows reuses the panel and
// stays for its own full time.
class PopupNotification : public UIPanel {
public:
    engine::Handle<engine::Text> txtMessage;

    static void Show(const std::string& message, float duration);

    UiPanelType GetId() const override { return UiPanelType::PopupNotification; }
    void OnAppear(const std::string& message, float duration);

private:
    engine::Routine LifeCycle(float duration);

    engine::RoutineHandle _lifeCrt;
};
