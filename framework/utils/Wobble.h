#pragma once

#include "engine/core/Handle.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

// Sloshes a liquid material: movement and turning feed a wobble that swings and settles, written to
// the material's "_WobbleX" and "_WobbleZ" every frame.
class Wobble : public engine::MonoBehaviour {
public:
    float MaxWobble = 0.01f;
    float WobbleSpeed = 1.0f;
    float Recovery = 1.0f;

    void Start() override;
    void Update() override;

    float wobbleAmountX() const { return _wobbleAmountX; }
    float wobbleAmountZ() const { return _wobbleAmountZ; }

private:
    engine::Handle<engine::Renderer> _rend;
    engine::Vector3 _lastPos;
    engine::Vector3 _velocity;
    engine::Vector3 _lastRot;
    engine::Vector3 _angularVelocity;
    float _wobbleAmountX = 0.0f;
    float _wobbleAmountZ = 0.0f;
    float _wobbleAmountToAddX = 0.0f;
    float _wobbleAmountToAddZ = 0.0f;
    float _pulse = 0.0f;
    float _time = 0.5f;
};
