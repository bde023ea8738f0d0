/*
 * Follows an item into the hand and out again. Pick detaches the item, moves it through world
 * space for 0.15 s and only then parents it to the hand; Drop and Throw end that move wherever it
 * stands. Leaving the hand also starts a quarter-second return to scale one if the item has a
 * custom scale on the hand. The tests count frames to look at the middle and the end of these
 * moves, while layer, event and reports are tied to the calls themselves. The frame counts assume
 * 60 frames a second unless a test passes its own step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/async/Tweens.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "framework/layers/Layer.h"
#include "player/ItemFixture.h"
#include "player/items/BasePickableItem.h"

namespace {

class PickableItemHandTest : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        shelf = engine::GameObject::Create("Shelf")->transform();
        shelf->SetPosition({1.0f, 1.0f, 1.0f});
        hand = engine::GameObject::Create("Hand")->transform();
        // Shelf and hand lie away from the origin and the hand is turned, so mixing up local and
        // world coordinates would give visibly wrong positions.
        hand->SetPositionAndRotation({3.0f, 2.0f, 1.0f}, engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    }

    BasePickableItem* ItemOnShelf() {
        BasePickableItem* item = MakeItem();
        item->transform()->SetParent(shelf, false);
        // The shelf is not turned, so the item starts at (1, 1, 1) + (0, 0, 1) = (1, 1, 2) in the
        // world.
        item->transform()->SetLocalPositionAndRotation({0.0f, 0.0f, 1.0f},
                                                       engine::Quaternion::Euler(0, 0, 30));
        item->offsetPosOnHand = {0.0f, -0.5f, 1.0f};
        item->angleRotOnHand = {10.0f, 180.0f, 0.0f};
        return item;
    }

    engine::Transform* shelf = nullptr;
    engine::Transform* hand = nullptr;
};

TEST_F(PickableItemHandTest, PickBlendsIntoTheHandOverPointOneFiveSecondsThenParents) {
    struct Case {
        const char* what;
        bool customScale;
        float scaleOnHand;
        // Halfway between one and the scale on the hand: (1 + 2) / 2 = 1.5 and (1 + 0.5) / 2 =
        // 0.75. Without customScale the 2.0 is ignored and the scale stays at one.
        float midScale;
        float endScale;
    };
    const std::vector<Case> cases = {
        {"grows on the hand", true, 2.0f, 1.5f, 2.0f},
        {"shrinks on the hand", true, 0.5f, 0.75f, 0.5f},
        {"keeps its scale", false, 2.0f, 1.0f, 1.0f},
    };
    // Frames of 0.075 s: the pick's own frame is half the move, the next one ends it.
    Frames(2, 0.075);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BasePickableItem* item = ItemOnShelf();
        item->customScaleOnHand = c.customScale;
        item->scaleOnHand = c.scaleOnHand;
        const engine::Vector3 start = item->transform()->position();
        const engine::Quaternion startRotation = item->transform()->rotation();
        // Worked out in world space, because the item has no parent while it moves.
        const engine::Vector3 target = hand->TransformPoint(item->offsetPosOnHand);
        const engine::Quaternion targetRotation =
            hand->rotation() * engine::Quaternion::Euler(item->angleRotOnHand);
        // A tween already on the item must not drag it out of the hand.
        engine::Tweens::Move(item->transform(), {50.0f, 0.0f, 0.0f}, 1.0f);

        item->Pick(hand);
        EXPECT_EQ(item->transform()->parent(), nullptr);
        // Pick has already used up one frame time when it returns: 0.075 of 0.15 s gives the
        // factor 0.5.
        ExpectNear(item->transform()->position(), engine::Vector3::Lerp(start, target, 0.5f));
        ExpectSameRotation(item->transform()->rotation(),
                           engine::Quaternion::Lerp(startRotation, targetRotation, 0.5f));
        EXPECT_FLOAT_EQ(item->transform()->localScale().x, c.midScale);
        EXPECT_FLOAT_EQ(item->transform()->localScale().z, c.midScale);

        // This frame completes the 0.15 s, so the item is at its target. Its parent is checked
        // only after one more frame.
        Frames(1, 0.075);
        ExpectNear(item->transform()->position(), target);
        ExpectSameRotation(item->transform()->rotation(), targetRotation);

        Frames(1, 0.075);
        EXPECT_EQ(item->transform()->parent(), hand);
        // Once parented, the pose relative to the hand is exactly the item's configured offset and
        // angles.
        ExpectNear(item->transform()->localPosition(), item->offsetPosOnHand);
        ExpectSameRotation(item->transform()->localRotation(),
                           engine::Quaternion::Euler(item->angleRotOnHand));
        EXPECT_FLOAT_EQ(item->transform()->localScale().y, c.endScale);

        // The hand moves on and the item goes with it, with nothing else pulling at it.
        Frames(20, 0.075);
        // Twenty frames of 0.075 s are 1.5 s, longer than the one-second tween started before the
        // pick. Had that tween survived, the item would be at x = 50 by now.
        hand->SetPosition({0.0f, 5.0f, 0.0f});
        ExpectNear(item->transform()->position(), hand->TransformPoint(item->offsetPosOnHand));
        item->Drop();
        // Back to where SetUp put the hand, so the next case starts from the same place with a new
        // item.
        hand->SetPosition({3.0f, 2.0f, 1.0f});
    }
}

TEST_F(PickableItemHandTest, ThrowOrDropMidMoveStopsTheMoveWhereTheItemIs) {
    for (bool thrown : {true, false}) {
        SCOPED_TRACE(thrown ? "thrown" : "dropped");
        Frames(1);
        BasePickableItem* item = ItemOnShelf();
        // A throw without push, so only the move could shift the item afterwards.
        item->physicAgent->overrideThrowForce = true;
        item->physicAgent->throwForce = 0.0f;
        item->physicAgent->upwardForce = 0.0f;
        item->Pick(hand);
        // Three frames are 0.05 s, so the 0.15 s move is still under way when the item is let go.
        Frames(3);
        if (thrown)
            item->Throw(hand);
        else
            item->Drop();
        const engine::Vector3 left = item->transform()->position();
        // Far more than the nine frames the whole move takes, so a move that was still running
        // would carry the item away from where it was left.
        Frames(20);
        EXPECT_EQ(item->transform()->parent(), nullptr);
        ExpectNear(item->transform()->position(), left, 1e-3f);
        // Gone at once, so the thrown item is not around when the dropped one is placed on the
        // shelf.
        engine::Object::DestroyImmediate(item->gameObject());
    }
}

TEST_F(PickableItemHandTest, LeavingTheHandScalesBackToOneOverAQuarterSecond) {
    BasePickableItem* item = ItemOnShelf();
    item->customScaleOnHand = true;
    item->scaleOnHand = 2.0f;
    item->Pick(hand);
    // 0.25 s, enough for the whole move into the hand.
    Frames(15);
    ASSERT_FLOAT_EQ(item->transform()->localScale().x, 2.0f);

    item->Drop();
    Frames(7);
    const float midway = item->transform()->localScale().x;
    // Only bounds are checked midway, which leaves the shape of the easing curve open.
    EXPECT_LT(midway, 2.0f);
    EXPECT_GT(midway, 1.0f);
    Frames(7);  // 14 of the 15 frames of a quarter second
    EXPECT_GT(item->transform()->localScale().x, 1.001f);
    Frames(1);
    EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(item->transform()->localScale().y, 1.0f);

    // Taken again before the scale is back: the pick stops the scale-back and grows from where it is.
    item->Pick(hand);
    Frames(15);
    item->Drop();
    // A third of the way through the scale-back, so the next pick starts from a scale between one
    // and two.
    Frames(5);
    item->Pick(hand);
    // Half a second covers the new pick and what was left of the scale-back. Ending at two shows
    // that nothing pulls the item towards one any longer.
    Frames(30);
    EXPECT_FLOAT_EQ(item->transform()->localScale().x, 2.0f);
}

TEST_F(PickableItemHandTest, ItemWithoutCustomScaleKeepsItsScaleWhenLeavingTheHand) {
    BasePickableItem* item = ItemOnShelf();
    // A scale other than one, so an unwanted scale-back to one would be noticed.
    item->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    item->Pick(hand);
    Frames(15);
    item->Drop();
    Frames(30);
    EXPECT_FLOAT_EQ(item->transform()->localScale().x, 3.0f);
}

TEST_F(PickableItemHandTest, PickPlaysItsSoundOnceAndOnlyWhenAllowed) {
    struct Case {
        const char* what;
        bool allowed;
        TypeSound sound;
        int plays;
    };
    const std::vector<Case> cases = {
        {"allowed", true, TypeSound::PickItem, 1},
        {"switched off", false, TypeSound::PickItem, 0},
        {"no sound", true, TypeSound::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BasePickableItem* item = ItemOnShelf();
        item->pickSound = c.sound;
        item->SetPickSoundAvailability(c.allowed);
        EXPECT_EQ(item->CanPlayPickSound(), c.allowed);
        // The sound count runs on through all the cases, so each case looks at its own increase.
        const int before = PickSounds();
        item->Pick(hand);
        Frames(20);  // the move and a few mixing windows
        EXPECT_EQ(PickSounds() - before, c.plays);
        item->Drop();
    }
}

TEST_F(PickableItemHandTest, PickAndThrowAreReportedWithTheItemIdAndADropIsNot) {
    BasePickableItem* item = ItemOnShelf();
    item->Pick(hand);
    Frames(15);
    item->Throw(hand);
    Frames(40);
    item->Pick(hand);
    Frames(15);
    item->Drop();
    // The list keeps the order of the calls; the final Drop adds no fourth line.
    EXPECT_EQ(SelectContent(), (std::vector<std::string>{"pickup:Duck", "throw:Duck", "pickup:Duck"}));
}

TEST_F(PickableItemHandTest, PickMovesTheItemToTheFirstPersonLayerAndLeavingRestoresIt) {
    BasePickableItem* item = ItemOnShelf();
    // Not layer 0, so restoring has to mean the item's earlier layer and not simply the default
    // one.
    item->gameObject()->SetLayer(3);
    int picked = 0;
    item->PickedEvent().AddListener(&picked, [&] { ++picked; });
    item->Pick(hand);
    // No frame has run yet: the layer change and the event belong to the Pick call and do not wait
    // for the move to end.
    EXPECT_EQ(item->gameObject()->layer(), Layer::FPV());
    EXPECT_EQ(picked, 1);
    item->Drop();
    EXPECT_EQ(item->gameObject()->layer(), 3);
}

}  // namespace
