#pragma once

#include "engine/core/GameObject.h"
#include "framework/flow/GameManager.h"

namespace testing_support {

// The application root of the park, awake but not started, so it loads no scene.
inline GameManager* MakeIdleGameManager() {
    engine::GameObject* holder = engine::GameObject::Create("Root");
    holder->SetActive(false);
    GameManager* gm = holder->AddComponent<GameManager>();
    gm->SetEnabled(false);
    holder->SetActive(true);
    return gm;
}

}  // namespace testing_support
