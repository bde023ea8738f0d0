/*
 * Exercises how effects reach hittable objects, by direct OnHit calls and through an
 * EffectCollision trigger volume. BasicHittable accepts only the effects in its list, while
 * HittableHandler accepts a hit even with no listeners. In the volume tests the order matters: the
 * volume is switched on, a prop overlaps it, and frames must run before the entry is noticed. The
 * volume then calls OnHit on the receiver with itself as source and raises its own onHitEvent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "player/hittables/BasicHittable.h"
#include "player/hittables/EffectCollision.h"
#include "player/hittables/HittableHandler.h"
#include "support/EngineTestSupport.h"

namespace {

class HittableTest : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override { Start(); }

    // A still trigger volume at the origin.
    EffectCollision* MakeVolume(EffectType effect) {
        engine::GameObject* object = engine::GameObject::Create("Poison Cloud");
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // Spans -1 to 1 on each axis, so a prop at x = 0 or 0.2 is inside and one at x = 10 is
        // well outside.
        box->size = {2.0f, 2.0f, 2.0f};
        auto* volume = object->AddComponent<EffectCollision>();
        volume->SetEffect(effect);
        return volume;
    }

    // A floating body with a collider, placed at x.
    engine::GameObject* MakeProp(const char* name, float x) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetPosition({x, 0.0f, 0.0f});
        // Without gravity the prop stays where it is put, so it enters or leaves the volume only
        // when a test moves it.
        object->AddComponent<engine::Rigidbody>()->useGravity = false;
        object->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        return object;
    }
};

TEST_F(HittableTest, BasicHittableAcceptsOnlyListedEffects) {
    struct Case {
        std::vector<EffectType> accepted;
        EffectType sent;
        bool expected;
    };
    // The first case fixes the meaning of an empty list: it accepts nothing, not everything.
    const std::vector<Case> cases = {
        {{}, EffectType::Hit, false},
        {{EffectType::Burn}, EffectType::Freeze, false},
        {{EffectType::Burn, EffectType::Freeze}, EffectType::Freeze, true},
        {{EffectType::SimpleImpact}, EffectType::SimpleImpact, true},
    };
    for (const Case& c : cases) {
        // A fresh target for each case, so no listeners or counts carry over from the last one.
        auto* hittable = engine::GameObject::Create("Target")->AddComponent<BasicHittable>();
        hittable->impactEffects = c.accepted;
        int hits = 0;
        std::vector<EffectType> told;
        hittable->onHit.AddListener([&] { ++hits; });
        hittable->onHitType.AddListener([&](EffectType e) { told.push_back(e); });

        // The effect data may be null here; the answer depends only on the kind.
        EXPECT_EQ(hittable->OnHit(c.sent, nullptr), c.expected);
        EXPECT_EQ(hits, c.expected ? 1 : 0);
        // Every effect is told by kind, accepted or not.
        EXPECT_EQ(told, std::vector<EffectType>{c.sent});
        EXPECT_EQ(hittable->Context(), hittable->gameObject());
    }
}

TEST_F(HittableTest, HittableHandlerAcceptsEvenWhenNothingListens) {
    auto* handler = engine::GameObject::Create("Crate")->AddComponent<HittableHandler>();
    // Sent before anything subscribes, so the true result cannot come from a listener. This Poison
    // hit is also absent from the lists checked below.
    EXPECT_TRUE(handler->OnHit(EffectType::Poison, nullptr));

    auto data = std::make_shared<EffectAdditionalData>();
    std::vector<EffectType> bound;
    EffectAdditionalDataPtr boundData;
    std::vector<engine::GameObject*> effected;
    handler->OnHitEvent.AddListener([&](EffectType e, EffectAdditionalDataPtr d) {
        bound.push_back(e);
        boundData = d;
    });
    handler->OnEffect.Add([&](EffectType e, engine::GameObject* o) {
        // The scene event runs before the code callback.
        EXPECT_EQ(bound.size(), 1u);
        EXPECT_EQ(e, EffectType::Burn);
        effected.push_back(o);
    });
    EXPECT_TRUE(handler->OnHit(EffectType::Burn, data));
    // The listener gets the very same shared data object, not a copy, so changes made to it are
    // seen by the sender too.
    EXPECT_EQ(boundData, data);
    EXPECT_EQ(effected, std::vector<engine::GameObject*>{handler->gameObject()});
}

TEST_F(HittableTest, VolumeHitOnPropThatRefusesTheKindGetsFalseAndNoFeedback) {
    EffectCollision* volume = MakeVolume(EffectType::Freeze);
    // Must come before the prop appears. A volume that is off when the contact begins ignores it
    // and does not catch up later.
    volume->SetActive(true);
    engine::GameObject* prop = MakeProp("Vase", 0.0f);
    auto* hittable = prop->AddComponent<BasicHittable>();
    hittable->impactEffects = {EffectType::Burn};
    int feedback = 0;
    std::vector<EffectType> told;
    hittable->onHit.AddListener([&] { ++feedback; });
    hittable->onHitType.AddListener([&](EffectType e) { told.push_back(e); });
    std::vector<IHittable*> reached;
    volume->onHitEvent.AddListener([&](IHittable* h) { reached.push_back(h); });

    // The hit is not sent directly here; it comes from the contact found while frames run.
    Frames(3);

    // A refused kind gives no onHit feedback, yet onHitType still reports it.
    EXPECT_EQ(feedback, 0);
    EXPECT_EQ(told, std::vector<EffectType>{EffectType::Freeze});
    // The volume tells of the receiver whether it took the effect or not.
    EXPECT_EQ(reached, std::vector<IHittable*>{hittable});
}

TEST_F(HittableTest, VolumeHitAcceptedCountsOncePerEntryWithVolumeAsSource) {
    EffectCollision* volume = MakeVolume(EffectType::Poison);
    volume->SetActive(true);
    engine::GameObject* prop = MakeProp("Barrel", 0.0f);
    auto* handler = prop->AddComponent<HittableHandler>();
    int hits = 0;
    handler->OnHitEvent.AddListener([&](EffectType e, EffectAdditionalDataPtr d) {
        ++hits;
        EXPECT_EQ(e, EffectType::Poison);
        // Stops the listener before the next line would read through a null pointer. It leaves
        // only this lambda, and the test goes on.
        ASSERT_TRUE(d);
        EXPECT_EQ(d->sourceTransform.get(), volume->transform());
    });

    Frames(5);
    EXPECT_EQ(hits, 1);  // staying inside is not a new entry

    // Out and back in is a new entry, hit again.
    prop->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    // Frames have to run while the prop is outside, or the volume would not see it leave and the
    // move back would not count as a new entry.
    Frames(2);
    prop->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(hits, 2);
}

TEST_F(HittableTest, VolumeIgnoresContactsWhileOffAndObjectsWithoutHittable) {
    // Left as created, which means off: SetActive(true) is what lets hits through.
    EffectCollision* volume = MakeVolume(EffectType::Burn);
    auto* handler = MakeProp("Crate", 0.0f)->AddComponent<HittableHandler>();
    // Overlaps the volume but carries no hittable, so it must raise neither a hit nor onHitEvent.
    MakeProp("Rock", 0.2f);  // nothing to hit here
    int hits = 0;
    int reached = 0;
    handler->OnHitEvent.AddListener([&](EffectType, EffectAdditionalDataPtr) { ++hits; });
    volume->onHitEvent.AddListener([&](IHittable*) { ++reached; });

    Frames(3);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(reached, 0);

    // Switching on later does not hit what is already inside: only an entry counts.
    volume->SetActive(true);
    Frames(3);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(reached, 0);
}

TEST_F(HittableTest, EnablingTheVolumeForgetsItWasNpcMade) {
    EffectCollision* volume = MakeVolume(EffectType::Slip);
    volume->SetNpc(true);
    EXPECT_TRUE(volume->isNpc());
    // SetEnabled switches the component itself, and switching it back on clears the NPC mark. Code
    // that reuses a volume therefore has to call SetNpc after enabling it, not before.
    volume->SetEnabled(false);
    volume->SetEnabled(true);
    EXPECT_FALSE(volume->isNpc());
}

}  // namespace
