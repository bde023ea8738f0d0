/*
 * Assembles a first-person avatar for tests, holding only the parts its options ask for.
 * BuildAvatar first creates the object tree under an inactive root, then adds the components, then
 * fills in the references between them. The pointers stored in TestPlayer carry the result of one
 * step to the next: wiring looks at which modules were made, and a part left out stays null. The
 * caller adjusts the finished avatar through those same pointers before activating it.
 */
#pragma once

#include <functional>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "framework/anim/CharacterAnimationBase.h"
#include "player/Player.h"
#include "player/modules/PlayerAnimationEventListener.h"
#include "player/modules/PlayerAnimationModule.h"
#include "player/modules/PlayerCameraMovementModule.h"
#include "player/modules/PlayerInteractModule.h"
#include "player/modules/PlayerModelModule.h"
#include "player/modules/PlayerMovementModule.h"
#include "player/movement/PlayerDefaultMovement.h"
#include "support/TestCameraRig.h"

namespace testing_support {

// What the avatar is built with. Every part is off unless asked for.
struct TestPlayerOptions {
    // The character controller, walking and the movement module; respawns at `spawnPoint`.
    bool walking = false;
    // Read only when walking is on; left null, the movement module keeps the spawn point it
    // already has.
    engine::Transform* spawnPoint = nullptr;
    // The camera module with its origin, dart-game place and full body, switching between these
    // mode cameras.
    const TestCameraRig* cameras = nullptr;
    // The main camera rides the avatar's eye (for taps on the screen).
    bool viewCamera = false;
    // The animated hands over the game's own animation data and the animation module.
    bool hands = false;
    // The hand mesh, its blend pivot, the animated full body and the model module (needs hands).
    bool model = false;
    // The three carry holds on the hands.
    bool holds = false;
    // Modules the test supplies (a real one to configure, or a stand-in), added on the avatar.
    std::function<PlayerInteractModule*(engine::GameObject*)> interact{};
    std::function<PlayerBaseModule*(engine::GameObject*)> punch{};
};

// The first-person avatar as the park scene wires it, from the parts a test asks for. Parts are
// added in the scene's order (the avatar last) and left inactive: set what the test needs, then
// turn `root` on.
struct TestPlayer {
    // Shared by the camera transform and the camera origin, so both start at the same height above
    // the root.
    static constexpr float kEye = 1.6f;
    static constexpr engine::Vector3 kHandRest{0.2f, -0.3f, 0.4f};

    // After BuildAvatar, root, cameraTrans and player are set whatever the options; the other
    // pointers stay null when their part was not requested. Check them before use.
    engine::GameObject* root = nullptr;
    engine::Transform* cameraTrans = nullptr;
    engine::Camera* viewCamera = nullptr;
    engine::Transform* origin = nullptr;
    engine::Transform* dartPlace = nullptr;
    engine::Transform* handTrans = nullptr;
    engine::GameObject* handMesh = nullptr;
    engine::Transform* blendRotate = nullptr;
    engine::Transform* looseHold = nullptr;
    engine::Transform* tightHold = nullptr;
    engine::Transform* twoHandHold = nullptr;
    engine::GameObject* fullBody = nullptr;
    engine::Animator* handsAnimator = nullptr;
    engine::Animator* bodyAnimator = nullptr;
    CharacterAnimationBase* handsAction = nullptr;
    PlayerAnimationEventListener* listener = nullptr;
    engine::CharacterController* controller = nullptr;
    PlayerDefaultMovement* walking = nullptr;
    PlayerMovementModule* movement = nullptr;
    PlayerCameraMovementModule* camera = nullptr;
    PlayerModelModule* model = nullptr;
    PlayerAnimationModule* animation = nullptr;
    PlayerInteractModule* interact = nullptr;
    PlayerBaseModule* punchModule = nullptr;
    Player* player = nullptr;

    // Meant to run once per instance, since a second call would create another root and overwrite
    // these pointers. When options.cameras is given, call BuildRig on that rig first, because its
    // camera pointers are copied during wiring.
    void BuildAvatar(const TestPlayerOptions& options) {
        root = engine::GameObject::Create("Player");
        // Switched off before any component is added, so the modules do not come alive while their
        // references are still empty.
        root->SetActive(false);
        cameraTrans = Child("Camera", root->transform());
        cameraTrans->SetLocalPosition({0.0f, kEye, 0.0f});
        if (options.viewCamera) {
            engine::GameObject* view = engine::GameObject::Create("Main Camera");
            view->SetTag(engine::Camera::kMainCameraTag);
            view->transform()->SetParent(cameraTrans, false);
            viewCamera = view->AddComponent<engine::Camera>();
        }
        if (options.cameras) {
            origin = Child("Camera Origin", root->transform());
            origin->SetLocalPosition({0.0f, kEye, 0.0f});
            dartPlace = Child("Dart Place", root->transform());
            // This is 0.4 below the eye (1.6 - 1.2) and 0.5 along z from the root.
            dartPlace->SetLocalPosition({0.0f, 1.2f, 0.5f});
        }
        if (options.hands) BuildHands(options);
        // Both the camera module and the model module refer to the full body, so either option is
        // enough to build it.
        if (options.cameras || options.model) BuildFullBody(options);
        AddModules(options);
        // Has to come last: it links modules to each other and to the Player, which exist only
        // once AddModules has returned.
        WireModules(options);
    }

private:
    static engine::Transform* Child(const char* name, engine::Transform* parent) {
        engine::Transform* child = engine::GameObject::Create(name)->transform();
        child->SetParent(parent, false);
        return child;
    }

