/*
 * Checks that physics components and materials built from data behave like those set up in code.
 * The first test writes JSON files, restarts the engine over them, instantiates the template and
 * reads the fields back, then casts a ray at the result. The second registers a material in the
 * running engine and compares a bouncing ball with a plain one.
 */
#include "engine/core/Assets.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/WheelCollider.h"

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using physics_test::PhysicsFixture;

namespace {

class SceneDataTest : public PhysicsFixture {};

TEST_F(SceneDataTest, TemplatesBuildBodiesCollidersAndMaterialsFromTheirFields) {
    // Both files are written before the restart below, so the new engine finds them when it
    // starts.
    assets.Write(
        "config/Bouncy.json",
        R"({"type": "PhysicMaterial", "bounciness": 1, "bounceCombine": "Maximum", "dynamicFriction": 0.1})");
    assets.Write("templates/Crate.json", R"({"objects": [{"id": 1, "name": "Crate", "components": [
        {"type": "BoxCollider", "fields": {"size": [1, 2, 1], "center": [0, 1, 0], "material": "Bouncy"}},
        {"type": "Rigidbody", "fields": {"mass": 4, "drag": 0.5, "isKinematic": true,
                                         "constraints": "FreezeRotation", "collisionDetectionMode": "Continuous"}},
        {"type": "WheelCollider", "fields": {"radius": 0.4, "suspensionSpring": {"spring": 20000, "damper": 100},
                                             "substepsBelow": 6}},
        {"type": "CharacterController", "fields": {"height": 1.8, "slopeLimit": 50, "stepOffset": 0.25}}]}]})");
    // Capturing begins ahead of the restart, so warnings from loading count as well as those from
    // instantiating.
    testing_support::LogCapture log;
    engine.reset();
    Start();
    GameObject* crate = engine::Instantiate(engine->assets().Template("Crate"), Vector3(0, 0, 5),
                                            engine::Quaternion::identity());
    ASSERT_NE(crate, nullptr);
    auto* box = crate->GetComponent<engine::BoxCollider>();
    auto* rb = crate->GetComponent<Rigidbody>();
    ASSERT_TRUE(box && rb);
    EXPECT_EQ(box->size, Vector3(1, 2, 1));
    // The template names the material by the string "Bouncy"; a non-null pointer shows that the
    // name was resolved to the asset.
    ASSERT_NE(box->material, nullptr);
    EXPECT_EQ(box->material->bounceCombine, engine::PhysicMaterialCombine::Maximum);
    EXPECT_EQ(rb->mass, 4.0f);
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_EQ(rb->constraints, engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(rb->collisionDetectionMode, engine::CollisionDetectionMode::Continuous);
    auto* wheel = crate->GetComponent<engine::WheelCollider>();
    EXPECT_EQ(wheel->suspensionSpring.spring, 20000.0f);
    EXPECT_EQ(wheel->substepsBelow, 6);
    EXPECT_EQ(crate->GetComponent<engine::CharacterController>()->slopeLimit, 50.0f);
    engine::RaycastHit hit;
    // The box has height 2 and centre y = 1, so it spans y from 0 to 2 around z = 5. The ray at y
    // = 1.5 meets its front face at z = 4.5.
    ASSERT_TRUE(engine::Physics::Raycast({0, 1.5f, 0}, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.rigidbody.get(), rb);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SceneDataTest, BouncyMaterialBouncesAboveTheThreshold) {
    auto* bouncy = new engine::PhysicMaterial();
    bouncy->bounciness = 1.0f;
    bouncy->bounceCombine = engine::PhysicMaterialCombine::Maximum;
    // The asset store takes ownership here; the raw pointer stays usable for the collider below
    // while the store keeps the material.
    engine->assets().Add("Bouncy", std::unique_ptr<engine::ScriptableObject>(bouncy));
    Floor();
    GameObject* ball = Ball("Ball", {0, 3, 0});
    ball->GetComponent<engine::SphereCollider>()->material = bouncy;
    GameObject* dull = Ball("Dull", {3, 3, 0});
    engine->Step(0.0);
    // The best upward speed is tracked per step because the bounce passes quickly. A fall of 2.5 m
    // lands at about 7 m/s after some 36 steps, so 80 steps cover the rebound, and 5 leaves a
    // margin for losses.
    float bestBounce = -1.0f, dullBest = -1.0f;
    for (int i = 0; i < 80; ++i) {
        Steps(1);
        bestBounce = std::max(bestBounce, ball->GetComponent<Rigidbody>()->velocity().y);
        dullBest = std::max(dullBest, dull->GetComponent<Rigidbody>()->velocity().y);
    }
    EXPECT_GT(bestBounce, 5.0f) << "came back up";
    EXPECT_LT(dullBest, 0.5f);
}

}  // namespace
