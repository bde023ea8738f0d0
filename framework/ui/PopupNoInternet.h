#pragma once

#include "framework/ui/UIPanel.h"

// The no-connection notice; it closes itself 3 seconds after its latest showing.
class PopupNoInternet : public UIPanel {
public:
    static constexpr float CloseDelay = 3.0f;

    static void Show();

    UiPanelType GetId() const override { return UiPanelType::PopupNoInternet; }
    void OnAppear() override;
};
