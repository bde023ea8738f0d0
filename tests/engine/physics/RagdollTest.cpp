/*
 * Runs a three-bone ragdoll through layer marking, blending, falling, hits and getting up, with a
 * real physics step. Make builds the character and fills _bones and _log, which the test bodies
 * then read through Body or by index. Tests that simulate first call Step(0.0), a frame without a
 * fixed step, and then advance with Steps, where one step is 0.02 s. Switching the blend to 1
 * hands the bones to the simulation, and 0 gives them back to the pose.
 */
#include "engine/core/LayerMask.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/IRagdollListener.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/RagdollAnimator.h"
#include "engine/physics/RagdollBone.h"

using engine::GameObject;
using engine::Quaternion;
using engine::RagdollAnimator;
using engine::RagdollBone;
using engine::Rigidbody;
using engine::Vector3;
using physics_test::PhysicsFixture;
using Lines = std::vector<std::string>;

namespace {

// Turns the ragdoll callbacks into text, so a test can compare both their order and their number.
// The get-up line asks IsFaceDown during the callback, so it records the pelvis rotation at that
// moment.
class StateLog : public engine::MonoBehaviour, public engine::IRagdollListener {
public:
    Lines lines;
    void OnRagdollStart(RagdollAnimator&) override { lines.push_back("start"); }
    void OnRagdollFall(RagdollAnimator&) override { lines.push_back("fall"); }
    void OnRagdollGetUp(RagdollAnimator& r) override {
        lines.push_back(r.IsFaceDown() ? "get up face down" : "get up from back");
    }
};

// Holds the ragdoll that Make builds. Bone indices are fixed by creation order: 0 pelvis, 1 spine,
// 2 head.
class RagdollTest : public PhysicsFixture {
protected:
    // Local offsets add up along the chain, 1 + 0.4 + 0.4, so the head rests at y = 1.8, the
    // height the tests expect. The mass of 10 is what turns velocities into the momentum sums
    // further down.
    GameObject* Bone(const std::string& name, engine::Transform* parent, const Vector3& local) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent, false);
        go->transform()->SetLocalPosition(local);
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.12f;
        capsule->height = 0.36f;
        go->AddComponent<Rigidbody>()->mass = 10.0f;
        _bones.push_back(go);
        return go;
    }
    // Call it once per test: _bones is not cleared, so a second call would hand the old bones to
    // the new ragdoll as well.
    RagdollAnimator* Make() {
        engine::LayerMask::SetLayerName(9, "Ragdoll");
        GameObject* npc = GameObject::Create("Npc");
        npc->SetActive(false);  // fields first, then wake, as a scene would
        // The listener is on the object before activation, so it is there to receive the start
        // callback.
        _log = npc->AddComponent<StateLog>();
        GameObject* pelvis = Bone("Pelvis", npc->transform(), {0, 1, 0});
        GameObject* spine = Bone("Spine", pelvis->transform(), {0, 0.4f, 0});
        Bone("Head", spine->transform(), {0, 0.4f, 0});
        auto* ragdoll = npc->AddComponent<RagdollAnimator>();
        // The order of this list decides RagdollBone::index, and parents come before their
        // children.
        for (GameObject* b : _bones)
            ragdoll->bones.emplace_back(b->transform());
        npc->SetActive(true);
        return ragdoll;
    }
    Rigidbody* Body(int i) { return _bones[static_cast<size_t>(i)]->GetComponent<Rigidbody>(); }

    StateLog* _log = nullptr;
    std::vector<GameObject*> _bones;
};

TEST_F(RagdollTest, BonesAreMarkedOnTheRagdollLayerAndFollowThePoseAtBlendZero) {
    RagdollAnimator* ragdoll = Make();
    // Marking is checked before the first step, so waking the object must be enough to set owner,
    // index, layer and the kinematic flag.
    for (int i = 0; i < 3; ++i) {
        RagdollBone* bone = _bones[static_cast<size_t>(i)]->GetComponent<RagdollBone>();
        ASSERT_NE(bone, nullptr);
        EXPECT_EQ(bone->owner.get(), ragdoll);
        EXPECT_EQ(bone->index, i);
        EXPECT_EQ(_bones[static_cast<size_t>(i)]->layer(), 9);
        EXPECT_TRUE(Body(i)->isKinematic);
    }
    EXPECT_FALSE(ragdoll->isRagdollEnabled());
    engine->Step(0.0);
    ragdoll->rootTransform()->SetPosition({5, 0, 0});
    Steps(3);
    EXPECT_EQ(_bones[2]->transform()->position(), Vector3(5, 1.8f, 0)) << "kinematic bones ride the root";
    // A ray on the ragdoll layer finds a bone and leads back to the owner.
    engine::RaycastHit hit;
    // The mask 1 << 9 limits the ray to layer 9. It starts 3 m in front of the head at the root's
    // new x of 5, so a hit also shows that the colliders moved along with the bones.
    ASSERT_TRUE(engine::Physics::Raycast({5, 1.8f, -3}, {0, 0, 1}, hit, 10.0f, 1 << 9));
    EXPECT_EQ(ragdoll->BoneOf(*hit.transform), _bones[2]->GetComponent<RagdollBone>());
}

