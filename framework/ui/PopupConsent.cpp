#include "framework/ui/PopupConsent.h"

#include "engine/core/TypeRegistration.h"
#include "framework/core/PendingGameFlow.h"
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
    if (isInited) return;
    UIPanel::OnAppear();
    Init(std::move(onConsentUpdated));
}

void PopupConsent::Init(std::function<void()> onConsentUpdated) {
    _onConsentUpdated = std::move(onConsentUpdated);
    const pending_game_flow::GameIdentity identity = pending_game_flow::Identity();
    if (title) title->SetText("Thanks for playing\n\"" + identity.gameName + "\"");
    if (gameIcon) gameIcon->texture = identity.gameIcon;
}

void PopupConsent::OnConsentUpdate(bool agree) {
    (void)agree;  // either answer counts as an answer
    if (GameData* data = pending_game_flow::Data()) data->user.isConsentUpdated = true;
    if (_onConsentUpdated) _onConsentUpdated();
    Close();
}

void PopupConsent::OnDisappear() {
    UIPanel::OnDisappear();
    _instance = nullptr;
}
