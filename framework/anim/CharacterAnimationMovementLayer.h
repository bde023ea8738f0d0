#pragma once

#include "engine/anim/AnimationTransition.h"
#include "engine/core/Handle.h"
#include "framework/core/QzMonoBehaviour.h"

namespace engine {
class AnimationLayer;
class ClipPlayer;
}  // namespace engine

// Keeps the idle or the move blend running on the movement layer; each is a one-parameter mixer
// whose parameter picks the idle or move style.
class CharacterAnimationMovementLayer : public QzMonoBehaviour {
public:
    engine::Handle<engine::ClipPlayer> clipPlayer;
    engine::AnimationTransition idleTransition;
    engine::AnimationTransition moveTransition;

    bool IsMoving() const { return _isMoving; }
    void SetIsMoving(bool moving);
    float Speed() const;
    void SetSpeed(float speed);
    void ChangeIdleMode(int mode);
    void ChangeMoveMode(int mode);
    int CurrentIdleMode() const { return _currentIdleMode; }
    int CurrentMoveMode() const { return _currentMoveMode; }

    void Awake() override;
    void Start() override;

private:
    void RefreshAnimation();
    void ChangeMode(engine::AnimationTransition& transition, int mode, int& current);

    bool _isMoving = false;
    engine::AnimationLayer* _movementLayer = nullptr;
    int _currentIdleMode = -1;
    int _currentMoveMode = -1;
};
