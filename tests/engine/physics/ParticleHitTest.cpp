/*
 * Checks that a particle stream with collision enabled finds box colliders in the physics world
 * and that both sides are told, each hearing the other's name. It aims the stream at a wall within
 * reach, runs one frame, then turns the stream round and expects no further hit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineTestSupport.h"

namespace {

// Keeps one name per callback, so the length of the list is the number of hits.
class HitWitness : public engine::MonoBehaviour {
public:
    void OnParticleCollision(engine::GameObject& other) override { hits.push_back(other.name()); }
    std::vector<std::string> hits;
};

TEST(ParticleHits, AStreamFacingAColliderHitsItThroughTheWorldsRays) {
    testing_support::EngineFixture f;
    f.Start();
    f.engine->Service<engine::PhysicsWorld>();
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 0, 1.5f});
    wall->AddComponent<engine::BoxCollider>();
    auto* wallWitness = wall->AddComponent<HitWitness>();
    engine::GameObject* far = engine::GameObject::Create("FarWall");
    far->transform()->SetPosition({5, 0, 10});
    far->AddComponent<engine::BoxCollider>();

    engine::GameObject* hose = engine::GameObject::Create("Hose");
    // Kept inactive until the stream is fully set up, so it never wakes with default settings.
    hose->SetActive(false);
    auto* stream = hose->AddComponent<engine::ParticleSystem>();
    stream->playOnAwake = false;
    stream->looping = true;
    stream->collisionEnabled = true;
    stream->startSpeed = 4.0f;
    stream->startLifetime = 0.5f;  // reaches 2 m: the near wall only
    stream->SetEmissionRate(10.0f);
    auto* hoseWitness = hose->AddComponent<HitWitness>();
    hose->SetActive(true);
    f.engine->Step(0.0);
    stream->Play();
    // At 10 particles a second, 0.1 s is worth one particle, hence exactly one name on each side.
    f.Frames(1, 0.1);
    EXPECT_EQ(hoseWitness->hits, std::vector<std::string>{"Wall"});
    EXPECT_EQ(wallWitness->hits, std::vector<std::string>{"Hose"});

    // Turned away from the wall, the stream hits nothing.
    hose->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));
    f.Frames(2, 0.1);
    // The list is never cleared, so a size of 1 means the two further frames added nothing.
    EXPECT_EQ(hoseWitness->hits.size(), 1u);
}

}  // namespace
