/*
 * Checks how a CameraBrain chooses among virtual cameras and drives the real Camera from that
 * choice, covering cuts, timed blends, time scaling, follow and look-at placement and impulse
 * shake. The fixture starts an engine with one main camera, Make adds shots to it, and Frames
 * moves time on. Changes to the shots reach the main camera when a frame runs, so the tests step
 * at least one frame before they read Output. Expected values follow from counting frames, and the
 * frame that first sees a new shot starts a blend without advancing it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/ImpulseListener.h"
#include "engine/render/ImpulseManager.h"
#include "engine/render/ImpulseSource.h"
#include "engine/render/VirtualCamera.h"
#include "support/EngineTestSupport.h"

using engine::CameraBlendStyle;
using engine::CameraBrain;
using engine::GameObject;
using engine::Vector3;
using engine::VirtualCamera;

namespace {

class CameraBlending : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        Start();
        GameObject* go = GameObject::Create("Main Camera");
        camera = go->AddComponent<engine::Camera>();
        brain = go->AddComponent<CameraBrain>();
        // Tests that set no blend of their own rely on this one. A linear blend of one second
        // makes progress equal to the seconds elapsed, so 0.5 s of a 10-unit move gives x = 5.
        brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
        // A frame of zero length puts the camera and brain through one update before any shot
        // exists, without using up clock time.
        engine->Step(0.0);
    }
    // Shots made with the default priority tie, and the later one wins the tie. Some tests start a
    // blend just by making a second shot.
    VirtualCamera* Make(const std::string& name, Vector3 position, int priority = 10, float fov = 60.0f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* v = go->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->lens.fieldOfView = fov;
        return v;
    }
    Vector3 Output() const { return camera->transform()->position(); }

    engine::Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBlending, HighestPriorityIsLiveAndTiesGoToTheLatestEnabled) {
    VirtualCamera* a = Make("A", {0, 0, 0}, 10);
    VirtualCamera* b = Make("B", {1, 0, 0}, 20);
    VirtualCamera* c = Make("C", {2, 0, 0}, 10);
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), b);
    // With B out, A and C are left at priority 10, so the next choice rests on enable order alone.
    b->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), c);  // same priority as A, enabled later
    a->SetEnabled(false);
    a->SetEnabled(true);  // switching on again makes it the latest
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), a);
    EXPECT_TRUE(a->isLive());
    EXPECT_FALSE(c->isLive());
}

// The default blend is still one linear second here, but there is no earlier shot to come from, so
// the brain jumps straight to A.
TEST_F(CameraBlending, FirstShotIsACut) {
    Make("A", {4, 0, 0});
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Output(), Vector3(4, 0, 0));
}

TEST_F(CameraBlending, BlendTakesItsLengthWithTheEasedPoseOnTheWay) {
    struct Case {
        CameraBlendStyle style;
        // Share of the distance covered at a quarter of the blend time. The EaseInOut figure
        // equals 3t² - 2t³ at t = 0.25, which is 0.1875 - 0.03125 = 0.15625, so x is 1.5625 where
        // linear gives 2.5.
        float weightAtQuarter;
    } cases[] = {{CameraBlendStyle::Linear, 0.25f}, {CameraBlendStyle::EaseInOut, 0.15625f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        // Cutting to From keeps that change out of the timing, whatever blend the previous round
        // left behind.
        brain->defaultBlend = {CameraBlendStyle::Cut, 0.0f};
        VirtualCamera* from = Make("From", {0, 0, 0}, 10, 40.0f);
        Frames(1);
        brain->defaultBlend = {c.style, 2.0f};
        VirtualCamera* to = Make("To", {10, 0, 0}, 20, 80.0f);
        Frames(1, 0.1);  // the change is seen: the blend starts at 0
        EXPECT_TRUE(brain->IsBlending());
        EXPECT_EQ(brain->activeVirtualCamera(), to);
        EXPECT_FLOAT_EQ(brain->blendProgress(), 0.0f);
        EXPECT_EQ(Output(), Vector3(0, 0, 0));

        // Five frames of 0.1 s are 0.5 s of the 2 s blend, a quarter of the way.
        Frames(5, 0.1);
        EXPECT_NEAR(brain->blendProgress(), 0.25f, 1e-5f);
        EXPECT_NEAR(Output().x, 10.0f * c.weightAtQuarter, 1e-4f);
        // At one second of two, both curves pass through one half, so x is 5 and the field of view
        // is midway between 40 and 80.
        Frames(5, 0.1);
        EXPECT_NEAR(brain->blendProgress(), 0.5f, 1e-5f);
        EXPECT_NEAR(Output().x, 5.0f, 1e-4f);
        EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);

        // This makes 1.9 s, still short of the end. The single frame after it reaches 2.0 s and
        // must land exactly on the target pose.
        Frames(9, 0.1);
        EXPECT_TRUE(brain->IsBlending());
        Frames(1, 0.1);
        EXPECT_FALSE(brain->IsBlending());
        EXPECT_EQ(Output(), Vector3(10, 0, 0));
        EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);
        engine::Object::DestroyImmediate(from->gameObject());
        engine::Object::DestroyImmediate(to->gameObject());
        // Lets the brain run once with both shots gone, so the next round does not begin from a
        // destroyed camera.
        Frames(1);
    }
}

TEST_F(CameraBlending, ZeroLengthOrCutStyleCuts) {
    // Either condition is enough alone: an easing style with no length, or the Cut style, whose
    // length of 3 s is ignored.
    const engine::CameraBlendDefinition cuts[] = {{CameraBlendStyle::EaseInOut, 0.0f},
                                                  {CameraBlendStyle::Cut, 3.0f}};
    for (const auto& blend : cuts) {
        VirtualCamera* from = Make("From", {0, 0, 0}, 10);
        Frames(1);
        brain->defaultBlend = blend;
        VirtualCamera* to = Make("To", {0, 7, 0}, 20);
        Frames(1);
        EXPECT_FALSE(brain->IsBlending());
        EXPECT_EQ(Output(), Vector3(0, 7, 0));
        engine::Object::DestroyImmediate(from->gameObject());
        engine::Object::DestroyImmediate(to->gameObject());
    }
}

TEST_F(CameraBlending, BlendFromASwitchedOffCameraStartsWhereTheOutputWas) {
    VirtualCamera* a = Make("A", {0, 0, 0});
    Frames(1);
    VirtualCamera* b = Make("B", {10, 0, 0});
    a->gameObject()->SetActive(false);
    a->transform()->SetPosition({-50, 0, 0});  // moving the switched-off camera changes nothing
    // The first frame starts the blend at 0 and the other five make 0.5 s, so x = 5. Blending from
    // A's moved transform would give (-50 + 10) / 2 = -20.
    Frames(6, 0.1);
    EXPECT_NEAR(Output().x, 5.0f, 1e-4f);
    (void)b;
}

TEST_F(CameraBlending, BlendTimeFollowsTheTimeScaleUnlessIgnored) {
    Make("A", {0, 0, 0});
    Frames(1);
    engine->clock().SetTimeScale(0.5);
    Make("B", {10, 0, 0});
    // One frame starts the blend, then four frames of 0.1 s at half speed add 0.05 each, giving
    // 0.2.
    Frames(5, 0.1);
    EXPECT_NEAR(brain->blendProgress(), 0.2f, 1e-5f);
    // Progress carries on from 0.2 in unscaled time: two frames add 0.1 each and give 0.4, where
    // scaled time would give 0.3.
    brain->ignoreTimeScale = true;
    Frames(2, 0.1);
    EXPECT_NEAR(brain->blendProgress(), 0.4f, 1e-5f);
}

TEST_F(CameraBlending, FollowAndLookAtPlaceTheShot) {
    GameObject* player = GameObject::Create("Player");
    player->transform()->SetPosition({3, 0, 3});
    VirtualCamera* v = Make("Follow", {0, 0, 0});
    v->follow = player->transform();
    v->lookAt = player->transform();
    v->followOffset = {0, 2, -4};
    Frames(1);
    EXPECT_EQ(Output(), Vector3(3, 2, -1));
    // From (3, 2, -1) to the player at (3, 0, 3) is (0, -2, 4), so the aim is taken from the
    // offset position.
    EXPECT_EQ(camera->transform()->forward(), Vector3(0, -2, 4).normalized());
    player->transform()->SetPosition({5, 0, 3});
    Frames(1);
    EXPECT_EQ(Output(), Vector3(5, 2, -1));
}

TEST_F(CameraBlending, ImpulseShakesListeningCamerasAndDiesOut) {
    VirtualCamera* v = Make("Shot", {0, 0, 0});
    v->gameObject()->AddComponent<engine::ImpulseListener>();
    GameObject* bomb = GameObject::Create("Bomb");
    bomb->transform()->SetPosition({0, 0, 10});
    auto* source = bomb->AddComponent<engine::ImpulseSource>();
    source->impulseDuration = 0.5f;
    // The shot is ten units from the bomb and still shakes, so a distance of 0 does not mean a
    // reach of nothing.
    source->dissipationDistance = 0.0f;
    Frames(1, 0.1);
    source->GenerateImpulseWithForce(2.0f);
    Frames(1, 0.05);
    const Vector3 early = Output();
    EXPECT_GT(early.magnitude(), 0.1f);
    EXPECT_EQ(v->transform()->position(), Vector3(0, 0, 0));  // the shot's own transform stays put
    // The impulse's age goes from 0.05 to 0.45 s. The next single frame takes it to 0.55 s, past
    // its 0.5 s duration, where the offset must be exactly zero.
    Frames(4, 0.1);
    EXPECT_LT(Output().magnitude(), early.magnitude());
    Frames(1, 0.1);
    EXPECT_EQ(Output(), Vector3(0, 0, 0));

    // The record outlasts the shake, so it can still be read after the impulse has ended.
    const auto& history = engine->Service<engine::ImpulseManager>().history();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].source, "Bomb");
    EXPECT_EQ(history[0].position, Vector3(0, 0, 10));
    EXPECT_FLOAT_EQ(history[0].strength, 2.0f);
    EXPECT_FLOAT_EQ(history[0].duration, 0.5f);
}

TEST_F(CameraBlending, ImpulseIsTheSameEveryRunAndFadesWithDistance) {
    engine::ImpulseManager& impulses = engine->Service<engine::ImpulseManager>();
    engine::ImpulseEvent e;
    e.velocity = {0, -1, 0};
    e.duration = 1.0f;
    e.dissipationDistance = 10.0f;
    impulses.Emit(e);
    Frames(1, 0.013);
    const Vector3 near = impulses.OffsetAt({0, 0, 0});
    // Five of the ten units of dissipation distance leave half the strength. Eleven units lie past
    // it and give exactly zero.
    const Vector3 far = impulses.OffsetAt({5, 0, 0});
    const Vector3 beyond = impulses.OffsetAt({11, 0, 0});
    const float age = 0.013f;
    // A quadratic fade over the one-second duration times a cosine of 12 cycles a second, signed
    // by the downward velocity. At 0.013 s this is about -(0.974 x 0.557), or -0.54.
    const float expected = -(1.0f - age) * (1.0f - age) * std::cos(2.0f * 3.14159265f * 12.0f * age);
    EXPECT_NEAR(near.y, expected, 1e-4f);
    EXPECT_NEAR(far.y, expected * 0.5f, 1e-4f);
    EXPECT_EQ(beyond, Vector3(0, 0, 0));
}

}  // namespace
