/*
 * Checks what a hit receiver and the data passed to it promise each other. A test component lists
 * the effects it accepts and notes the origin taken from the data. The test reaches it through the
 * interface alone, as a caller that does not know the concrete type would, and then varies the
 * data's source between hits.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "framework/hit/IHittable.h"
#include "support/EngineTestSupport.h"

namespace {

// A prop that accepts only the kinds it lists, and remembers where the effect came from.
class ListedHittable : public engine::MonoBehaviour, public IHittable {
public:
    // Empty at first, so each kind of effect is refused until a test lists it.
    std::vector<EffectType> accepted;
    engine::Vector3 lastOrigin;
    engine::GameObject* Context() const override { return gameObject(); }
    bool OnHit(EffectType type, const EffectAdditionalDataPtr& data) override {
        // A refused hit returns before the data is read, so the noted origin stays as it was.
        if (std::find(accepted.begin(), accepted.end(), type) == accepted.end()) return false;
        // The data may be null, and an accepted hit then leaves the origin alone.
        if (data) lastOrigin = data->Origin();
        return true;
    }
};

TEST(HitContract, EffectNumbersAreFixed) {
    // Pins a sample of the numbers, so inserting or reordering enumerators in a way that shifts
    // one of these fails here.
    const std::pair<EffectType, int> cases[] = {{EffectType::None, 0},          {EffectType::Pee, 14},
                                                {EffectType::Panic, 100},       {EffectType::WaterFly, 102},
                                                {EffectType::Sedated, 200},     {EffectType::Attracted, 208},
                                                {EffectType::SimpleImpact, 999}};
    for (const auto& [type, number] : cases)
        EXPECT_EQ(static_cast<int>(type), number);
}

TEST(HitContract, ReceiverFoundAsCapabilityAnswersAndFallsBackToSourcePosition) {
    testing_support::EngineFixture f;
    f.Start();
    engine::GameObject* prop = engine::GameObject::Create("prop");
    auto* hittable = prop->AddComponent<ListedHittable>();
    hittable->accepted = {EffectType::Burn};

    // Asking for the interface finds the component that implements it.
    IHittable* found = prop->GetComponent<IHittable>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Context(), prop);
    EXPECT_FALSE(found->OnHit(EffectType::Freeze, nullptr));

    auto data = std::make_shared<EffectAdditionalData>();
    // No source transform is set yet, so the origin is this stored position.
    data->sourcePosition = {1, 2, 3};
    EXPECT_TRUE(found->OnHit(EffectType::Burn, data));
    EXPECT_TRUE(hittable->lastOrigin == engine::Vector3(1, 2, 3));

    engine::GameObject* source = engine::GameObject::Create("source");
    source->transform()->SetPosition({9, 0, 0});
    // A live source transform takes precedence over the stored position, which is still (1, 2, 3).
    data->sourceTransform = source->transform();
    found->OnHit(EffectType::Burn, data);
    EXPECT_TRUE(hittable->lastOrigin == engine::Vector3(9, 0, 0));

    // A destroyed source reads as absent, so the position takes over again.
    engine::Object::DestroyImmediate(source);
    found->OnHit(EffectType::Burn, data);
    EXPECT_TRUE(hittable->lastOrigin == engine::Vector3(1, 2, 3));
}

}  // namespace
