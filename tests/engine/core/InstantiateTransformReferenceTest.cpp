/*
 * Checks that copying an object tree redirects component fields that name transforms inside the
 * tree to the matching transforms of the copy.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "support/EngineTestSupport.h"

namespace {

class InstantiateTransformReference : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override { Start(); }
};

TEST_F(InstantiateTransformReference, AFieldNamingATransformInTheTreeNamesTheCopysTransform) {
    // Created before the copy is made so that warnings raised during Instantiate are counted at
    // the end.
    testing_support::LogCapture log;
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    eye->transform()->SetParent(rig->transform(), false);
    engine::VirtualCamera* vCam = rig->AddComponent<engine::VirtualCamera>();
    // One field names a child and the other the root, so both kinds of position in the tree are
    // covered; Eye's counterpart is the copy's child 0.
    vCam->follow = eye->transform();
    vCam->lookAt = rig->transform();

    engine::GameObject* copy = engine::Instantiate(rig);
    engine::VirtualCamera* copied = copy->GetComponent<engine::VirtualCamera>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->follow.get(), copy->transform()->GetChild(0));
    EXPECT_EQ(copied->lookAt.get(), copy->transform());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

}  // namespace
