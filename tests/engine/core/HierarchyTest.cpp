/*
 * Exercises the tree of transforms: how local values combine into world values, how children are
 * ordered and found by path, and how objects and components are looked up. Each test gets a fresh
 * fixture, builds a small tree and queries it directly, without stepping any frames. The second
 * argument of SetParent decides whether the world pose or the local values survive a change of
 * parent.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectLookup.h"
#include "engine/core/Transform.h"
#include "support/EngineTestSupport.h"
#include "support/RecorderComponent.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class Hierarchy : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    // GoogleTest calls this before each test body, so the objects made there are created after
    // Start().
    void SetUp() override { Start(); }
};

TEST_F(Hierarchy, WorldPoseComposesThroughParents) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about Y to (2, 0,
    // 0), then moved by the parent's (10, 0, 0). Another order of these steps would give another
    // point.
    EXPECT_TRUE(child->transform()->position() == Vector3(12, 0, 0));
    EXPECT_TRUE(child->transform()->forward() == Vector3::right());
    EXPECT_TRUE(child->transform()->lossyScale() == Vector3(2, 2, 2));
    // The inverse undoes the steps backwards: 12 less 10 leaves 2 along X, turning back gives (0,
    // 0, 2), and halving gives (0, 0, 1).
    EXPECT_TRUE(parent->transform()->InverseTransformPoint({12, 0, 0}) == Vector3(0, 0, 1));
    // A direction is only rotated, so it keeps its length. A vector is rotated and scaled, so it
    // comes out twice as long, and neither picks up the parent's position.
    EXPECT_TRUE(parent->transform()->TransformDirection(Vector3::forward()) == Vector3::right());
    EXPECT_TRUE(parent->transform()->TransformVector(Vector3::forward()) == Vector3(2, 0, 0));

    // Re-parenting to the root keeps the world pose, or the local values.
    child->transform()->SetParent(nullptr, true);
    EXPECT_TRUE(child->transform()->position() == Vector3(12, 0, 0));
    EXPECT_TRUE(child->transform()->localScale() == Vector3(2, 2, 2));
    child->transform()->SetParent(parent->transform(), false);
    // The local position became (12, 0, 0) while the child was at the root, and passing false
    // carries that number over unchanged, so this time the world pose moves.
    EXPECT_TRUE(child->transform()->localPosition() == Vector3(12, 0, 0));
}

TEST_F(Hierarchy, SiblingOrderFindAndCycles) {
    GameObject* root = GameObject::Create("root");
    std::vector<GameObject*> kids;
    for (const char* name : {"a", "b", "c"}) {
        kids.push_back(GameObject::Create(name));
        kids.back()->transform()->SetParent(root->transform());
    }
    kids[0]->transform()->SetAsLastSibling();
    // Moving "a" to the end turns a, b, c into b, c, a, which puts it at index 2.
    EXPECT_EQ(root->transform()->GetChild(2), kids[0]->transform());
    EXPECT_EQ(kids[0]->transform()->GetSiblingIndex(), 2);
    // An index past the last child gives null.
    EXPECT_EQ(root->transform()->GetChild(5), nullptr);
    GameObject* deep = GameObject::Create("deep");
    deep->transform()->SetParent(kids[1]->transform());
    EXPECT_EQ(root->transform()->Find("b/deep"), deep->transform());
    EXPECT_EQ(root->transform()->Find("b/none"), nullptr);
    // A parent cannot become its own descendant's child.
    root->transform()->SetParent(deep->transform());
    // The forbidden call leaves the tree as it was: root still has no parent, and walking up from
    // deep still ends at root.
    EXPECT_EQ(root->transform()->parent(), nullptr);
    EXPECT_EQ(deep->transform()->root(), root->transform());
}

TEST_F(Hierarchy, LookupsByTypeNameAndTagSkipInactive) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    auto* hidden = off->AddComponent<testing_support::Recorder>();
    GameObject* on = GameObject::Create("on");
    on->SetTag("Player");
    auto* shown = on->AddComponent<testing_support::Recorder>();
    EXPECT_EQ(engine::FindObjectOfType<testing_support::Recorder>(), shown);
    // Passing true lets inactive objects in, and the result is then the recorder that was created
    // first.
    EXPECT_EQ(engine::FindObjectOfType<testing_support::Recorder>(true), hidden);
    EXPECT_EQ(engine::FindObjectsOfType<testing_support::Recorder>().size(), 1u);
    EXPECT_EQ(GameObject::Find("off"), nullptr);
    EXPECT_EQ(GameObject::Find("on"), on);
    EXPECT_EQ(GameObject::FindWithTag("Player"), on);

    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(on->transform());
    // The child has no recorder of its own, so the search has to climb to its parent.
    EXPECT_EQ(child->GetComponentInParent<testing_support::Recorder>(), shown);
    // The downward search starts with the object itself, so its own transform comes before the
    // child's and the count below is 2, not 1.
    EXPECT_EQ(on->GetComponentInChildren<engine::Transform>(), on->transform());
    EXPECT_EQ(on->GetComponentsInChildren<engine::Transform>().size(), 2u);
}

}  // namespace
