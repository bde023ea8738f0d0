/*
 * Shows the rating popup and handles its two answers. Both end in the overridden Close, which sets
 * the rated flag after the base class has closed the panel.
 */
#include "framework/ui/PopupRate.h"

#include "engine/core/TypeRegistration.h"
#include "framework/core/SavedGame.h"
#include "framework/data/Database.h"
#include "framework/ui/GUIManager.h"
#include "framework/ui/NoticeText.h"
#include "framework/ui/PopupNotification.h"

namespace {
const engine::TypeRegistration<PopupRate> registration("PopupRate", [](auto& t) {
    t.template Base<UIPanel>();
    t.Method("GoodRate", &PopupRate::GoodRate).Method("BadRate", &PopupRate::BadRate);
});

// Changes the loaded data only and writes nothing to storage; without a saved game it does
// nothing.
void MarkRated() {
    if (GameData* data = SavedGame()) data->user.rated = true;
}
}  // namespace

void PopupRate::Show() {
    if (UIPanel* panel = GUIManager::Instance()->NewPanel(UiPanelType::PopupRate)) panel->OnAppear();
}

void PopupRate::OnAppear() {
    if (isInited) return;
    UIPanel::OnAppear();
}

void PopupRate::GoodRate() {
    // The flag goes in before the save, so the write that the good rating makes already carries it.
    MarkRated();
    if (const GameData* data = SavedGame()) Database::SaveData(*data);
    Close();
}

void PopupRate::BadRate() {
    // The bad rating only thanks the player; unlike GoodRate, it makes no save of its own.
    PopupNotification::Show(NoticeText::ThanksForFeedback, NoticeText::Seconds);
    Close();
}

void PopupRate::Close() {
    UIPanel::Close();
    MarkRated();
}
