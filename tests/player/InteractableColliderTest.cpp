/*
 * Pins down which interactable an InteractableCollider answers for. A parent that was set
 * beforehand is kept, an unset one is looked up among the ancestors, and an unsuitable one ends as
 * null with a logged warning. The field is filled in while the object is inactive, and the answer
 * is read once it is active.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "player/items/BaseInteractable.h"
#include "player/items/InteractableCollider.h"
#include "support/EngineTestSupport.h"

namespace {

class InteractableColliderTest : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override { Start(); }
};

TEST_F(InteractableColliderTest, WithoutAParentTheNearestInteractableAboveIsTaken) {
    engine::GameObject* bench = engine::GameObject::Create("Bench");
    auto* interactable = bench->AddComponent<BaseInteractable>();
    engine::GameObject* seat = engine::GameObject::Create("Seat");
    seat->transform()->SetParent(bench->transform(), false);
    auto* proxy = seat->AddComponent<InteractableCollider>();
    EXPECT_EQ(proxy->ParentInteractable(), interactable);
}

TEST_F(InteractableColliderTest, AGivenParentIsKeptAndAWrongOneIsReplacedWithAWarning) {
    engine::GameObject* booth = engine::GameObject::Create("Booth");
    auto* far = engine::GameObject::Create("Far Booth")->AddComponent<BaseInteractable>();
    booth->AddComponent<BaseInteractable>();
    engine::GameObject* trigger = engine::GameObject::Create("Trigger");
    trigger->transform()->SetParent(booth->transform(), false);
    // Inactive before the component is added, so that parentInteractable is already set when the
    // object becomes active.
    trigger->SetActive(false);
    auto* proxy = trigger->AddComponent<InteractableCollider>();
    // Booth above the trigger carries an interactable too, so getting far back shows that the
    // lookup did not override the given parent.
    proxy->parentInteractable = far;
    trigger->SetActive(true);
    EXPECT_EQ(proxy->ParentInteractable(), far);

    testing_support::LogCapture log;
    engine::GameObject* lone = engine::GameObject::Create("Lone");
    lone->SetActive(false);
    auto* wrong = lone->AddComponent<InteractableCollider>();
    // A Transform is no interactable, and Lone has no parent to fall back on.
    wrong->parentInteractable = lone->transform();
    lone->SetActive(true);
    EXPECT_EQ(wrong->ParentInteractable(), nullptr);
    EXPECT_TRUE(log.Contains("not an interactable"));
}

}  // namespace
