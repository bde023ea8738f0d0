#pragma once

#include "framework/ui/UIPanel.h"

// Asks for a rating. Either answer, and any other close, marks the game as rated.
class PopupRate : public UIPanel {
public:
    static void Show();

    UiPanelType GetId() const override { return UiPanelType::PopupRate; }
    void OnAppear() override;
    void GoodRate();
    void BadRate();
    void Close() override;
};
