/*
 * Plays skeleton animations from scene data and checks track time, completion calls and skin
 * changes. The fixture writes a skeleton with a one-second and a half-second animation, loads an
 * object that starts looping the first, and gathers the name from each completion callback in a
 * list. The tests then step the engine and compare that list with the graphic's state.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/SceneSerializer.h"

using engine::SkeletonGraphic;

namespace anim_test {
namespace {

class Skeleton : public ::testing::Test, protected AnimFixture {
protected:
    void SetUp() override {
        assets.Write("anim/skeletons/Santa.json", R"({"animations": [{"name": "Fly", "duration": 1.0},
            {"name": "Die", "duration": 0.5}], "skins": ["default", "Skin_4"]})");
        StartEngine();
        const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [{"id": 1, "name": "Santa",
            "components": [{"type": "SkeletonGraphic", "id": 2, "fields": {"skeletonData": "Santa",
                "startingAnimation": "Fly", "startingLoop": true}}]}]})");
        auto roots = engine::SceneSerializer::Load(scene, "test scene", engine->scenes().activeScene().id);
        ASSERT_EQ(roots.size(), 1u);
        graphic = roots[0]->GetComponent<SkeletonGraphic>();
        ASSERT_NE(graphic, nullptr);
        // The callback captures the fixture, whose list must live as long as the graphic can still
        // complete something.
        graphic->SetCompleteCallback([this](const std::string& name) { completed.push_back(name); });
    }
    SkeletonGraphic* graphic = nullptr;
    std::vector<std::string> completed;
};

TEST_F(Skeleton, StartsWithItsStartingAnimationAndLoopsWithoutCompleting) {
    EXPECT_EQ(graphic->animationName(), "Fly");
    EXPECT_TRUE(graphic->loop());
    EXPECT_EQ(graphic->skinName(), "default");
    Frames(20, 0.125);
    // Track time runs on through the loops: 20 * 0.125 = 2.5, not wrapped to the 1 s duration.
    EXPECT_FLOAT_EQ(graphic->trackTime(), 2.5f);
    EXPECT_TRUE(completed.empty());
}

TEST_F(Skeleton, OneShotCompletesOnceAtItsDurationAndHolds) {
    ASSERT_TRUE(graphic->SetAnimation(0, "Die", false));
    // At half speed each step adds 0.0625, so the 0.5 s animation ends on the eighth step.
    graphic->timeScale = 0.5f;
    Frames(7, 0.125);  // 0.4375 of 0.5
    EXPECT_TRUE(completed.empty());
    engine->Step(0.125);
    EXPECT_EQ(completed, (std::vector<std::string>{"Die"}));
    Frames(8, 0.125);
    EXPECT_EQ(completed.size(), 1u);
    // The track stops at the duration although another 0.5 s of scaled time has passed.
    EXPECT_FLOAT_EQ(graphic->trackTime(), 0.5f);
    // A new play of it completes again.
    graphic->SetAnimation(0, "Die", false);
    Frames(8, 0.125);
    EXPECT_EQ(completed.size(), 2u);
}

TEST_F(Skeleton, SkinShowsAfterTheSlotsReturnToTheSetupPose) {
    ASSERT_TRUE(graphic->SetSkin("Skin_4"));
    EXPECT_EQ(graphic->skinName(), "Skin_4");
    // Setting a skin only selects it; the slots keep showing the old one until they are reset and
    // the graphic is applied and refreshed.
    EXPECT_EQ(graphic->shownSkinName(), "default");
    EXPECT_TRUE(graphic->isDirty());
    graphic->SetSlotsToSetupPose();
    graphic->Apply();
    graphic->Refresh();
    EXPECT_EQ(graphic->shownSkinName(), "Skin_4");
    EXPECT_FALSE(graphic->isDirty());
    graphic->color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(graphic->color, engine::Color::red());
}

TEST_F(Skeleton, UnknownNamesAndOtherTracksWarnOnceAndChangeNothing) {
    testing_support::LogCapture log;
    // The second round repeats the same three mistakes, so three warnings in total mean one per
    // distinct mistake, not one per call.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(graphic->SetAnimation(0, "Dance", true));
        EXPECT_FALSE(graphic->SetAnimation(1, "Fly", true));
        EXPECT_FALSE(graphic->SetSkin("Gold"));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    EXPECT_EQ(graphic->animationName(), "Fly");
    EXPECT_EQ(graphic->skinName(), "default");
}

}  // namespace
}  // namespace anim_test
