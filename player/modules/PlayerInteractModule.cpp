/*
 * Finds the interactable under the player's crosshair, keeps it outlined, and turns button presses
 * and taps into actions on it or on the carried item. `Init` binds the inputs; `Update` then scans
 * at intervals and stores the result in `interactData`, which the button callbacks read instead of
 * casting again. Taps cast their own ray through the touched point and may turn the player first.
 * Work that finishes later, after a throw clip or a turn, holds handles and checks them before
 * acting. `OnDestroy` removes the input listeners that `Init` added.
 */
#include "player/modules/PlayerInteractModule.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/OutlineProfile.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputAction.h"
#include "engine/ui/InputSystem.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/input/QzInput.h"
#include "framework/layers/Layer.h"
#include "framework/services/AnalyticManager.h"
#include "framework/sound/AudioAssistant.h"
#include "framework/utils/Utils.h"
#include "player/Player.h"
#include "player/interaction/ICustomInteractAnchor.h"
#include "player/interaction/ICustomizableItemContext.h"
#include "player/interaction/IHighlightOverrider.h"
#include "player/interaction/IShootable.h"
#include "player/interaction/IToggleable.h"
#include "player/interaction/InteractData.h"
#include "player/items/InteractableCollider.h"
#include "player/modules/PlayerAnimationModule.h"
#include "player/modules/PlayerMovementModule.h"
#include "player/movement/PlayerInputActions.h"
#include "player/movement/PlayerMovementBase.h"

namespace {
const engine::TypeRegistration<PlayerInteractModule> registration("PlayerInteractModule", [](auto& t) {
    t.template Base<PlayerBaseModule>();
    // Members are registered under the string, not the C++ name: `interactData` is known as
    // `InteractData`.
    t.Field("raycastOrigin", &PlayerInteractModule::raycastOrigin)
        .Field("interactLayer", &PlayerInteractModule::interactLayer)
        .Field("interactRange", &PlayerInteractModule::interactRange)
        .Field("focusScanInterval", &PlayerInteractModule::focusScanInterval)
        .Field("carryItemContainerMap", &PlayerInteractModule::carryItemContainerMap)
        .Field("throwDirection", &PlayerInteractModule::throwDirection)
        .Field("castRadius", &PlayerInteractModule::castRadius)
        .Field("carryItemContainer", &PlayerInteractModule::carryItemContainer)
        .Field("LeftHandHold", &PlayerInteractModule::LeftHandHold)
        .Field("RightHandHold", &PlayerInteractModule::RightHandHold)
        .Field("InteractData", &PlayerInteractModule::interactData)
        .Field("highlightProfile", &PlayerInteractModule::highlightProfile)
        .Field("interactInput", &PlayerInteractModule::interactInput)
        .Field("throwInput", &PlayerInteractModule::throwInput)
        .Field("dropInput", &PlayerInteractModule::dropInput)
        .Field("useSecondaryInput", &PlayerInteractModule::useSecondaryInput)
        .Field("focusItemActionInput", &PlayerInteractModule::focusItemActionInput)
        .Field("inputCooldown", &PlayerInteractModule::inputCooldown)
        .Method("TryPickCurrentCarryingItem", &PlayerInteractModule::TryPickCurrentCarryingItem)
        .Method("ForceReleaseOnHandItem", &PlayerInteractModule::ForceReleaseOnHandItem)
        .Method("SetCanInteract", &PlayerInteractModule::SetCanInteract)
        .Method("SetInteractRangeMultiplier", &PlayerInteractModule::SetInteractRangeMultiplier)
        .Method("ResetInteractRangeMultiplier", &PlayerInteractModule::ResetInteractRangeMultiplier)
        .Method("SetShowingCarryingItem", &PlayerInteractModule::SetShowingCarryingItem)
        .Method("ForceUpdateLayerCarryingItem", &PlayerInteractModule::ForceUpdateLayerCarryingItem)
        .Method("ResetFocusItemHighlight", &PlayerInteractModule::ResetFocusItemHighlight)
        .Method("EatBlank", &PlayerInteractModule::EatBlank);
});

// The gamepad buttons the actions fall back to when nobody set them up; the HUD's buttons feed them.
const char* const kInteractBinding = "<Gamepad>/buttonWest";
const char* const kThrowBinding = "<Gamepad>/rightShoulder";
const char* const kDropBinding = "<Gamepad>/buttonNorth";
const char* const kUseSecondaryBinding = "<Gamepad>/rightTrigger";
const char* const kFocusItemActionBinding = "<Gamepad>/leftShoulder";

// The interactable a hit stands for: on the collider's own object, or the one its proxy points at.
IInteractable* InteractableOf(const engine::RaycastHit& hit) {
    engine::Collider* collider = hit.collider.get();
    engine::GameObject* object = collider ? collider->gameObject() : nullptr;
    if (!object) return nullptr;
    // An interactable on the collider's own object wins over a proxy; a hit with neither gives
    // null, as if nothing were there.
    if (auto* interactable = object->GetComponent<IInteractable>()) return interactable;
    auto* proxy = object->GetComponent<InteractableCollider>();
    return proxy ? proxy->ParentInteractable() : nullptr;
}

// Empty when there is no thing or it has no object, so the caller needs no null test.
std::string NameOf(IGameObject* thing) {
    engine::GameObject* object = thing ? thing->Context() : nullptr;
    return object ? object->name() : std::string();
}

// Over a UI element a press or release belongs to the interface, not the world.
bool PointerOverUi() {
    return engine::EventSystem::Current().IsPointerOverGameObject();
}
}  // namespace

