#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/async/Relay.h"
#include "engine/core/Handle.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Vector2.h"
#include "framework/data/SerializedDictionary.h"
#include "player/interaction/CarryType.h"
#include "player/interaction/ICarryHands.h"
#include "player/interaction/IInteractable.h"
#include "player/interaction/IPickable.h"
#include "player/interaction/InterfaceRef.h"
#include "player/modules/IPlayerInteraction.h"
#include "player/modules/PlayerBaseModule.h"

namespace engine {
class Camera;
class Object;
class OutlineProfile;
class Transform;
struct RaycastHit;
}  // namespace engine
class InteractData;
class PlayerAnimationModule;

// Decides what the player looks at, outlines it, and turns the player's inputs into interactions:
// interact with the focus, throw or drop the carried item, its secondary use, the focus action and a
// tap on an object in the world. The only writer of the shared state's focus and view; the hands it
// maps are what that state moves items into.
class PlayerInteractModule : public PlayerBaseModule, public IPlayerInteraction, public ICarryHands {
public:
    // A finger that moved this far between press and release was sliding, not tapping.
    static constexpr float TapSlop = 0.01f;

    engine::Handle<engine::Transform> raycastOrigin;
    engine::LayerMask interactLayer;
    float interactRange = 3.0f;
    // 0 or less scans every frame.
    float focusScanInterval = 0.04f;
    SerializedDictionary<CarryType, engine::Handle<engine::Transform>> carryItemContainerMap;
    engine::Handle<engine::Transform> throwDirection;
    float castRadius = 0.15f;
    std::vector<engine::Handle<engine::Transform>> carryItemContainer;
    engine::Handle<engine::Transform> LeftHandHold;
    engine::Handle<engine::Transform> RightHandHold;
    InteractData* interactData = nullptr;
    engine::OutlineProfile* highlightProfile = nullptr;
    // Input actions by name.
    std::string interactInput = "Interact";
    std::string throwInput = "Throw";
    std::string dropInput = "Drop";
    std::string useSecondaryInput = "UseSecondary";
    std::string focusItemActionInput = "FocusItemAction";
    float inputCooldown = 0.5f;

    // After every handled input (the HUD's toggle button redraws on it).
    engine::Relay<> onControlAction;
    engine::Relay<> onCompleteDrink;
    engine::Relay<> onReadyGetLiquid;
    engine::Relay<> onDoneGetLiquid;

    InteractData* Data() const { return interactData; }
    float InteractRange() const { return interactRange * _interactRangeMultiplier; }
    bool CanInteractNow() const { return _canInteract; }

    void Init(Player* playerParam) override;

    // Bound to the performed phase of the five inputs.
    void InteractCallback();
    void ThrowItemCallback();
    void DropItemCallback();
    void UseSecondaryCallback();
    void FocusItemActionCallback();

    // Uses the focus of the last scan if it still agrees.
    bool TryInteract();
    void TryThrowItem(bool hasThrowAnim);
    bool TryDropItem(bool release);
    // The carried item goes into its container (once), its carry IK comes on and the HUD updates.
    void TryPickCurrentCarryingItem() override;
    void ForceHoldItem(IPickable* item, bool instant);
    void ForceReleaseOnHandItem(bool destroyItem);

    void SetCanInteract(bool canInteract);
    void SetInteractRangeMultiplier(float multiplier) { _interactRangeMultiplier = multiplier; }
    void ResetInteractRangeMultiplier() { _interactRangeMultiplier = 1.0f; }
    void SetShowingCarryingItem(bool show);
    void ForceUpdateLayerCarryingItem(bool isFpv);

    bool TryGetCrosshairHit(engine::LayerMask layerMask, engine::RaycastHit& hit) const;
    bool TryGetCrosshairInteractableHit(engine::RaycastHit& hit) const;

    // An object that keeps an outline of its own when it is not in focus.
    void AddDefaultHighlight(IInteractable* interactable, const engine::OutlineProfile* profile);
    void RemoveDefaultHighlight(IInteractable* interactable);
    void ResetFocusItemHighlight();
    // For scene events that must call something; does nothing.
    void EatBlank(engine::Object* effect);

    // IPlayerInteraction
    bool IsNotCarryingItem() const override;
    engine::Relay<>& OnCompleteDrink() override { return onCompleteDrink; }
    engine::Relay<>& OnReadyGetLiquid() override { return onReadyGetLiquid; }
    engine::Relay<>& OnDoneGetLiquid() override { return onDoneGetLiquid; }

    // ICarryHands
    engine::Transform* GetCarryItemContainer(CarryType carryType) const override;
    void PickItem(CarryType carryType) override;
    void ReleaseItem() override;
    void DisableAllCarryIK() override;

    void Update() override;
    void OnDestroy() override;

private:
    struct Binding {
        std::string action;
        int listener;
    };

    PlayerAnimationModule* Animation() const;
    void BindInputs();
    void Bind(const std::string& action, const char* defaultBinding,
              void (PlayerInteractModule::*callback)());
    void OnGameStart();

    void UpdateFocusItem();
    void UpdateFocusItem(IInteractable* candidate);
    bool TryResetFocusInteractable(bool clearInteractType, bool raiseEventUpdate);
    const engine::OutlineProfile* DefaultHighlightOf(IInteractable* interactable);

    void ReleaseThrownItem(IPickable* item);
    void InteractWith(IInteractable* target);

    void HandleTaps();
    IInteractable* TapTarget();
    void TurnThenInteract(IInteractable* target);

    bool _canInteract = true;
    InterfaceRef<IInteractable> _currentPointerDownObj;
    float _interactRangeMultiplier = 1.0f;
    float _focusScanCooldown = 0.0f;
    float _nextAllowedInputTime = 0.0f;
    std::vector<std::pair<InterfaceRef<IInteractable>, const engine::OutlineProfile*>>
        _interactableDefaultHighlightMap;
    engine::Handle<engine::Camera> _cam;
    engine::Vector2 _lastTouch;
    std::vector<Binding> _bindings;
};
