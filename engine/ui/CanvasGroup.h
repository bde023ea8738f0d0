#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine {

class GameObject;

// Alpha, interactability and raycast blocking for a whole subtree. Enabled groups up the hierarchy
// combine (alphas multiply, any "no" wins) up to and including a group that ignores its parents.
class CanvasGroup : public MonoBehaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
    static float EffectiveAlpha(const GameObject& object);
};

}  // namespace engine
