/*
 * Plays an idle or a move transition on one animation layer, chosen by a moving flag, and picks a
 * style inside each through the parameter of its mixer. Awake finds the clip player, Start takes
 * the layer from it and plays the first transition. Until Start has run the layer is null: speed
 * and mode changes are dropped, while the moving flag is kept and used by Start.
 */
#include "framework/anim/CharacterAnimationMovementLayer.h"

#include "engine/anim/AnimationLayer.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/LinearMixerState.h"
#include "engine/core/TypeRegistration.h"
#include "framework/anim/CharacterAnimationBase.h"

namespace {
const engine::TypeRegistration<CharacterAnimationMovementLayer> registration(
    "CharacterAnimationMovementLayer", [](auto& t) {
        t.template Base<engine::MonoBehaviour>();
        t.Field("clipPlayer", &CharacterAnimationMovementLayer::clipPlayer)
            .Field("idleTransition", &CharacterAnimationMovementLayer::idleTransition)
            .Field("moveTransition", &CharacterAnimationMovementLayer::moveTransition)
            .Method("SetIsMoving", &CharacterAnimationMovementLayer::SetIsMoving)
            .Method("ChangeIdleMode", &CharacterAnimationMovementLayer::ChangeIdleMode)
            .Method("ChangeMoveMode", &CharacterAnimationMovementLayer::ChangeMoveMode);
    });
}  // namespace

void CharacterAnimationMovementLayer::Awake() {
    if (!clipPlayer) clipPlayer = GetComponent<engine::ClipPlayer>();
}

void CharacterAnimationMovementLayer::Start() {
    if (!clipPlayer) return;
    _movementLayer = clipPlayer->Layer(static_cast<int>(CharacterAnimationLayer::Movement));
    RefreshAnimation();
}

void CharacterAnimationMovementLayer::SetIsMoving(bool moving) {
    _isMoving = moving;
    RefreshAnimation();
}

float CharacterAnimationMovementLayer::Speed() const {
    return _movementLayer ? _movementLayer->speed() : 1.0f;
}

void CharacterAnimationMovementLayer::SetSpeed(float speed) {
    if (_movementLayer) _movementLayer->SetSpeed(speed);
}

void CharacterAnimationMovementLayer::RefreshAnimation() {
    if (!_movementLayer) return;
    const engine::AnimationTransition& shown = _isMoving ? moveTransition : idleTransition;
    // An invalid transition leaves the layer playing what it already had.
    if (shown.isValid()) _movementLayer->Play(shown);
}

void CharacterAnimationMovementLayer::ChangeIdleMode(int mode) {
    ChangeMode(idleTransition, mode, _currentIdleMode);
}

void CharacterAnimationMovementLayer::ChangeMoveMode(int mode) {
    ChangeMode(moveTransition, mode, _currentMoveMode);
}

// Only a mixer has modes; anything else keeps playing as it is.
void CharacterAnimationMovementLayer::ChangeMode(engine::AnimationTransition& transition, int mode,
                                                 int& current) {
    // Repeating the mode in use returns here, so it does not restart the blend. Both modes begin
    // at -1, so a first call with 0 goes through.
    if (mode == current || !_movementLayer || !transition.isValid()) return;
    // Asks for the state without playing it, so the idle style can be changed while the move blend
    // is showing, and the other way round.
    auto* mixer = dynamic_cast<engine::LinearMixerState*>(_movementLayer->GetOrCreateState(transition));
    if (!mixer) return;
    // Stored only once a mixer is found, so a call that was dropped earlier can be repeated with
    // the same mode.
    current = mode;
    mixer->SetParameter(static_cast<float>(mode));
    mixer->SetTime(0.0f);
}