    // Needs a current Engine that provides the AnimationAssets service, so a test asking for hands
    // must set that up before BuildAvatar.
    static engine::AnimationAssets& Assets() {
        return engine::Engine::Current().Service<engine::AnimationAssets>();
    }

    void BuildHands(const TestPlayerOptions& options) {
        // Parented to the camera transform, so the hands follow the view. With the camera
        // unrotated they rest at (0.2, 1.3, 0.4) from the root, as 1.6 - 0.3 = 1.3.
        handTrans = Child("Hands", cameraTrans);
        handTrans->SetLocalPosition(kHandRest);
        engine::GameObject* hands = handTrans->gameObject();
        handsAnimator = hands->AddComponent<engine::Animator>();
        handsAnimator->SetController(Assets().Get<engine::AnimatorController>("Player/Hands"));
        hands->AddComponent<engine::ClipPlayer>();
        handsAction = hands->AddComponent<CharacterAnimationBase>();
        listener = hands->AddComponent<PlayerAnimationEventListener>();
        if (options.model) {
            handMesh = Child("Hand Mesh", handTrans)->gameObject();
            blendRotate = Child("Hand Blend", handTrans);
        }
        // Reached only through the hands option; holds without hands creates nothing. The three
        // transforms are not passed to any module here, so a test hands them on itself.
        if (options.holds) {
            looseHold = Child("Loose Hold", handTrans);
            tightHold = Child("Tight Hold", handTrans);
            twoHandHold = Child("Two Hand Hold", handTrans);
        }
    }

    // The body the camera module shows in the outside views; animated when the hands are.
    void BuildFullBody(const TestPlayerOptions& options) {
        fullBody = Child("Full Body", root->transform())->gameObject();
        // Without hands the body has no animator and bodyAnimator stays null.
        if (options.hands) {
            bodyAnimator = fullBody->AddComponent<engine::Animator>();
            bodyAnimator->SetController(Assets().Get<engine::AnimatorController>("Player/Body"));
        }
        // The body has its own off state, so activating the root does not show it.
        fullBody->SetActive(false);
    }

    void AddModules(const TestPlayerOptions& options) {
        if (options.walking) {
            controller = root->AddComponent<engine::CharacterController>();
            // With height 2.0 centred at y = 1.0, the capsule spans y = 0 to y = 2, which puts its
            // bottom at the root's position.
            controller->center = {0.0f, 1.0f, 0.0f};
            controller->radius = 0.4f;
            controller->height = 2.0f;
            controller->stepOffset = 0.35f;
            walking = root->AddComponent<PlayerDefaultMovement>();
            movement = root->AddComponent<PlayerMovementModule>();
        }
        if (options.cameras) camera = root->AddComponent<PlayerCameraMovementModule>();
        if (options.model) model = root->AddComponent<PlayerModelModule>();
        if (options.hands) animation = root->AddComponent<PlayerAnimationModule>();
        // The callback gets the root while it is still inactive and before Player is added, so it
        // cannot look up Player there. If it returns null, the player's interactModule is left as
        // it was.
        if (options.interact) interact = options.interact(root);
        if (options.punch) punchModule = options.punch(root);
        player = root->AddComponent<Player>();
    }

    void WireModules(const TestPlayerOptions& options) {
        // Tests the component pointer rather than the option; controller and movement were created
        // in the same branch, so they are set too.
        if (walking) {
            walking->controller = controller;
            walking->movementModule = movement;
            walking->moveTrans = root->transform();
            walking->cameraTrans = cameraTrans;
            walking->rotateSpeed = 1.0f;
            walking->jumpForce = 2.0f;
            walking->minRotateAngle = -70.0f;
            walking->maxRotateAngle = 70.0f;
            movement->defaultMovement = walking;
            // The same component serves as the fallback and as the table's Default entry; a test
            // replacing one should replace the other.
            movement->movements.Set(PlayerMovementType::Default, walking);
            if (options.spawnPoint) movement->defaultSpawnPoint = options.spawnPoint;
            player->movementModule = movement;
        }
        // This module is added only when options.cameras is non-null, so the rig can be
        // dereferenced below.
        if (camera) {
            camera->camTrans = cameraTrans;
            camera->originPoint = origin;
            camera->vCamsContainer = root->transform();
            // The model module receives this same object when both are requested, so the two
            // modules act on one body.
            camera->fullBodyModel = fullBody;
            camera->cameras.Set(CameraMode::Init, {options.cameras->initVCam, false});
            camera->cameras.Set(CameraMode::ThirdPerson, {options.cameras->thirdPersonVCam, true});
            camera->cameras.Set(CameraMode::Dead, {options.cameras->deadVCam, true});
            camera->camLocationMap.Set(VCamLocation::Default, origin);
            camera->camLocationMap.Set(VCamLocation::DartGame, dartPlace);
            player->cameraMovementModule = camera;
        }
        if (model) {
            model->handTrans = handTrans;
            model->cameraTrans = cameraTrans;
            model->handModelMesh = handMesh;
            model->handBlendRotate = blendRotate;
            model->fullBodyModel = fullBody;
            player->modelModule = model;
        }
        if (animation) {
            animation->animator = handsAnimator;
            // Null when hands were requested without cameras or model, because no full body was
            // built then.
            animation->fullBodyAnimator = bodyAnimator;
            animation->characterAnimation = handsAction;
            animation->throwAnim = Assets().Clip("Player/HandsThrow");
            // The listener sits on the hands object and was added before Player existed, so its
            // link to the player can only be set now.
            listener->player = player;
            player->animationModule = animation;
        }
        if (interact) player->interactModule = interact;
        if (punchModule) player->punchModule = punchModule;
    }
};

}  // namespace testing_support
