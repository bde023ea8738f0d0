#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/core/QzMonoBehaviour.h"

class PlayerDefaultMovement;

// Writes where the player is to the log once a second and when it takes off, lands or is put back
// after falling out, so a scripted session can be followed in the executable's output.
class PlayerTraceLog : public QzMonoBehaviour {
public:
    engine::Handle<PlayerDefaultMovement> movement;
    float interval = 1.0f;

    void Start() override;
    void Update() override;

private:
    void Write(const char* what) const;

    float _nextLine = 0.0f;
    bool _wasGrounded = true;
    engine::Vector3 _lastPosition;
};