void PlayerInteractModule::Init(Player* playerParam) {
    // Meant to run once per module: a second call would add a second listener for each input.
    PlayerBaseModule::Init(playerParam);
    _cam = engine::Camera::main();
    // A random first phase keeps many scanners from landing on the same frame.
    _focusScanCooldown = focusScanInterval > 0.0f ? engine::Random::value() * focusScanInterval : 0.0f;
    if (interactData) interactData->Clear();
    BindInputs();
    if (interactData) interactData->SetPlayer(playerParam, this);
    if (EventGlobalManager* evm = Evm()) evm->onGameStart.AddOnce(this, &PlayerInteractModule::OnGameStart);
}

void PlayerInteractModule::OnGameStart() {
    if (interactData) interactData->RaiseUpdateEvent();
}

void PlayerInteractModule::BindInputs() {
    Bind(interactInput, kInteractBinding, &PlayerInteractModule::InteractCallback);
    Bind(throwInput, kThrowBinding, &PlayerInteractModule::ThrowItemCallback);
    Bind(dropInput, kDropBinding, &PlayerInteractModule::DropItemCallback);
    Bind(useSecondaryInput, kUseSecondaryBinding, &PlayerInteractModule::UseSecondaryCallback);
    Bind(focusItemActionInput, kFocusItemActionBinding, &PlayerInteractModule::FocusItemActionCallback);
}

void PlayerInteractModule::Bind(const std::string& action, const char* defaultBinding,
                                void (PlayerInteractModule::*callback)()) {
    // An empty name leaves that input unbound.
    if (action.empty()) return;
    engine::InputAction& input =
        PlayerInputActions::Get(action, engine::InputAction::Type::Button, defaultBinding);
    // The listener holds a handle, so a press that arrives after this module is gone does nothing;
    // its id is kept for `OnDestroy`.
    engine::Handle<PlayerInteractModule> self(this);
    const int id = input.performed.AddListener(
        [self, callback](engine::InputAction&) {
            if (self) (self.get()->*callback)();
        },
        this);
    _bindings.push_back({action, id});
}

void PlayerInteractModule::OnDestroy() {
    // Actions are looked up by name again, and one that no longer exists is skipped.
    for (const Binding& binding : _bindings)
        if (engine::InputAction* input = engine::InputSystem::Current().FindAction(binding.action))
            input->performed.RemoveListener(binding.listener);
    _bindings.clear();
    // A throw still waiting for its clip dies with these hands; the shared state outlives them (the
    // next player reads it) and must not stay busy for good.
    if (interactData) interactData->SetThrowingItem(false);
}

PlayerAnimationModule* PlayerInteractModule::Animation() const {
    return player ? player->AnimationModule() : nullptr;
}

// --- every frame ---

void PlayerInteractModule::Update() {
    // Stops scans and taps alike. Button callbacks do not pass here, but `SetCanInteract(false)`
    // has cleared the focus, so interact finds nothing to use.
    if (!_canInteract) return;
    if (focusScanInterval <= 0.0f) {
        UpdateFocusItem();
    } else {
        // With an interval of 0.04 and frames of 0.016 the countdown goes 0.024, 0.008, -0.008: a
        // scan every third frame, about 0.048 apart.
        _focusScanCooldown -= engine::Time::deltaTime();
        if (_focusScanCooldown <= 0.0f) {
            UpdateFocusItem();
            // A late frame does not pull the next scan forward.
            _focusScanCooldown = focusScanInterval;
        }
    }
    HandleTaps();
}

