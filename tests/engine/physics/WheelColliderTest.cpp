/*
 * Drives a four-wheeled box car on a floor to check suspension load, motor, brakes, steering and
 * shared substep settings. SetUp lays the floor, Car builds the body and fills _wheels, and SetAll
 * passes the controls to the wheels between runs of Steps. The driving test first lets the car
 * settle on its springs, so the drop does not disturb the measurements.
 */
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/WheelCollider.h"

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using engine::WheelCollider;
using physics_test::PhysicsFixture;

namespace {

class WheelColliderTest : public PhysicsFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, because Floor adds its object to what that prepares.
        PhysicsFixture::SetUp();
        Floor();
    }
    // A 1,200 kg box car with four wheels at its corners, dropped just above the floor.
    Rigidbody* Car() {
        GameObject* car = Box("Car", {0, 1.0f, 0}, {1.6f, 0.5f, 4.0f});
        auto* rb = car->AddComponent<Rigidbody>();
        rb->mass = 1200.0f;
        // The two corners with positive z come first; SetAll relies on this order when it treats
        // indices 0 and 1 as the front wheels.
        const Vector3 corners[] = {{-0.8f, 0, 1.4f}, {0.8f, 0, 1.4f}, {-0.8f, 0, -1.4f}, {0.8f, 0, -1.4f}};
        for (const Vector3& corner : corners) {
            GameObject* go = GameObject::Create("Wheel");
            go->transform()->SetParent(car->transform(), false);
            go->transform()->SetLocalPosition(corner);
            auto* wheel = go->AddComponent<WheelCollider>();
            wheel->radius = 0.35f;
            wheel->suspensionDistance = 0.3f;
            _wheels.push_back(wheel);
        }
        return rb;
    }
    // Overwrites all three controls on each wheel, so a call also clears what the previous one
    // left, such as the motor torque when braking.
    void SetAll(float motor, float brake, float steer, bool frontOnlySteer = true) {
        for (size_t i = 0; i < _wheels.size(); ++i) {
            _wheels[i]->motorTorque = motor;
            _wheels[i]->brakeTorque = brake;
            _wheels[i]->steerAngle = (!frontOnlySteer || i < 2) ? steer : 0.0f;
        }
    }
    std::vector<WheelCollider*> _wheels;
};

TEST_F(WheelColliderTest, WheelsCarryTheCarAndReportGroundUnderLoad) {
    Rigidbody* car = Car();
    engine->Step(0.0);
    Steps(150);
    for (WheelCollider* w : _wheels) {
        EXPECT_TRUE(w->isGrounded());
        engine::WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider->gameObject()->name(), "Floor");
        // A quarter of the weight is 1200 * 9.81 / 4 = 2943 N, and the tolerance of 300 N allows
        // for about ten percent.
        EXPECT_NEAR(hit.force, 1200.0f * 9.81f / 4.0f, 300.0f) << "each wheel carries a quarter";
        Vector3 position;
        engine::Quaternion rotation;
        w->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y, 0.35f, 0.02f) << "the wheel sits on the floor";
    }
    // If the box lay on the floor, its centre would be at 0.25, half its height.
    EXPECT_GT(car->transform()->position().y, 0.35f) << "held up by the springs, not the box";
    EXPECT_NEAR(car->velocity().magnitude(), 0.0f, 0.05f);
}

TEST_F(WheelColliderTest, CarAcceleratesBrakesAndSteers) {
    Rigidbody* car = Car();
    engine->Step(0.0);
    Steps(100);
    SetAll(600.0f, 0.0f, 0.0f);
    Steps(100);
    const float speed = car->velocity().z;
    EXPECT_GT(speed, 2.0f) << "drives forward";
    EXPECT_LT(std::fabs(car->velocity().x), 0.1f * speed) << "and nearly straight";
    SetAll(0.0f, 3000.0f, 0.0f);
    Steps(150);
    EXPECT_LT(std::fabs(car->velocity().z), 0.1f) << "brakes to a stop";

    SetAll(600.0f, 0.0f, 25.0f);
    const float headingBefore = car->transform()->eulerAngles().y;
    Steps(150);
    // DeltaAngle takes the short way round, so a turn from 359 to 20 degrees reads as 21 and not
    // as -339.
    const float turned = engine::Mathf::DeltaAngle(headingBefore, car->transform()->eulerAngles().y);
    EXPECT_GT(turned, 10.0f) << "a right steer turns it right about +y";
}

TEST_F(WheelColliderTest, SubstepSettingsAreSharedByTheVehicle) {
    Car();
    // The call goes to one wheel and no step follows, so the values must reach the other three at
    // once.
    _wheels[0]->ConfigureVehicleSubsteps(5.0f, 6, 4);
    for (WheelCollider* w : _wheels) {
        EXPECT_EQ(w->substepSpeedThreshold, 5.0f);
        EXPECT_EQ(w->substepsBelow, 6);
        EXPECT_EQ(w->substepsAbove, 4);
    }
}

TEST_F(WheelColliderTest, WheelWithoutABodyHangsInTheAir) {
    GameObject* go = GameObject::Create("Loose");
    go->transform()->SetPosition({0, 0.5f, 0});
    // Neither this object nor a parent carries a Rigidbody. SetUp has laid a floor, so the missing
    // contact is not for want of ground in the scene.
    auto* wheel = go->AddComponent<WheelCollider>();
    engine->Step(0.0);
    Steps(3);
    EXPECT_FALSE(wheel->isGrounded());
}

}  // namespace
