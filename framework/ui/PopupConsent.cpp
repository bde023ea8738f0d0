/*
 * Shows the consent question with the game's name and icon, and reports back once it is answered.
 * The callback travels from Show through OnAppear to Init, which stores it until OnConsentUpdate
 * calls it.
 */
#include "framework/ui/PopupConsent.h"

#include "engine/core/TypeRegistration.h"
#include "framework/config/QzGameSetting.h"
#include "framework/core/SavedGame.h"
#include "framework/flow/GameManager.h"
#include "framework/ui/GUIManager.h"

namespace {
const engine::TypeRegistration<PopupConsent> registration("PopupConsent", [](auto& t) {
    t.template Base<UIPanel>();
    t.Field("gameIcon", &PopupConsent::gameIcon)
        .Field("title", &PopupConsent::title)
        .Method("OnConsentUpdate", &PopupConsent::OnConsentUpdate);
});
}  // namespace

void PopupConsent::Show(std::function<void()> onConsentUpdated) {
    auto* panel = dynamic_cast<PopupConsent*>(GUIManager::Instance()->NewPanel(UiPanelType::PopupConsent));
    if (!panel) return;
    _instance = panel;
    panel->OnAppear(std::move(onConsentUpdated));
}

void PopupConsent::OnAppear(std::function<void()> onConsentUpdated) {
    // While isInited is set, the new callback is dropped along with the rest of the set-up.
    if (isInited) return;
    UIPanel::OnAppear();
    Init(std::move(onConsentUpdated));
}

void PopupConsent::Init(std::function<void()> onConsentUpdated) {
    _onConsentUpdated = std::move(onConsentUpdated);
    const QzGameSetting* setting =
        GameManager::HasInstance() ? GameManager::Instance()->gameSetting : nullptr;
    // Declared at method level because setting may point at it until the last line.
    const QzGameSetting defaults;
    if (!setting) setting = &defaults;
    if (title) title->SetText("Thanks for playing\n\"" + setting->gameName + "\"");
    if (gameIcon) gameIcon->texture = setting->gameIcon;
}

void PopupConsent::OnConsentUpdate(bool agree) {
    (void)agree;  // either answer counts as an answer
    // The flag is set before the callback runs, so the callback already sees the consent as
    // answered; the popup closes last.
    if (GameData* data = SavedGame()) data->user.isConsentUpdated = true;
    if (_onConsentUpdated) _onConsentUpdated();
    Close();
}

void PopupConsent::OnDisappear() {
    UIPanel::OnDisappear();
    _instance = nullptr;
}
