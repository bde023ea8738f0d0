#pragma once

#include "engine/core/MonoBehaviour.h"

// The logo scene's only script: after half a second of real frame time it loads the splash scene.
class LogoSceneController : public engine::MonoBehaviour {
public:
    void Start() override;
};