void PlayerInteractModule::UpdateFocusItem() {
    if (!interactData || !raycastOrigin) return;
    engine::RaycastHit hit;
    const engine::Vector3 origin = raycastOrigin->position();
    const engine::Vector3 direction = raycastOrigin->forward();
    // The thin ray goes first, so an object exactly under the crosshair wins; the sphere of
    // `castRadius` is cast only when the ray misses, to forgive a near miss. A ray hit on
    // `interactLayer` ends the search even if it stands for no interactable.
    const bool found =
        engine::Physics::Raycast(origin, direction, hit, InteractRange(), interactLayer) ||
        engine::Physics::SphereCast(origin, castRadius, direction, hit, InteractRange(), interactLayer);
    IInteractable* target = found ? InteractableOf(hit) : nullptr;
    IGameObject* viewed = target;
    // The viewed item is the interactable that was hit, even if it refuses to be used; the focus
    // below also needs its `CanInteract`.
    if (interactData->ViewingItem() != viewed) interactData->SetViewingItem(viewed);
    if (!target) {
        UpdateFocusItem(nullptr);
        return;
    }
    UpdateFocusItem(target->CanInteract(*interactData) ? target : nullptr);
}

void PlayerInteractModule::UpdateFocusItem(IInteractable* candidate) {
    if (!interactData) return;
    if (!candidate) {
        // No new focus follows, so the type goes back to default and the focus is emptied here.
        TryResetFocusInteractable(true, true);
        interactData->SetInteractMarkerAnchor(nullptr);
        return;
    }
    // Still the focus: its CanInteract has just refreshed type, value and anchor.
    if (candidate == interactData->FocusingItem()) return;
    // The candidate's `CanInteract` has already run, so an anchor it set itself must survive; for
    // other candidates the previous target's anchor is removed.
    if (!dynamic_cast<ICustomInteractAnchor*>(candidate)) interactData->SetInteractMarkerAnchor(nullptr);
    // Both flags are false: the candidate's `CanInteract` has already set the type, and
    // `SetFocusItem` below replaces the old focus without an empty step between.
    TryResetFocusInteractable(false, false);
    auto* overrider = dynamic_cast<IHighlightOverrider*>(candidate);
    interactData->SetFocusItem(candidate,
                               overrider ? overrider->HighlightType() : HighlightInteract::Default);
    // `Highlight` hands back the outline through this argument; it may stay null, and then there
    // is no profile to load.
    engine::Outline* outline = nullptr;
    candidate->Highlight(true, outline);
    if (outline) outline->LoadProfile(highlightProfile);
}

bool PlayerInteractModule::TryResetFocusInteractable(bool clearInteractType, bool raiseEventUpdate) {
    IInteractable* focus = interactData ? interactData->FocusingItem() : nullptr;
    if (!focus) return false;
    engine::Outline* outline = nullptr;
    // An object with a registered outline stays lit with its own profile when the focus leaves it;
    // others have their highlight switched off.
    if (const engine::OutlineProfile* profile = DefaultHighlightOf(focus)) {
        focus->Highlight(true, outline);
        if (outline) outline->LoadProfile(profile);
    } else {
        focus->Highlight(false, outline);
    }
    if (clearInteractType) interactData->SetInteractType(InteractType::Default);
    if (raiseEventUpdate) interactData->SetFocusItem(nullptr, HighlightInteract::None);
    return true;
}

// Puts the focus profile back on the current focus, for use after something else has changed its
// outline; the shared state is only read.
void PlayerInteractModule::ResetFocusItemHighlight() {
    IInteractable* focus = interactData ? interactData->FocusingItem() : nullptr;
    if (!focus) return;
    engine::Outline* outline = nullptr;
    focus->Highlight(true, outline);
    if (outline) outline->LoadProfile(highlightProfile);
}

