#pragma once

#include "framework/ui/UIPanel.h"

// A bare confirm popup: its content is all in its template.
class PopupConfirm : public UIPanel {
public:
    static PopupConfirm* Instance() { return _instance.get(); }
    static void Show();

    UiPanelType GetId() const override { return UiPanelType::PopupConfirm; }
    void OnAppear() override;
    void OnDisappear() override;

private:
    inline static engine::Handle<PopupConfirm> _instance;
};
