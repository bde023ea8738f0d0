#pragma once

#include <string>

#include "engine/core/ScriptableObject.h"
#include "framework/data/SerializedDictionary.h"
#include "player/interaction/InteractType.h"

// The HUD's icon for each kind of interaction.
class InteractIconConfig : public engine::ScriptableObject {
public:
    SerializedDictionary<InteractType, std::string> iconsByType;
    std::string fallBackInteractIcon;

    // Types without an entry share the fallback.
    const std::string& GetIcon(InteractType type) const;
};