void PlayerInteractModule::AddDefaultHighlight(IInteractable* interactable,
                                               const engine::OutlineProfile* profile) {
    // The first non-null profile registered for an object wins; to change it, call
    // `RemoveDefaultHighlight` first. The pointer is stored as it is, so the profile must outlive
    // the entry.
    if (!interactable || DefaultHighlightOf(interactable)) return;
    _interactableDefaultHighlightMap.emplace_back(interactable, profile);
}

void PlayerInteractModule::RemoveDefaultHighlight(IInteractable* interactable) {
    // Only the map changes; an outline already showing is not touched. Entries whose object has
    // gone are removed in the same pass.
    std::erase_if(_interactableDefaultHighlightMap, [interactable](const auto& entry) {
        return !entry.first || entry.first.get() == interactable;
    });
}

const engine::OutlineProfile* PlayerInteractModule::DefaultHighlightOf(IInteractable* interactable) {
    // Objects that left the scene drop out here, so a new object at the same address is not mistaken.
    std::erase_if(_interactableDefaultHighlightMap, [](const auto& entry) { return !entry.first; });
    for (const auto& [owner, profile] : _interactableDefaultHighlightMap)
        if (owner.get() == interactable) return profile;
    return nullptr;
}

void PlayerInteractModule::EatBlank(engine::Object* /*effect*/) {}

// --- inputs ---

void PlayerInteractModule::InteractCallback() {
    const float now = engine::Time::time();
    if (now < _nextAllowedInputTime) return;
    // Lets the next `Update` scan at once, so the focus catches up with whatever the use changed.
    _focusScanCooldown = 0.0f;
    // With the default of 0.5, a press at 10.0 blocks interact and throw until 10.5, even if that
    // press finds nothing to use.
    _nextAllowedInputTime = now + inputCooldown;
    TryInteract();
}

bool PlayerInteractModule::TryInteract() {
    IInteractable* focus = interactData ? interactData->FocusingItem() : nullptr;
    if (!focus || !focus->CanInteract(*interactData)) return false;
    InteractWith(focus);
    return true;
}

void PlayerInteractModule::InteractWith(IInteractable* target) {
    // Read before the use, which may take the object away.
    const std::string name = NameOf(target);
    target->Interact(*interactData);
    onControlAction.Dispatch();
    AnalyticManager::LogObjectInteract(name);
}

void PlayerInteractModule::ThrowItemCallback() {
    // Obeys the wait set by an interact but starts none of its own.
    if (engine::Time::time() < _nextAllowedInputTime) return;
    TryThrowItem(true);
}

void PlayerInteractModule::TryThrowItem(bool hasThrowAnim) {
    if (!interactData) return;
    IPickable* item = interactData->CarryingItem();
    if (item && item->IsCanThrow()) {
        const CarryType type = item->GetCarryType();
        PlayerAnimationModule* animation = Animation();
        // Only the two right-hand types wait for the throw clip; with another type, without an
        // animation module or when no animation is asked for, the item leaves at once.
        if (hasThrowAnim && animation &&
            (type == CarryType::RightHandLoose || type == CarryType::RightHandTight)) {
            // Stays set until `ReleaseThrownItem` runs or `OnDestroy` clears it.
            interactData->SetThrowingItem(true);
            engine::Handle<PlayerInteractModule> self(this);
            // Kept here because the shared state lets go of the item below without waiting for the
            // clip.
            InterfaceRef<IPickable> thrown(item);
            animation->Throw([self, thrown] {
                if (self) self->ReleaseThrownItem(thrown.get());
            });
        } else {
            ReleaseThrownItem(item);
        }
    }
    // Empty hands too: the release plays and the HUD redraws.
    interactData->SetCarryingItem(nullptr, false, true);
    onControlAction.Dispatch();
}

void PlayerInteractModule::ReleaseThrownItem(IPickable* item) {
    // Null when the item vanished during the clip; the sound and the end of the busy state still
    // follow.
    if (item) {
        // The aim falls back from `throwDirection` to `raycastOrigin`, and then to this module's
        // own transform.
        engine::Transform* forward = throwDirection ? throwDirection.get() : raycastOrigin.get();
        item->Throw(forward ? forward : transform());
    }
    AudioAssistant::Shot(TypeSound::ThrowItem);
    if (interactData) interactData->SetThrowingItem(false);
    onControlAction.Dispatch();
}

void PlayerInteractModule::DropItemCallback() {
    if (TryDropItem(true)) onControlAction.Dispatch();
}

