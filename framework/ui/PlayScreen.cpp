/*
 * Opens the play screen through GUIManager, switches its touch controls with its visibility and
 * keeps the no-ads button in step with the saved purchase. Show records the instance before
 * OnAppear, and OnDisappear clears it. The base class calls RegisterEvent and UnregisterEvent from
 * its own OnAppear and OnDisappear, so the purchase listener lives as long as the screen is up.
 */
#include "framework/ui/PlayScreen.h"

#include "framework/ui/CanvasGroupFade.h"

#include "engine/async/Tweens.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "framework/core/SavedGame.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/ui/GUIManager.h"

namespace {
const engine::TypeRegistration<PlayScreen> registration("PlayScreen", [](auto& t) {
    t.template Base<UIPanel>();
    t.Field("interactControl", &PlayScreen::interactControl)
        .Field("canvasGroup", &PlayScreen::canvasGroup)
        .Field("joystick", &PlayScreen::joystick)
        .Field("touchpad", &PlayScreen::touchpad)
        .Field("joystickTrans", &PlayScreen::joystickTrans)
        .Field("btnNoAds", &PlayScreen::btnNoAds)
        .Method("UpdateNoAdsButton", &PlayScreen::UpdateNoAdsButton);
});
}  // namespace

void PlayScreen::Show() {
    // The cast gives null both when no panel comes back and when it is of another class; either
    // way the current instance stays as it was.
    auto* panel = dynamic_cast<PlayScreen*>(GUIManager::Instance()->NewPanel(UiPanelType::PlayScreen));
    if (!panel) return;
    _instance = panel;
    panel->OnAppear();
    engine::Debug::Log("HUD opened");
}

void PlayScreen::OnAppear() {
    UIPanel::OnAppear();
    if (joystick) joystick->Enable();
    if (touchpad) touchpad->Enable();
    // Only the first appearance reads the purchase; later changes come through the event.
    if (!_isInited) {
        UpdateNoAdsButton();
        _isInited = true;
    }
}

void PlayScreen::Init() {
    UpdateNoAdsButton();
}

void PlayScreen::OnDisappear() {
    UIPanel::OnDisappear();
    if (joystick) joystick->Disable();
    if (touchpad) touchpad->Disable();
    _instance = nullptr;
}

void PlayScreen::RegisterEvent() {
    if (EventGlobalManager* hub = EventGlobalManager::Instance())
        hub->OnPurchaseNoAds.AddListener(this, &PlayScreen::UpdateNoAdsButton);
    UIPanel::RegisterEvent();
}

void PlayScreen::UnregisterEvent() {
    // The removal names the same object and method that RegisterEvent added, so the two must
    // change together.
    if (EventGlobalManager::HasInstance())
        EventGlobalManager::Instance()->OnPurchaseNoAds.RemoveListener(this, &PlayScreen::UpdateNoAdsButton);
    UIPanel::UnregisterEvent();
}

void PlayScreen::UpdateNoAdsButton() {
    const GameData* data = SavedGame();
    // The button goes away only when a saved game exists and records the purchase; with no saved
    // game it stays visible.
    if (btnNoAds) btnNoAds->SetActive(!(data && data->user.purchasedNoAds));
}

void PlayScreen::SetActiveAlpha(bool isEnable, bool isInstant) {
    if (!canvasGroup) return;
    // Input switches at once, even when the alpha still has its fade to run.
    canvasGroup->interactable = isEnable;
    engine::Handle<engine::CanvasGroup> group = canvasGroup;
    // A fade still running would keep writing alpha over the value set below, so it is stopped
    // before either path.
    engine::Tweens::Kill(group.get());
    if (isInstant) {
        group->alpha = isEnable ? 1.0f : 0.0f;
        return;
    }
    FadeCanvasGroup(group, isEnable ? 1.0f : 0.0f, 0.2f);
}

void PlayScreen::SetInteractable(bool isInteractable) {
    if (canvasGroup) canvasGroup->interactable = isInteractable;
}

engine::Vector2 PlayScreen::GetJoystickScreenPosition() const {
    // Overlay canvases lie on the screen plane: world x and y are screen pixels.
    if (!joystickTrans) return {0.0f, 0.0f};
    // Without a joystick the result is the origin, which a caller cannot tell from a real position
    // there.
    const engine::Vector3 at = joystickTrans->transform()->position();
    return {at.x, at.y};
}
