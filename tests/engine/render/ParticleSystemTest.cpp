/*
 * Checks the life of a particle system from play to finish: emission, particle counts, children,
 * stop actions, replay after deactivation, loading from a scene and collisions. Make builds
 * systems with known timing, one second of emission at 10 a second and a lifetime of 0.5 s, so the
 * last particle dies at 1.5 s. Most expectations come from counting 0.1 s frames against that
 * time. A ParticleWitness placed on an object records the callbacks that reach it, and collisions
 * come from a probe that the test supplies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemManager.h"
#include "support/EngineTestSupport.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::ParticleSystemStopAction;

namespace {

// Notes what reaches it from particle systems.
class ParticleWitness : public engine::MonoBehaviour {
public:
    // One entry is added per call, so the size of the list counts the calls as well as naming the
    // objects.
    void OnParticleCollision(GameObject& other) override { hits.push_back(other.name()); }
    void OnParticleSystemStopped() { ++stops; }
    std::vector<std::string> hits;
    int stops = 0;
};

// OnParticleSystemStopped is not an override, so it is tied to its name here, and the string must
// keep matching the method. The constant sits at namespace scope, so the type is registered before
// the tests run.
const engine::TypeRegistration<ParticleWitness> witnessRegistration("ParticleWitness", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Method("OnParticleSystemStopped", &ParticleWitness::OnParticleSystemStopped);
});

class Particles : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        Start();
        engine->Step(0.0);
    }
    // A system that is not yet playing, so each test sets it up first.
    ParticleSystem* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform());
        // The object is inactive while the component is added, so playOnAwake can be turned off
        // before the system wakes. Systems play on awake by default, and on an active object this
        // one could start before it is set up.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->looping = false;
        ps->duration = 1.0f;
        ps->startLifetime = 0.5f;
        ps->SetEmissionRate(10.0f);
        go->SetActive(true);
        return ps;
    }
};

TEST_F(Particles, AliveUntilLastEmissionPlusLifetimeThenFinished) {
    ParticleSystem* ps = Make("Smoke");
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // CanFinish tells whether the system will end by itself, not whether it has ended, so it is
    // already true at the start for one that does not loop.
    EXPECT_TRUE(ps->CanFinish());
    Frames(10, 0.1);  // 1.0 s: the emission is over
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_GT(ps->particleCount(), 0);
    Frames(4, 0.1);  // 1.4 s: the last particle, born at 1.0 s, still lives
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_FALSE(ps->IsFinished());
    Frames(1, 0.1);  // 1.5 s
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->IsFinished());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, ParticleCountFollowsRateAndLifetime) {
    ParticleSystem* ps = Make("Sparks");
    ps->looping = true;
    ps->startLifetime = 1.0f;
    ps->SetEmissionRate(20.0f);
    ps->Play();
    // At 20 a second, half a second makes 10 particles, and none has reached its lifetime of one
    // second yet.
    Frames(5, 0.1);
    EXPECT_EQ(ps->particleCount(), 10);
    Frames(20, 0.1);
    EXPECT_EQ(ps->particleCount(), 20);  // steady: rate x lifetime
    ps->maxParticles = 5;
    // Clear removes the 20 live particles first. The next half second would emit 10, and the new
    // limit holds the count at 5.
    ps->Clear();
    Frames(5, 0.1);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(Particles, StopLetsParticlesDieAndClearRemovesThem) {
    ParticleSystem* ps = Make("Fire");
    ps->looping = true;
    ps->Play();
    Frames(3, 0.1);
    // Stop ends the emission but leaves live particles alone, so isPlaying turns false while
    // IsAlive stays true. The five frames below cover the 0.5 s lifetime of the youngest one.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    Frames(5, 0.1);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    Frames(3, 0.1);
    // With this behaviour the particles go at once, so no frames are needed before the check.
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, ChildrenCountForAliveAndFinishing) {
    ParticleSystem* root = Make("Burst");
    ParticleSystem* child = Make("Trail", root->gameObject());
    // The child's last particle is born at 1.0 s and lives until 3.0 s, while the root's own
    // particles are gone by 1.5 s.
    child->startLifetime = 2.0f;
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    // At 1.6 s the root has none of its own left but the child still has. IsAlive(false) looks at
    // the root alone, IsAlive(true) counts the child, and IsFinished waits for the child too.
    Frames(16, 0.1);
    EXPECT_FALSE(root->IsAlive(false));
    EXPECT_TRUE(root->IsAlive(true));
    EXPECT_FALSE(root->IsFinished());
    // One looping child is enough to keep the whole group from ever finishing.
    child->looping = true;
    EXPECT_FALSE(root->CanFinish());
}

TEST_F(Particles, StopActionRunsOnceWhenTheLastParticleDies) {
    struct Case {
        ParticleSystemStopAction action;
    } cases[] = {{ParticleSystemStopAction::Callback},
                 {ParticleSystemStopAction::Disable},
                 {ParticleSystemStopAction::Destroy}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        ParticleSystem* ps = Make("Puff");
        auto* witness = ps->gameObject()->AddComponent<ParticleWitness>();
        // The Destroy case removes the object during the test. The handle then tests false, where
        // a plain pointer would be left dangling.
        engine::Handle<GameObject> go(ps->gameObject());
        ps->stopAction = c.action;
        ps->Play();
        // This is 1.4 s, one frame before the last particle dies, so no action may have run yet.
        // The frame after the checks brings it to 1.5 s.
        Frames(14, 0.1);
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(witness->stops, 0);
        Frames(1, 0.1);
        switch (c.action) {
            case ParticleSystemStopAction::Callback:
                EXPECT_EQ(witness->stops, 1);
                // More frames after the end must not run the callback a second time.
                Frames(5, 0.1);
                EXPECT_EQ(witness->stops, 1);
                break;
            case ParticleSystemStopAction::Disable:
                EXPECT_FALSE(go->activeSelf());
                break;
            default:
                EXPECT_FALSE(go);  // removed at the end of the frame
                break;
        }
        // The Callback and Disable cases leave the object behind, and it must go before the next
        // round makes another.
        if (go) engine::Object::DestroyImmediate(go.get());
    }
}

TEST_F(Particles, DeactivationClearsWithoutStopActionAndPlayOnAwakeReplays) {
    ParticleSystem* ps = Make("Hit");
    auto* witness = ps->gameObject()->AddComponent<ParticleWitness>();
    ps->stopAction = ParticleSystemStopAction::Callback;
    // Make has already activated the object, so this setting matters only at the next activation.
    // The first run therefore needs the explicit Play.
    ps->playOnAwake = true;
    ps->Play();
    Frames(2, 0.1);
    ps->gameObject()->SetActive(false);
    EXPECT_FALSE(ps->IsAlive());
    // Two seconds pass, well beyond the 1.5 s a full run would take, so a delayed callback would
    // show up here.
    Frames(20, 0.1);
    EXPECT_EQ(witness->stops, 0);
    ps->gameObject()->SetActive(true);  // a pooled copy taken again plays from the start
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);
}

TEST_F(Particles, EmissionRateKeepsTheAuthoredOne) {
    testing_support::LogCapture log;
    const auto scene = nlohmann::json::parse(R"({"objects": [{"id": 1, "name": "Wind", "components": [
        {"type": "ParticleSystem", "fields": {"emissionRate": 25, "looping": false, "stopAction": "Callback",
         "startSize3D": true, "startSize3": [0.01, 0.01, 0.2], "shapeType": "SkinnedMeshRenderer"}}]}]})");
    auto roots = engine::SceneSerializer::Load(scene, "test", 0);
    ASSERT_EQ(roots.size(), 1u);
    auto* ps = roots[0]->GetComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());  // plays on awake by default
    // Setting the rate at run time leaves the loaded value of 25 readable, so a caller can scale
    // from it or go back to it.
    ps->SetEmissionRate(0.0f);
    EXPECT_FLOAT_EQ(ps->emissionRate(), 0.0f);
    EXPECT_FLOAT_EQ(ps->authoredEmissionRate(), 25.0f);
    EXPECT_EQ(ps->stopAction, ParticleSystemStopAction::Callback);
    EXPECT_EQ(ps->startSize3, engine::Vector3(0.01f, 0.01f, 0.2f));
    EXPECT_EQ(ps->shapeType, engine::ParticleSystemShapeType::SkinnedMeshRenderer);
    ps->SetStartSizeMultiplier(3.0f);
    EXPECT_FLOAT_EQ(ps->startSize, 3.0f);
    // No warnings means that the loader accepted the field names and enum strings used in the
    // scene above.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(Particles, CollisionsReachTheSystemAndTheHitObject) {
    GameObject* wall = GameObject::Create("Wall");
    auto* wallWitness = wall->AddComponent<ParticleWitness>();
    ParticleSystem* ps = Make("Stream");
    ps->looping = true;
    ps->collisionEnabled = true;
    ps->startSpeed = 4.0f;
    auto* streamWitness = ps->gameObject()->AddComponent<ParticleWitness>();

    std::vector<float> reaches;
    // The probe stands in for physics: it receives a particle's ray and how far the particle can
    // travel, fills in the hit and returns true. This one reports the wall one unit along whatever
    // ray it gets. It refers to locals of this test, so it may run only while the test body does.
    engine->Service<engine::ParticleSystemManager>().SetCollisionProbe(
        [&](const ParticleSystem&, const engine::Ray& ray, float maxDistance, engine::LayerMask,
            engine::ParticleCollisionEvent& hit) {
            reaches.push_back(maxDistance);
            hit.intersection = ray.GetPoint(1.0f);
            hit.normal = -ray.direction;
            hit.other = wall;
            return true;
        });
    ps->Play();
    Frames(1, 0.1);  // one particle at 10 a second
    ASSERT_EQ(reaches.size(), 1u);
    EXPECT_FLOAT_EQ(reaches[0], 2.0f);  // speed 4 x lifetime 0.5
    // Both sides are told: the stream's object hears of the wall and the wall hears of the stream.
    EXPECT_EQ(streamWitness->hits, std::vector<std::string>{"Wall"});
    EXPECT_EQ(wallWitness->hits, std::vector<std::string>{"Stream"});
    std::vector<engine::ParticleCollisionEvent> events;
    EXPECT_EQ(ps->GetCollisionEvents(*wall, events), 1);
    // The ray starts at the origin and points along z, so one unit along it is (0, 0, 1), with the
    // normal facing back.
    EXPECT_EQ(events[0].intersection, engine::Vector3(0, 0, 1));
    EXPECT_EQ(events[0].normal, engine::Vector3(0, 0, -1));

    Frames(3, 0.1);
    EXPECT_EQ(wallWitness->hits.size(), 4u);  // once per frame with hits
    ps->Stop();
    // These 0.2 s are shorter than the 0.5 s lifetime, yet no hits are added. Hits end with the
    // emission, not when a full lifetime has run out.
    Frames(2, 0.1);
    EXPECT_EQ(wallWitness->hits.size(), 4u);
}

TEST_F(Particles, WithoutAProbeNothingIsHit) {
    ParticleSystem* ps = Make("Stream");
    ps->collisionEnabled = true;
    auto* witness = ps->gameObject()->AddComponent<ParticleWitness>();
    ps->Play();
    // Five particles are emitted in this half second. Enabling collisions does nothing by itself,
    // as the hits come from the probe.
    Frames(5, 0.1);
    EXPECT_TRUE(witness->hits.empty());
}

}  // namespace
