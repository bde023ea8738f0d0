#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/ui/PanelType.h"

// Small helpers of the panel framework.
class GameHelper {
public:
    // The kind named by a panel id's name: "Screen", then "Popup", then "Noti", case-sensitive.
    static PanelType GetPanelType(const std::string& key);

    static void SetActive(const std::vector<engine::GameObject*>& objects, bool on);
    // Every child gets `on` except child `exception`, which gets the opposite.
    static void SetChildActive(engine::Transform* parent, bool on, int exception);
};
