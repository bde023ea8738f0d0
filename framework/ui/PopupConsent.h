/*
 * Declares the consent popup, which is opened with a callback that its answer buttons trigger.
 */
#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIPanel.h"

// Asks for the player's consent; either answer marks the consent as updated.
class PopupConsent : public UIPanel {
public:
    engine::Handle<engine::RawImage> gameIcon;
    engine::Handle<engine::Text> title;

    static PopupConsent* Instance() { return _instance.get(); }
    static void Show(std::function<void()> onConsentUpdated);

    UiPanelType GetId() const override { return UiPanelType::PopupConsent; }
    // This overload takes an argument, so it does not override UIPanel::OnAppear. A call without
    // arguments through a UIPanel pointer runs the base version and skips Init.
    void OnAppear(std::function<void()> onConsentUpdated);
    void OnDisappear() override;
    void Init(std::function<void()> onConsentUpdated);
    // The two buttons.
    void OnConsentUpdate(bool agree);

private:
    inline static engine::Handle<PopupConsent> _instance;
    std::function<void()> _onConsentUpdated;
};
