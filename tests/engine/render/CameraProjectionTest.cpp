/*
 * Checks a Camera's conversions between world, viewport and screen space, the pixel rectangle and
 * aspect they rest on, and how Camera::main() picks a camera. The fixture's tagged camera is moved
 * and rotated, so a mistake in either part of the transform shows up in the results. Expected
 * pixels start from a 1080 x 1920 screen.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "support/EngineTestSupport.h"

using engine::Camera;
using engine::GameObject;
using engine::Vector3;

namespace {

// The tolerance is absolute and applies to each axis by itself, so a failure shows which axis is
// off.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraProjection : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        Start();
        GameObject* go = GameObject::Create("Main Camera");
        // Camera::main() goes by this tag, and the last two tests depend on it.
        go->SetTag("MainCamera");
        go->transform()->SetPosition({2, 3, -4});
        go->transform()->SetEulerAngles({20, 35, 0});
        camera = go->AddComponent<Camera>();
    }
    Camera* camera = nullptr;
};

TEST_F(CameraProjection, ScreenCentreLiesOnTheForwardAxis) {
    const Vector3 ahead = camera->transform()->position() + camera->transform()->forward() * 10.0f;
    // Half of 1080 x 1920 gives (540, 960). The third value is the distance along the forward axis
    // in world units.
    ExpectNear(camera->WorldToScreenPoint(ahead), {540, 960, 10}, 1e-3f);
    const engine::Ray ray = camera->ScreenPointToRay({540, 960, 0});
    ExpectNear(ray.direction, camera->transform()->forward(), 1e-5f);
    // The ray begins 0.3 units in front of the camera, not at its position.
    ExpectNear(ray.origin, camera->transform()->position() + camera->transform()->forward() * 0.3f, 1e-5f);
}

TEST_F(CameraProjection, TopEdgeIsHalfTheFieldOfViewUp) {
    camera->fieldOfView = 90.0f;
    camera->transform()->SetPositionAndRotation(Vector3::zero(), engine::Quaternion::identity());
    // At 90 degrees the top of the view is as high as it is far; the sides follow the 9:16 aspect.
    ExpectNear(camera->WorldToViewportPoint({0, 5, 5}), {0.5f, 1.0f, 5}, 1e-5f);
    // At depth 5 the view reaches 5 units up, so sideways it reaches 5 x 0.5625 = 2.8125, which
    // lands on the right edge.
    ExpectNear(camera->WorldToViewportPoint({5 * 1080.0f / 1920.0f, 0, 5}), {1.0f, 0.5f, 5}, 1e-5f);
}

TEST_F(CameraProjection, WorldScreenRoundTrip) {
    const Vector3 points[] = {{0, 0, 0}, {10, -2, 15}, {-3, 8, 40}, {2.5f, 3.1f, 1}};
    for (const Vector3& world : points) {
        SCOPED_TRACE(testing::Message() << world.x << "," << world.y << "," << world.z);
        // The depth in screen.z is what makes the way back possible, since x and y alone would fix
        // only a ray.
        const Vector3 screen = camera->WorldToScreenPoint(world);
        ExpectNear(camera->ScreenToWorldPoint(screen), world, 2e-3f);
        // The ray through the point's pixel passes through the point.
        const engine::Ray ray = camera->ScreenPointToRay(screen);
        const Vector3 toPoint = world - ray.origin;
        // The dot product is a distance along the ray only while its direction has unit length.
        const float along = Vector3::Dot(toPoint, ray.direction);
        ExpectNear(ray.GetPoint(along), world, 2e-3f);
        ExpectNear(camera->ScreenToViewportPoint(screen), camera->WorldToViewportPoint(world), 1e-4f);
    }
}

TEST_F(CameraProjection, ViewportRectAndTargetGiveThePixels) {
    camera->SetRect({0.5f, 0.0f, 0.5f, 0.5f});
    EXPECT_EQ(camera->pixelRect(), engine::Rect(540, 0, 540, 960));
    EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960.0f);
    // The centre is offset by the rectangle's corner: 540 + 270 = 810 across and 480 up.
    ExpectNear(camera->ViewportToScreenPoint({0.5f, 0.5f, 1}), {810, 480, 1}, 1e-3f);

    // The normalised rectangle is kept and the pixels are worked out again, so half of 1920 gives
    // 960.
    engine::Screen::SetResolution(1920, 1080);
    EXPECT_EQ(camera->pixelWidth(), 960);

    engine::RenderTexture target(256, 128, 24);
    camera->targetTexture = &target;
    camera->SetRect({0, 0, 1, 1});
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // Pixel rectangles are measured against the target once one is set: 128 of 256 wide and 128 of
    // 128 high give (0, 0, 0.5, 1).
    camera->SetPixelRect({0, 0, 128, 128});
    EXPECT_EQ(camera->rect(), engine::Rect(0, 0, 0.5f, 1));
}

TEST_F(CameraProjection, ScreenRefusesEmptySizes) {
    testing_support::LogCapture log;
    // One empty side refuses the whole call, so the valid height of 100 is not taken either.
    engine::Screen::SetResolution(0, 100);
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 1920);
    EXPECT_TRUE(log.Contains("refused"));
}

TEST_F(CameraProjection, MainIsTheFirstEnabledTaggedCamera) {
    EXPECT_EQ(Camera::main(), camera);
    GameObject* other = GameObject::Create("Second");
    other->SetTag("MainCamera");
    Camera* second = other->AddComponent<Camera>();
    GameObject::Create("Untagged")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::main(), camera);
    // The fixture's camera and the untagged one count, while the one on the inactive object is
    // left out.
    EXPECT_EQ(Camera::allCameras().size(), 2u);
}

TEST_F(CameraProjection, MainIsFoundAgainAfterTheCameraGoes) {
    engine::Object::Destroy(camera->gameObject());
    // The removal is complete once this frame has run. After that main() must not return the old
    // camera, and it finds a new tagged one without a further frame.
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* next = GameObject::Create("Next");
    next->SetTag("MainCamera");
    Camera* replacement = next->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), replacement);
}

}  // namespace
