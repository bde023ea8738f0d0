/*
 * Reads a panel's kind out of its name and switches groups of objects on or off.
 */
#include "framework/ui/GameHelper.h"

PanelType GameHelper::GetPanelType(const std::string& key) {
    // Tested first, so a name holding both words, such as "PopupScreen", counts as a screen.
    if (key.find("Screen") != std::string::npos) return PanelType::Screen;
    if (key.find("Popup") != std::string::npos) return PanelType::Popup;
    if (key.find("Noti") != std::string::npos) return PanelType::Notification;
    return PanelType::None;
}

void GameHelper::SetActive(const std::vector<engine::GameObject*>& objects, bool on) {
    for (engine::GameObject* object : objects)
        if (object) object->SetActive(on);
}

void GameHelper::SetChildActive(engine::Transform* parent, bool on, int exception) {
    if (!parent) return;
    // An exception outside the child range, such as -1, gives every child `on`.
    for (int i = 0; i < parent->childCount(); ++i)
        parent->GetChild(i)->gameObject()->SetActive(i == exception ? !on : on);
}