bool PlayerInteractModule::TryDropItem(bool release) {
    IPickable* item = interactData ? interactData->CarryingItem() : nullptr;
    // A refusal changes nothing and returns false, so `DropItemCallback` dispatches only after a
    // real drop.
    if (!item || !item->IsCanThrow()) return false;
    item->Drop();
    interactData->SetCarryingItem(nullptr, false, release);
    DisableAllCarryIK();
    return true;
}

void PlayerInteractModule::UseSecondaryCallback() {
    IPickable* item = interactData ? interactData->CarryingItem() : nullptr;
    // Shooting wins when an item can do both; with empty hands both casts give null and only the
    // dispatch remains.
    if (auto* shootable = dynamic_cast<IShootable*>(item))
        shootable->Shoot(*interactData);
    else if (auto* toggleable = dynamic_cast<IToggleable*>(item))
        toggleable->Toggle();
    onControlAction.Dispatch();
}

void PlayerInteractModule::FocusItemActionCallback() {
    _focusScanCooldown = 0.0f;
    IInteractable* focus = interactData ? interactData->FocusingItem() : nullptr;
    // Unlike `TryInteract`, this does not ask `CanInteract` again; a focus that cannot be
    // customized leads only to the dispatch.
    if (auto* customizable = dynamic_cast<ICustomizableItemContext*>(focus)) customizable->TriggerCustomize();
    onControlAction.Dispatch();
}

// --- the hands ---

void PlayerInteractModule::TryPickCurrentCarryingItem() {
    IPickable* item = interactData ? interactData->CarryingItem() : nullptr;
    if (!item) return;
    const CarryType type = item->GetCarryType();
    // An item forced into the hand is already there: picking it again would repeat its sound, its
    // report and its move.
    if (!item->IsInHand()) item->Pick(GetCarryItemContainer(type));
    // The IK and the update event run even for an item already in the hand; `ForceHoldItem` relies
    // on that.
    if (PlayerAnimationModule* animation = Animation()) animation->TryEnableCarryIK(type);
    interactData->RaiseUpdateEvent();
}

void PlayerInteractModule::ForceHoldItem(IPickable* item, bool instant) {
    if (!item || !interactData) return;
    // Picked before the shared state learns of it, so the instant follow-up below finds the item
    // in the hand and adds only the IK and the update event. When not instant, this method does
    // not make that call.
    item->Pick(GetCarryItemContainer(item->GetCarryType()));
    interactData->SetCarryingItem(item, instant, true);
    if (instant) TryPickCurrentCarryingItem();
}

void PlayerInteractModule::ForceReleaseOnHandItem(bool destroyItem) {
    IPickable* item = interactData ? interactData->CarryingItem() : nullptr;
    if (!item) return;
    // The item's object is tested because there may be none; the shared state is emptied either
    // way.
    if (destroyItem) {
        if (engine::GameObject* object = item->Context()) engine::Object::Destroy(object);
    } else {
        item->UnpickAndUpdatePhysic();
    }
    interactData->SetCarryingItem(nullptr, false, true);
}

bool PlayerInteractModule::IsNotCarryingItem() const {
    // A missing shared state counts as empty hands.
    return !interactData || interactData->IsNotCarryingItem();
}

engine::Transform* PlayerInteractModule::GetCarryItemContainer(CarryType carryType) const {
    // A type without an entry gives null, which the pick methods pass on to `Pick` unchanged.
    const engine::Handle<engine::Transform>* container = carryItemContainerMap.Find(carryType);
    return container ? container->get() : nullptr;
}

void PlayerInteractModule::PickItem(CarryType carryType) {
    if (PlayerAnimationModule* animation = Animation()) animation->PickItem(carryType);
}

void PlayerInteractModule::ReleaseItem() {
    if (PlayerAnimationModule* animation = Animation()) animation->ReleaseItem();
}

void PlayerInteractModule::DisableAllCarryIK() {
    if (PlayerAnimationModule* animation = Animation()) animation->DisableAllCarryIK();
}

void PlayerInteractModule::SetShowingCarryingItem(bool show) {
    // Walks the `carryItemContainer` list, not the map by carry type, so items under a container
    // missing from the list are not switched.
    for (const auto& container : carryItemContainer) {
        if (!container) continue;
        for (int i = 0; i < container->childCount(); ++i)
            container->GetChild(i)->gameObject()->SetActive(show);
    }
}