TEST_F(RagdollTest, FallingWithWeakMusclesCollapsesStandingWithFullMusclesHolds) {
    Floor();
    RagdollAnimator* ragdoll = Make();
    engine->Step(0.0);
    // Full blend with the muscle power untouched is the standing case; the same body must hold
    // here and collapse after the fade.
    ragdoll->SetBlend(1.0f);
    Steps(60);
    EXPECT_NEAR(_bones[0]->transform()->position().y, 1.0f, 0.15f)
        << "standing at full power holds the pelvis";
    EXPECT_GT(_bones[2]->transform()->position().y, 1.5f);

    ragdoll->SwitchToFalling();
    // A fade time of 0 drops the power at once instead of over several steps.
    ragdoll->FadeMusclePower(0.0f, 0.0f);
    ragdoll->Hit(*_bones[2]->GetComponent<RagdollBone>(), {1, 0, 0}, 0.0f);  // a nudge to tip it
    Steps(100);
    EXPECT_LT(_bones[2]->transform()->position().y, 0.6f) << "the head ends near the floor";
    EXPECT_EQ(_log->lines, (Lines{"start", "fall"}));
}

TEST_F(RagdollTest, MuscleFadeIsLinearOverItsTime) {
    RagdollAnimator* ragdoll = Make();
    engine->Step(0.0);
    // Power starts at 1, so after 5 steps, 0.1 of the 0.2 s, it is halfway: 1 - 0.8 / 2 = 0.6. The
    // last five steps check that it stays at the target and does not run past it.
    ragdoll->FadeMusclePower(0.2f, 0.2f);
    Steps(5);
    EXPECT_NEAR(ragdoll->musclePower(), 0.6f, 1e-4f);
    Steps(5);
    EXPECT_NEAR(ragdoll->musclePower(), 0.2f, 1e-6f);
    Steps(5);
    EXPECT_NEAR(ragdoll->musclePower(), 0.2f, 1e-6f);
}

TEST_F(RagdollTest, ImpactsAreVelocityChangesSpreadOverTheirDuration) {
    RagdollAnimator* ragdoll = Make();
    // Without gravity, and with drag cleared below, the hits are the sole source of momentum, so
    // the sums can be compared with exact figures.
    engine::Physics::SetGravity(Vector3::zero());
    engine->Step(0.0);
    ragdoll->SetBlend(1.0f);
    ragdoll->SwitchToFalling();
    ragdoll->FadeMusclePower(0.0f, 0.0f);
    for (int i = 0; i < 3; ++i) {
        Body(i)->drag = 0.0f;
        Body(i)->angularDrag = 0.0f;
    }
    // 10 m/s over 0.1 s is five steps of 2 m/s. The joints pass part of that to the neighbours,
    // hence the wide range after one step.
    ragdoll->Hit(*_bones[1]->GetComponent<RagdollBone>(), {0, 0, 10}, 0.1f);
    Steps(1);
    const float afterOne = Body(1)->velocity().z;
    EXPECT_GT(afterOne, 0.5f);
    EXPECT_LT(afterOne, 5.0f) << "a fifth of it per step, shared through the joints";
    Steps(10);
    // The whole ragdoll carries the momentum 10 kg x 10 m/s.
    const float momentum = (Body(0)->velocity().z + Body(1)->velocity().z + Body(2)->velocity().z) * 10.0f;
    EXPECT_NEAR(momentum, 100.0f, 1.0f);

    // Duration 0 delivers the whole change in one step: three bones of 10 kg at 5 m/s give 150.
    ragdoll->AddForceAllBones({0, 5, 0}, 0.0f);
    Steps(1);
    float lift = 0.0f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Body(i)->velocity().y, 5.0f, 0.3f) << "every bone at once";
        lift += Body(i)->velocity().y * 10.0f;
    }
    EXPECT_NEAR(lift, 150.0f, 1.5f);
}

