/*
 * Checks the life of a pickable item from pick through throw or drop, plus the item's id, when it
 * may be taken, and the base interactable. The fixture builds an item with a gravity-free body
 * whose throw-hit rules come from one shared config. Tests pick it into a hand, release it, then
 * either step frames to read the resulting motion or feed it a made-up contact. The thread through
 * most of them is canHit: a throw opens it, the first contact shuts it, and a drop leaves it shut.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "framework/config/PickableItemThrowHitConfig.h"
#include "framework/physics/PhysicAgent.h"
#include "player/hittables/BasicHittable.h"
#include "player/interaction/InteractData.h"
#include "player/items/BaseInteractable.h"
#include "player/items/BasePickableItem.h"
#include "player/items/config/PickableItemConfig.h"
#include "support/EngineTestSupport.h"

namespace {

constexpr int TargetLayer = 9;

class PickableItemTest : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        Start();
        engine->Service<engine::PhysicsWorld>();
        // The force limit is exclusive: a contact at exactly 2.0 does not count as a hit, as the
        // last case of the contact test shows.
        hitConfig.hitMinimumForce = 2.0f;
        // The mask holds bit 9 alone, so an object on layer 0 is no target, however fast the
        // contact.
        hitConfig.hitImpactLayer = engine::LayerMask(1 << TargetLayer);
    }

    BasePickableItem* MakeItem(const char* name = "Ball") {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* body = object->AddComponent<engine::Rigidbody>();
        // With gravity on, the frames stepped after a throw would pull the y speed below the
        // expected 1.
        body->useGravity = false;
        object->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
        auto* agent = object->AddComponent<PhysicAgent>();
        auto* item = object->AddComponent<BasePickableItem>();
        item->physicAgent = agent;
        // The override flag and the config go in before AssignThrowHitConfig, so that the call
        // works with this test's limits.
        item->overrideThrowHitConfig = true;
        item->pickableItemThrowHitConfig = &hitConfig;
        item->AssignThrowHitConfig();
        return item;
    }

    BasicHittable* MakeTarget(int layer) {
        engine::GameObject* object = engine::GameObject::Create("Target");
        object->SetLayer(layer);
        auto* target = object->AddComponent<BasicHittable>();
        target->impactEffects = {EffectType::Hit};
        return target;
    }

    // A contact against the target while the item flies at the given speed.
    void Touch(BasePickableItem* item, engine::GameObject* other, float speed) {
        item->physicAgent->Rigidbody()->SetVelocity({speed, 0.0f, 0.0f});
        engine::Collision contact;
        contact.gameObject = other;
        item->OnCollisionEnter(contact);
    }

    PickableItemThrowHitConfig hitConfig;
};

TEST_F(PickableItemTest, ThrowAddsNineForwardAndOneUpOfTheThrower) {
    BasePickableItem* item = MakeItem();
    engine::GameObject* hand = engine::GameObject::Create("Hand");
    // The quarter turn makes the hand's forward differ from the world's, so a throw along world
    // axes would fail. Up is unchanged, so the expected y speed is 1.
    hand->transform()->SetRotation(engine::Quaternion::Euler({0.0f, 90.0f, 0.0f}));
    item->Pick(hand->transform());
    EXPECT_TRUE(item->IsInHand());
    EXPECT_TRUE(item->physicAgent->IsKinematic());
    // Pick makes the body kinematic at once, but the parent is checked only after the frames that
    // carry the item to the hand.
    Frames(12);  // the move into the hand
    EXPECT_EQ(item->transform()->parent(), hand->transform());

    item->Throw(hand->transform());
    EXPECT_FALSE(item->IsInHand());
    EXPECT_TRUE(item->canHit);
    EXPECT_FALSE(item->physicAgent->IsKinematic());
    EXPECT_EQ(item->transform()->parent(), nullptr);
    Frames(10);  // a few fixed steps, gravity off
    const engine::Vector3 velocity = item->physicAgent->Velocity();
    const engine::Vector3 expected = hand->transform()->forward() * 9.0f + hand->transform()->up() * 1.0f;
    EXPECT_NEAR(velocity.x, expected.x, 1e-3f);
    EXPECT_NEAR(velocity.y, expected.y, 1e-3f);
    EXPECT_NEAR(velocity.z, expected.z, 1e-3f);
}

TEST_F(PickableItemTest, OnlyTheFirstContactAfterAThrowCanHit) {
    struct Case {
        const char* what;
        int firstLayer;
        float firstSpeed;
        int expectedHits;
    };
    // Each case names the first contact; the second is always a fast one on a target. Only 5.0 on
    // layer 9 passes both the layer and the force test. The others expect 0, which also proves
    // that a failed first contact uses up the throw.
    const std::vector<Case> cases = {
        {"fast onto a target", TargetLayer, 5.0f, 1},
        {"grazes a wall first", 0, 5.0f, 0},
        {"too slow at first", TargetLayer, 1.0f, 0},
        {"exactly at the minimum", TargetLayer, 2.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BasePickableItem* item = MakeItem();
        BasicHittable* first = MakeTarget(c.firstLayer);
        BasicHittable* second = MakeTarget(TargetLayer);
        int hits = 0;
        first->onHit.AddListener([&] { ++hits; });
        second->onHit.AddListener([&] { ++hits; });
        engine::GameObject* hand = engine::GameObject::Create("Hand");
        item->Pick(hand->transform());
        // No frame runs between pick and throw, so the item is thrown before its move into the
        // hand has had time to play.
        item->Throw(hand->transform());

        Touch(item, first->gameObject(), c.firstSpeed);
        EXPECT_FALSE(item->canHit);
        // The window is shut: a later fast contact with a target does nothing.
        Touch(item, second->gameObject(), 10.0f);
        EXPECT_EQ(hits, c.expectedHits);
    }
}

TEST_F(PickableItemTest, DroppedItemNeverHits) {
    BasePickableItem* item = MakeItem();
    BasicHittable* target = MakeTarget(TargetLayer);
    int hits = 0;
    target->onHit.AddListener([&] { ++hits; });
    engine::GameObject* hand = engine::GameObject::Create("Hand");
    item->Pick(hand->transform());
    int unpicked = 0;
    // Added after the pick, so the count covers the drop alone.
    item->UnpickedEvent().AddListener(&unpicked, [&] { ++unpicked; });

    item->Drop();
    EXPECT_FALSE(item->IsInHand());
    EXPECT_FALSE(item->canHit);
    EXPECT_FALSE(item->physicAgent->IsKinematic());
    EXPECT_TRUE(item->physicAgent->GetCollider()->enabled());
    EXPECT_EQ(item->transform()->parent(), nullptr);
    EXPECT_EQ(unpicked, 1);
    // Speed 10 on the target layer would satisfy both hit rules, so the closed canHit is what
    // stops this one.
    Touch(item, target->gameObject(), 10.0f);
    EXPECT_EQ(hits, 0);
}

TEST_F(PickableItemTest, ItemIdIsTheDefinitionsElseTheObjectName) {
    BasePickableItem* item = MakeItem("Rubber Duck");
    EXPECT_EQ(item->ItemId(), "Rubber Duck");
    PickableItemConfig config;
    config.itemId = "duck";
    // The id is looked up on each call: setting the definition changes the answer although ItemId
    // was already called.
    item->itemConfig = &config;
    EXPECT_EQ(item->ItemId(), "duck");
}

TEST_F(PickableItemTest, JustReleasedOrBlockedItemCannotBeTaken) {
    BasePickableItem* item = MakeItem();
    InteractData data;
    Frames(60);
    EXPECT_TRUE(item->CanInteract(data));
    // CanInteract also fills in the data it is given, here with the kind of interaction on offer.
    EXPECT_EQ(data.GetInteractType(), InteractType::Pick);
    // A null hand is accepted: the item still counts as picked, and the drop starts the delay
    // during which it cannot be taken again.
    item->Pick(nullptr);
    item->Drop();
    EXPECT_FALSE(item->CanInteract(data));
    Frames(40);
    EXPECT_TRUE(item->CanInteract(data));
    item->blockInteract = true;
    EXPECT_FALSE(item->CanInteract(data));
}

TEST_F(PickableItemTest, InteractableRaisesItsEventAndAnswersItsFlag) {
    auto* interactable = engine::GameObject::Create("Bench")->AddComponent<BaseInteractable>();
    InteractData data;
    InteractData* told = nullptr;
    interactable->OnInteracted.AddListener(&data, [&](InteractData* d) { told = d; });
    interactable->Interact(data);
    // Compares addresses: the listener receives the caller's own data object, not a copy.
    EXPECT_EQ(told, &data);
    EXPECT_TRUE(interactable->CanInteract(data));
    interactable->canInteract = false;
    EXPECT_FALSE(interactable->CanInteract(data));
    // A non-null dummy address that is only compared, not followed. It shows that the base
    // Highlight overwrites the caller's pointer with null; starting from null would prove nothing.
    engine::Outline* outline = reinterpret_cast<engine::Outline*>(1);
    interactable->Highlight(true, outline);
    EXPECT_EQ(outline, nullptr);
    EXPECT_EQ(interactable->Context(), interactable->gameObject());
}

}  // namespace