void PlayerInteractModule::ForceUpdateLayerCarryingItem(bool isFpv) {
    IPickable* item = interactData ? interactData->CarryingItem() : nullptr;
    // The whole hierarchy changes layer, so child parts follow the root.
    if (engine::GameObject* object = item ? item->Context() : nullptr)
        Utils::SetLayerRecursively(object, isFpv ? Layer::FPV() : Layer::Default());
}

// --- switches and queries ---

void PlayerInteractModule::SetCanInteract(bool canInteract) {
    // Switching on only sets the flag; the focus returns with the next scan that falls due.
    _canInteract = canInteract;
    if (canInteract) return;
    // Forgets a half-done tap, so a release after switching on again does not complete it.
    _currentPointerDownObj = nullptr;
    if (!interactData) return;
    interactData->SetViewingItem(nullptr);
    UpdateFocusItem(nullptr);
}

bool PlayerInteractModule::TryGetCrosshairHit(engine::LayerMask layerMask, engine::RaycastHit& hit) const {
    // A single thin ray, without the sphere that the focus scan adds, so it can miss the object in
    // focus. With a range of 3 and a multiplier of 1.5 it reaches 4.5.
    if (!raycastOrigin) return false;
    return engine::Physics::Raycast(raycastOrigin->position(), raycastOrigin->forward(), hit, InteractRange(),
                                    layerMask);
}

bool PlayerInteractModule::TryGetCrosshairInteractableHit(engine::RaycastHit& hit) const {
    return TryGetCrosshairHit(interactLayer, hit);
}

// --- taps on world objects ---

void PlayerInteractModule::HandleTaps() {
    if (QzInput::IsMouseDown() && !PointerOverUi()) {
        _focusScanCooldown = 0.0f;
        _lastTouch = QzInput::GetMousePosition();
        // A press that hits nothing usable stores null, and its release then ends at the first
        // check below.
        _currentPointerDownObj = TapTarget();
    }
    if (!QzInput::IsMouseUp() || PointerOverUi() || !_currentPointerDownObj) return;
    IInteractable* pressed = _currentPointerDownObj.get();
    // Cleared before the remaining checks, so one press gives at most one tap.
    _currentPointerDownObj = nullptr;
    // A move of exactly `TapSlop` already counts as a slide.
    if ((QzInput::GetMousePosition() - _lastTouch).magnitude() >= TapSlop) return;
    IInteractable* target = TapTarget();
    // The release must land on the object that was pressed. A target also proves that
    // `interactData` is set, since `TapTarget` gives null without it, so the next line can use it.
    if (!target || target != pressed) return;
    // The focus already lies in the player's view, so no turn is needed.
    if (target == interactData->FocusingItem())
        InteractWith(target);
    else
        TurnThenInteract(target);
}

IInteractable* PlayerInteractModule::TapTarget() {
    // The camera may come up after the avatar in the same activation.
    if (!_cam) _cam = engine::Camera::main();
    engine::Camera* cam = _cam.get();
    if (!cam || !interactData) return nullptr;
    const engine::Vector2 point = QzInput::GetMousePosition();
    engine::RaycastHit hit;
    // Cast from the camera through the touched point, so the target need not be under the
    // crosshair; the range is measured along that ray.
    if (!engine::Physics::Raycast(cam->ScreenPointToRay({point.x, point.y, 0.0f}), hit, InteractRange(),
                                  interactLayer))
        return nullptr;
    IInteractable* target = InteractableOf(hit);
    return target && target->CanInteract(*interactData) ? target : nullptr;
}

void PlayerInteractModule::TurnThenInteract(IInteractable* target) {
    PlayerMovementModule* movement = player ? player->MovementModule() : nullptr;
    PlayerMovementBase* current = movement ? movement->CurrentMovement() : nullptr;
    engine::GameObject* object = target->Context();
    // Without a current movement or a target object no turn is possible, and the tap is dropped
    // rather than used unturned.
    if (!current || !object) return;
    engine::Handle<PlayerInteractModule> self(this);
    InterfaceRef<IInteractable> tapped(target);
    current->LookAt(
        object->transform()->position(),
        [self, tapped] {
            // The turn took a while: the object (a ride that filled up) or the player (now driving)
            // may no longer agree.
            IInteractable* still = tapped.get();
            if (!self || !still || !self->_canInteract || !self->interactData) return;
            if (still->CanInteract(*self->interactData)) self->InteractWith(still);
        },
        0.0f);
}