TEST_F(RagdollTest, MoveTowardsReachesThePointWithMultiplierOne) {
    RagdollAnimator* ragdoll = Make();
    engine::Physics::SetGravity(Vector3::zero());
    engine->Step(0.0);
    // Lone body outside the ragdoll's joints.
    GameObject* ball = Ball("Ball", {0, 0, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    // Drag would scale the velocity down within the step and leave the body short of its target.
    rb->drag = 0.0f;
    ragdoll->MoveTowards(*rb, {1, 0, 0}, 1.0f);
    Steps(1);
    EXPECT_NEAR(ball->transform()->position().x, 1.0f, 1e-4f);
    // Clears the speed left from the first move, so the second one starts from rest at x = 1 and
    // covers 0.2 of the remaining metre.
    rb->SetVelocity(Vector3::zero());
    ragdoll->MoveTowards(*rb, {2, 0, 0}, 0.2f);
    Steps(1);
    EXPECT_NEAR(ball->transform()->position().x, 1.2f, 1e-4f) << "a fifth of the way";
    // 30 degrees in 0.02 s is about 26 rad/s, so the limit has to lie above that for the turn to
    // finish in one step.
    rb->maxAngularVelocity = 100.0f;
    rb->angularDrag = 0.0f;
    ragdoll->RotateTowards(*rb, Quaternion::Euler(0, 30, 0), 1.0f);
    Steps(1);
    EXPECT_EQ(ball->transform()->rotation(), Quaternion::Euler(0, 30, 0));
}

TEST_F(RagdollTest, GetUpSideComesFromThePelvisRotation) {
    struct Case {
        Vector3 euler;
        bool faceDown;
    };
    // A pitch of 90 or 120 about x counts as face down, also with yaw added; lying on the side by
    // a roll about z does not.
    const Case cases[] = {{{0, 0, 0}, false},
                          {{90, 0, 0}, true},
                          {{-90, 0, 0}, false},
                          {{0, 0, 90}, false},
                          {{120, 30, 0}, true}};
    RagdollAnimator* ragdoll = Make();
    for (const Case& c : cases) {
        _bones[0]->transform()->SetRotation(Quaternion::Euler(c.euler));
        EXPECT_EQ(ragdoll->IsFaceDown(), c.faceDown) << c.euler.x << " " << c.euler.y << " " << c.euler.z;
    }
}

TEST_F(RagdollTest, HooksRunAtStartUpAndOnEachStateChange) {
    RagdollAnimator* ragdoll = Make();
    engine->Step(0.0);
    ragdoll->SwitchToFalling();
    // The repeated call must add no second "fall" line, since the state does not change.
    ragdoll->SwitchToFalling();
    // The rotation has to be set before SwitchToStanding, because the listener reads the side
    // during that call.
    _bones[0]->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    ragdoll->SwitchToStanding();
    EXPECT_EQ(_log->lines, (Lines{"start", "fall", "get up face down"}));
}

TEST_F(RagdollTest, BlendBackToZeroRestoresThePoseAndKinematicBones) {
    Floor();
    RagdollAnimator* ragdoll = Make();
    engine->Step(0.0);
    ragdoll->SetBlend(1.0f);
    ragdoll->SwitchToFalling();
    ragdoll->FadeMusclePower(0.0f, 0.0f);
    Steps(60);
    // No step follows, so the pose and the kinematic flag must be back when SetBlend returns.
    ragdoll->SetBlend(0.0f);
    EXPECT_TRUE(Body(0)->isKinematic);
    EXPECT_EQ(_bones[0]->transform()->position(), Vector3(0, 1, 0));
    // The head's position is composed through two parents, so it gets a small tolerance for
    // rounding where the pelvis is compared directly.
    EXPECT_NEAR((_bones[2]->transform()->position() - Vector3(0, 1.8f, 0)).magnitude(), 0.0f, 1e-4f);
}

TEST_F(RagdollTest, MissingLayerIsReported) {
    testing_support::LogCapture log;
    engine::LayerMask::SetLayerName(9, "");
    GameObject* npc = GameObject::Create("Npc");
    npc->AddComponent<RagdollAnimator>()->ragdollLayer = "Nowhere";
    GameObject* other = GameObject::Create("Other");
    other->SetActive(false);
    // The name is set while the object is inactive, so it is already in place when SetActive wakes
    // the component. On the object above it is set after the component joined an active one.
    other->AddComponent<RagdollAnimator>()->ragdollLayer = "Nowhere";
    other->SetActive(true);
    EXPECT_TRUE(log.Contains("no layer named \"Nowhere\""));
}

}  // namespace
