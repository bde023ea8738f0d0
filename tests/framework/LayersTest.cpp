/*
 * Checks that layer numbers come from the project's table and that a tree moved to another layer
 * can be put back. The fixture writes the table, starts the engine and builds an item with one
 * child on a different layer. The manager moves whole trees and has to remember a layer for each
 * object to undo that.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/layers/Layer.h"
#include "framework/layers/LayerManager.h"
#include "support/EngineTestSupport.h"

namespace {

class Layers : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        // An entry's place in the list, counted from zero, is its layer number: FPV is 8, Player 9
        // and Interactable 10. The file is written before Start so the engine can find it.
        assets.Write("project/layers.json",
                     R"({"layers": ["Default", "", "Ignore Raycast", "", "", "", "", "", "FPV",
                                                           "Player", "Interactable"]})");
        Start();
        item = engine::GameObject::Create("item");
        item->SetLayer(Layer::Interactable());
        child = engine::GameObject::Create("child");
        child->transform()->SetParent(item->transform());
        child->SetLayer(Layer::Default());
    }
    engine::GameObject* item = nullptr;
    engine::GameObject* child = nullptr;
};

TEST_F(Layers, NamesComeFromTheProjectTable) {
    EXPECT_EQ(Layer::FPV(), 8);
    EXPECT_EQ(Layer::Player(), 9);
    EXPECT_EQ(Layer::IgnoreRaycast(), 2);
    // A name that is not in the table gives -1.
    EXPECT_EQ(Layer::Sand(), -1);
}

TEST_F(Layers, SetThenResetRestoresEveryObjectsOwnLayer) {
    LayerManager* manager = LayerManager::Instance();
    manager->SetLayer(item, Layer::FPV());
    EXPECT_EQ(item->layer(), 8);
    EXPECT_EQ(child->layer(), 8);
    // A second move does not replace what was remembered, so the reset goes back to 10 and not to
    // 8.
    manager->SetLayer(item, Layer::Player());
    manager->ResetLayer(item);
    EXPECT_EQ(item->layer(), 10);
    EXPECT_EQ(child->layer(), 0);
}

TEST_F(Layers, ResetOfAnUnmovedTreeOrANewChildChangesNothing) {
    LayerManager* manager = LayerManager::Instance();
    // Nothing was moved yet, so there is nothing to restore.
    manager->ResetLayer(item);
    EXPECT_EQ(item->layer(), 10);
    manager->SetLayer(item, Layer::FPV());
    engine::GameObject* late = engine::GameObject::Create("late");
    late->SetLayer(9);
    // Joins after the move, so no layer was remembered for it and the reset leaves its 9 alone.
    late->transform()->SetParent(item->transform());
    manager->ResetLayer(item);
    EXPECT_EQ(late->layer(), 9);
}

}  // namespace
