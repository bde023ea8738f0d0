/*
 * Covers what happens to an item outside the hand: focus outline, levitation and removal. Removal
 * takes two steps. StartRemoved detaches the item and makes it refuse to be taken; GetRemoved then
 * hides it and either returns it to the pool or, if it has a come-back root, places it there to
 * reappear later. Fades and waits are measured in frames of a sixtieth of a second, usually with
 * one check before the end and one after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/PoolManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Outline.h"
#include "player/ItemFixture.h"
#include "player/interaction/InteractData.h"
#include "player/items/AutoComeBackRoot.h"
#include "player/items/BasePickableItem.h"

namespace {

class PickableItemStateTest : public ItemFixture {
protected:
    // The local pointer starts as null, so what comes back is what Highlight wrote. Callers that
    // only want the focus changed ignore it.
    engine::Outline* Focus(BasePickableItem* item, bool on) {
        engine::Outline* outline = nullptr;
        item->Highlight(on, outline);
        return outline;
    }
};

TEST_F(PickableItemStateTest, FocusFadesTheOutlineInAndLosingItFadesOutThenSwitchesOff) {
    BasePickableItem* item = MakeItem();
    engine::Outline* outline = Focus(item, true);
    ASSERT_EQ(outline, item->highlight.get());
    EXPECT_TRUE(outline->highlighted());
    // The outline is switched on at once but at strength zero; the frames that follow raise it.
    EXPECT_EQ(outline->strength, 0.0f);
    Frames(9);
    // Nine of the eighteen frames of the fade-in: only bounds are checked, so the curve is left
    // open.
    EXPECT_GT(outline->strength, 0.0f);
    EXPECT_LT(outline->strength, 1.0f);
    Frames(9);  // 0.3 s
    EXPECT_FLOAT_EQ(outline->strength, 1.0f);

    Focus(item, false);
    Frames(6);
    // Six of the twelve frames of the fade-out: the outline stays switched on until the strength
    // has reached zero.
    EXPECT_TRUE(outline->highlighted());
    EXPECT_GT(outline->strength, 0.0f);
    Frames(6);  // 0.2 s
    EXPECT_FLOAT_EQ(outline->strength, 0.0f);
    EXPECT_FALSE(outline->highlighted());
}

TEST_F(PickableItemStateTest, RefocusingMidFadeOutRestartsTheFadeInFromZero) {
    BasePickableItem* item = MakeItem();
    engine::Outline* outline = Focus(item, true);
    Frames(18);
    Focus(item, false);
    Frames(6);
    ASSERT_GT(outline->strength, 0.0f);

    Focus(item, true);
    // The strength drops from its mid-fade value back to zero instead of rising from where it was.
    EXPECT_EQ(outline->strength, 0.0f);
    EXPECT_TRUE(outline->highlighted());
    // The old fade-out had six frames left. Nine frames later it would have switched the outline
    // off if it were still running.
    Frames(9);
    // The killed fade-out neither pulls the strength down nor switches the outline off at its end.
    EXPECT_TRUE(outline->highlighted());
    EXPECT_GT(outline->strength, 0.0f);
    Frames(30);
    EXPECT_TRUE(outline->highlighted());
    EXPECT_FLOAT_EQ(outline->strength, 1.0f);
}

TEST_F(PickableItemStateTest, ItemWithoutAnOutlineHandsOutNone) {
    BasePickableItem* item = MakeItem();
    item->highlight = nullptr;
    // Non-null on entry, so a null afterwards proves that Highlight wrote the argument.
    engine::Outline* outline = reinterpret_cast<engine::Outline*>(1);
    item->Highlight(true, outline);
    EXPECT_EQ(outline, nullptr);
    // Has no result to check; the call must simply cope with an item that has no outline.
    item->RefreshHighLight(true);
}

TEST_F(PickableItemStateTest, RefreshRebuildsTheOutlineAndGathersMeshesOnlyWhenAsked) {
    BasePickableItem* item = MakeItem();
    item->RefreshHighLight(false);
    EXPECT_EQ(item->highlight->refreshCount(), 1);
    EXPECT_EQ(item->highlight->meshRebuildCount(), 0);
    // The mesh count goes from 0 to 1 only with this call; the refresh with false before it
    // rebuilt the outline without gathering meshes.
    item->RefreshHighLight(true);
    EXPECT_EQ(item->highlight->meshRebuildCount(), 1);
}

TEST_F(PickableItemStateTest, LevitationBlocksTakingLightsTheOutlineAndFloatsTheItem) {
    BasePickableItem* item = MakeItem();
    PhysicAgent* agent = item->physicAgent.get();
    // Gravity and kinematic are set to the opposite of what floating needs, so both changes made
    // by OnStartLevitating become visible.
    agent->SetGravity(true);
    agent->EnableKinematic();
    InteractData data;
    Frames(60);
    int started = 0;
    item->OnStartLevitated().AddListener(&started, [&] { ++started; });
    EXPECT_TRUE(item->CanBeLevitated());
    EXPECT_EQ(item->LevitateRgBody(), agent->Rigidbody());

    item->OnStartLevitating();
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(item->CanInteract(data));
    EXPECT_TRUE(item->highlight->highlighted());
    EXPECT_EQ(item->highlight->strength, 0.0f);
    EXPECT_FALSE(agent->Rigidbody()->useGravity);
    EXPECT_FALSE(agent->IsKinematic());
    // Gives the body some speed and spin, so that the zeros expected after the stop mean something
    // was cleared.
    agent->Rigidbody()->SetVelocity({0.0f, 2.0f, 0.0f});
    agent->Rigidbody()->SetAngularVelocity({1.0f, 0.0f, 0.0f});
    Frames(20);

    // Interaction, gravity and both velocities are checked before another frame runs, so they are
    // settled inside this call. The outline alone takes the following twelve frames, 0.2 s, to
    // fade out.
    item->OnStopLevitating();
    EXPECT_TRUE(item->CanInteract(data));
    EXPECT_TRUE(agent->Rigidbody()->useGravity);
    ExpectNear(agent->Velocity(), engine::Vector3::zero());
    ExpectNear(agent->Rigidbody()->angularVelocity(), engine::Vector3::zero());
    Frames(12);
    EXPECT_FALSE(item->highlight->highlighted());
}

TEST_F(PickableItemStateTest, RemovalNeedsEveryConditionToAgree) {
    BasePickableItem* item = MakeItem();
    // With no condition added yet, removal is allowed.
    EXPECT_TRUE(item->CanRemove());
    bool worn = false;
    bool busy = false;
    // The conditions capture the flags by reference and are asked again at each CanRemove, so
    // flipping a flag changes the answer without adding anything anew.
    item->canRemove.Add(&worn, [&] { return !worn; });
    item->canRemove.Add(&busy, [&] { return !busy; });
    EXPECT_TRUE(item->CanRemove());
    worn = true;
    EXPECT_FALSE(item->CanRemove());
    worn = false;
    busy = true;
    EXPECT_FALSE(item->CanRemove());
}

TEST_F(PickableItemStateTest, ItemBeingRemovedLeavesItsParentAndRefusesToBeTaken) {
    BasePickableItem* item = MakeItem();
    engine::GameObject* bin = engine::GameObject::Create("Bin");
    item->transform()->SetParent(bin->transform(), false);
    InteractData data;
    int told = 0;
    item->OnStartRemoved().AddListener(&told, [&] {
        ++told;
        // Checked inside the listener: the item has already left its parent when the event is
        // raised.
        EXPECT_EQ(item->transform()->parent(), nullptr);
    });
    item->StartRemoved();
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(item->IsRemoved());
    // A second later the item is still refused, so the refusal does not wear off by itself.
    Frames(60);
    EXPECT_FALSE(item->CanInteract(data));
}

TEST_F(PickableItemStateTest, RemovedItemWithoutARootGoesBackToThePoolAndIsUsableWhenSpawnedAgain) {
    engine::GameObject* prefab = engine::GameObject::Create("Duck");
    // Inactive because it serves as the template for the pool; the spawned item is the one under
    // test.
    prefab->SetActive(false);
    Equip(prefab);
    engine::PoolManager& pool = engine::PoolManager::Instance();
    auto* item = pool.Spawn(prefab->GetComponent<BasePickableItem>(), {0.0f, 0.0f, 3.0f},
                            engine::Quaternion::identity());
    ASSERT_NE(item, nullptr);
    // Switched off so that the check after GetRemoved can show that removal turns the collider on
    // again.
    item->physicAgent->SetColliderEnable(false);
    InteractData data;

    item->StartRemoved();
    item->GetRemoved();
    EXPECT_FALSE(pool.IsSpawned(item->gameObject()));
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_TRUE(item->physicAgent->GetCollider()->enabled());

    Frames(60);
    auto* again = pool.Spawn(prefab->GetComponent<BasePickableItem>(), {0.0f, 0.0f, 3.0f},
                             engine::Quaternion::identity());
    // The pool hands out the same object again, so a removed state left over from its first life
    // would show in the next two checks.
    ASSERT_EQ(again, item);
    EXPECT_FALSE(again->IsRemoved());
    EXPECT_TRUE(again->CanInteract(data));
}

TEST_F(PickableItemStateTest, RemovedItemWithARootReappearsThereAfterFiveSecondsOnlyOutOfView) {
    engine::GameObject* stand = engine::GameObject::Create("Stand");
    stand->transform()->SetPosition({0.0f, 0.0f, 4.0f});  // in front of the camera
    BasePickableItem* item = MakeItem();
    // Away from the stand, so ending up there is a real change of place.
    item->transform()->SetPosition({2.0f, 0.0f, -8.0f});
    auto* comeBack = item->gameObject()->AddComponent<AutoComeBackRoot>();
    comeBack->AssignRoot(stand->transform());
    item->autoComeBackRoot = comeBack;
    InteractData data;

    item->StartRemoved();
    item->GetRemoved();
    // The move to the root happens straight away, while the item is hidden; only its return to
    // view has to wait.
    EXPECT_EQ(item->transform()->parent(), stand->transform());
    ExpectNear(item->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_FALSE(item->gameObject()->activeSelf());

    // 290 frames are about 4.83 s, just short of the five seconds. The next 20 bring the wait to
    // about 5.17 s.
    Frames(290);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    Frames(20);  // past 5 s, but the stand is in view
    EXPECT_FALSE(item->gameObject()->activeSelf());
    LookAway();
    // One frame is enough: being in view only held the return back and did not start the wait
    // over.
    Frames(1);
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_FALSE(item->IsRemoved());
    EXPECT_TRUE(item->CanInteract(data));
}

TEST_F(PickableItemStateTest, ComebackRootSendsTheItemHomeWithoutHiding) {
    engine::GameObject* stand = engine::GameObject::Create("Stand");
    BasePickableItem* item = MakeItem();
    item->transform()->SetPosition({2.0f, 0.0f, -8.0f});
    item->ComebackRoot();  // no root: stays
    ExpectNear(item->transform()->position(), {2.0f, 0.0f, -8.0f});

    auto* comeBack = engine::GameObject::Create("Home")->AddComponent<AutoComeBackRoot>();
    // The component sits on another object here, so context tells it that the item is what has to
    // be sent home.
    comeBack->context = item->transform();
    comeBack->AssignRoot(stand->transform());
    item->autoComeBackRoot = comeBack;
    item->ComebackRoot();
    EXPECT_EQ(item->transform()->parent(), stand->transform());
    // Unlike removal, this way home never waits: the item is at its root and still active when the
    // call returns.
    EXPECT_TRUE(item->gameObject()->activeSelf());
}

}  // namespace
