/*
 * Checks the state that renderers and effects keep: materials and property blocks, global shader
 * values, bounds, meshes, line and trail points, outlines, decals, text, beams and UI emitters.
 * The tests look at stored values, counters and recorded calls, not at drawn pixels. Materials are
 * shared by name until a renderer asks for its own copy, and property blocks sit on top of a
 * renderer without changing the material. SetUp runs no frame, so tests that count frames or need
 * a first update step the engine themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/Transform.h"
#include "engine/render/BeamEffect.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/OutlineProfile.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/UIParticleEmitter.h"
#include "support/EngineTestSupport.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Vector3;
using engine::Vector4;

namespace {

class RendererState : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override { Start(); }
};

TEST_F(RendererState, PropertyBlockOverridesOneRendererOnly) {
    Material* shared = Material::Shared("Skin");
    shared->SetFloat("_Value", 0.25f);
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    engine::MaterialPropertyBlock block;
    // A renderer without overrides gives back an empty block, so callers can read, change and set
    // it without checking first.
    a->GetPropertyBlock(block);
    EXPECT_TRUE(block.isEmpty());
    block.SetFloat("_Strenght", 0.7f);
    block.SetVector("_LocalBoundsMin", {-1, -2, -3, 0});
    a->SetPropertyBlock(block);

    engine::MaterialPropertyBlock readBack;
    a->GetPropertyBlock(readBack);
    EXPECT_FLOAT_EQ(readBack.GetFloat("_Strenght"), 0.7f);
    EXPECT_EQ(readBack.GetVector("_LocalBoundsMin"), Vector4(-1, -2, -3, 0));
    EXPECT_TRUE(a->HasPropertyBlock());
    EXPECT_FALSE(b->HasPropertyBlock());
    // The block never reaches the material.
    EXPECT_FALSE(shared->HasFloat("_Strenght"));
    EXPECT_FLOAT_EQ(a->sharedMaterial()->GetFloat("_Value"), 0.25f);
    block.Clear();
    // Setting an empty block leaves the renderer with none, which is how overrides are taken off.
    a->SetPropertyBlock(block);
    EXPECT_FALSE(a->HasPropertyBlock());
}

TEST_F(RendererState, OwnMaterialIsACopyAndSharedIsOnePerName) {
    Material* shared = Material::Shared("Glass");
    EXPECT_EQ(Material::Shared("Glass"), shared);
    shared->SetColor(Color::red());
    auto* r = GameObject::Create("Window")->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(shared);
    // The first call to material() makes the copy with the values held at that moment, and later
    // calls return the same one. From then on sharedMaterial() returns the copy too, until
    // SetSharedMaterial puts another in its place.
    Material* own = r->material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->name(), "Glass (Instance)");
    EXPECT_EQ(own->color(), Color::red());
    own->SetColor(Color::blue());
    EXPECT_EQ(shared->color(), Color::red());
    EXPECT_EQ(r->material(), own);
    EXPECT_EQ(r->sharedMaterial(), own);
    r->SetSharedMaterial(shared);
    EXPECT_EQ(r->sharedMaterial(), shared);
}

TEST_F(RendererState, MaterialFilesGiveSharedValues) {
    assets.Write("materials/Lava.json", R"({"shader": "Park/Lava", "floats": {"_Speed": 2, "_Bad": "x"},
        "colors": {"_Color": "#FF0000"}, "vectors": {"_Flow": [1, 0, 0, 0]}, "textures": {"_MainTex": "Rock"}})");
    engine.reset();  // the materials file must be there before the engine starts
    Start();
    testing_support::LogCapture log;
    Material* lava = Material::Shared("Lava");
    EXPECT_EQ(lava->shader, "Park/Lava");
    EXPECT_FLOAT_EQ(lava->GetFloat("_Speed"), 2.0f);
    // The text value "x" is no number, so that entry is skipped and reported by its path while the
    // rest of the file still loads.
    EXPECT_FALSE(lava->HasFloat("_Bad"));
    EXPECT_TRUE(log.Contains("floats._Bad"));
    // The file's colour has no alpha digits, and alpha comes out as 1.
    EXPECT_EQ(lava->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(lava->GetVector("_Flow"), Vector4(1, 0, 0, 0));
    EXPECT_EQ(lava->GetTexture("_MainTex"), "Rock");

    const auto scene = nlohmann::json::parse(R"({"objects": [{"id": 1, "name": "Pool", "components": [
        {"type": "MeshRenderer", "fields": {"sharedMaterial": "Lava"}},
        {"type": "SpriteRenderer", "fields": {"sprite": "Bubble", "color": [0, 1, 0, 0.5]}}]}]})");
    auto roots = engine::SceneSerializer::Load(scene, "test", 0);
    EXPECT_EQ(roots[0]->GetComponent<MeshRenderer>()->sharedMaterial(), lava);
    auto* sprite = roots[0]->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->sprite, "Bubble");
    EXPECT_EQ(sprite->color, Color(0, 1, 0, 0.5f));
    GameObject* copy = engine::Instantiate(roots[0]);
    // Copying an object keeps pointing at the shared material, so a later change to Lava reaches
    // the original and the copy alike.
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial(), lava);
}

TEST_F(RendererState, GlobalShaderValues) {
    // A value that was never set reads as a zero vector, not as an error.
    EXPECT_EQ(engine::Shader::GetGlobalVector("_PlayerPos"), Vector4());
    engine::Shader::SetGlobalVector("_PlayerPos", {1, 2, 3, 1});
    engine::Shader::SetGlobalFloat("_Wind", 0.5f);
    EXPECT_EQ(engine::Shader::GetGlobalVector("_PlayerPos"), Vector4(1, 2, 3, 1));
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_Wind"), 0.5f);
    // The setters are static, but the values last only as long as the engine does.
    engine.reset();
    Start();  // a new engine starts clean
    EXPECT_EQ(engine::Shader::GetGlobalVector("_PlayerPos"), Vector4());
}

TEST_F(RendererState, WorldBoundsFollowTheTransform) {
    auto* r = GameObject::Create("Crate")->AddComponent<MeshRenderer>();
    r->localBounds = engine::Bounds({0, 0.5f, 0}, {2, 1, 2});
    r->transform()->SetPosition({10, 0, 0});
    r->transform()->SetLocalScale({2, 2, 2});
    const engine::Bounds world = r->bounds();
    // The local centre (0, 0.5, 0) is doubled to (0, 1, 0) and then moved by 10 along x. The size
    // is doubled as well, from (2, 1, 2) to (4, 2, 4).
    EXPECT_EQ(world.center, Vector3(10, 1, 0));
    EXPECT_EQ(world.size(), Vector3(4, 2, 4));
}

TEST_F(RendererState, MeshesCheckTheirTriangles) {
    testing_support::LogCapture log;
    engine::Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}});
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2}));
    // Two indices make no whole triangle, and in the next call index 3 is past the last of three
    // vertices. Each refusal keeps the earlier triangles.
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
    EXPECT_EQ(mesh.triangles().size(), 3u);
    EXPECT_EQ(mesh.bounds().size(), Vector3(1, 2, 0));
    // With a single vertex left the old indices would point past the end, so the triangles are
    // dropped. That is the third logged error.
    mesh.SetVertices({{0, 0, 0}});
    EXPECT_TRUE(mesh.triangles().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);

    auto* skin = GameObject::Create("Body")->AddComponent<engine::SkinnedMeshRenderer>();
    engine::Mesh source;
    source.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    skin->sharedMesh = &source;
    engine::Mesh baked;
    // No frame has run before this, so the bake that follows is recorded as made in frame 2.
    Frames(2);
    skin->BakeMesh(baked);
    EXPECT_EQ(baked.vertexCount(), 3);
    EXPECT_EQ(skin->bakeCount(), 1);
    EXPECT_EQ(skin->lastBakeFrame(), 2);
}

TEST_F(RendererState, LinePointsAndBadIndices) {
    testing_support::LogCapture log;
    auto* line = GameObject::Create("Beam")->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(2, {0, 0, 5});
    // With three points the valid indices are 0 to 2. A bad write changes nothing and is logged, a
    // bad read gives the zero vector, and a negative count below is taken as 0.
    line->SetPosition(3, {0, 0, 9});
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(2), Vector3(0, 0, 5));
    EXPECT_EQ(line->GetPosition(7), Vector3(0, 0, 0));
    EXPECT_TRUE(log.Contains("point 3 is out of its 3 points"));
    line->SetPositionCount(-4);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(RendererState, TrailLaysPointsAsItMovesAndForgetsOldOnes) {
    auto* trail = GameObject::Create("Snake")->AddComponent<engine::TrailRenderer>();
    trail->time = 0.3f;
    trail->minVertexDistance = 0.5f;
    // The first update lays a point at the start position, even though the trail has not moved.
    engine->Step(0.0);
    EXPECT_EQ(trail->positionCount(), 1);
    for (int i = 1; i <= 4; ++i) {
        // Each step moves 0.25, half the minimum distance, so a new point is laid on every second
        // step: 0.5 at 0.2 s and 1.0 at 0.4 s.
        trail->transform()->SetPosition({0.25f * i, 0, 0});
        engine->Step(0.1);
    }
    // Points at 0, 0.5 and 1.0; the one at 0 was laid 0.4 s ago.
    EXPECT_EQ(trail->positionCount(), 2);
    EXPECT_EQ(trail->GetPosition(0), Vector3(0.5f, 0, 0));
    // Points keep ageing after emission is turned off. The newest was laid at 0.4 s, so four more
    // frames take it past the 0.3 s limit.
    trail->emitting = false;
    Frames(4, 0.1);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RendererState, OutlineTakesProfilesAndCountsRefreshes) {
    auto* outline = GameObject::Create("Item")->AddComponent<engine::Outline>();
    outline->SetHighlighted(true);
    EXPECT_TRUE(outline->highlighted());
    engine::OutlineProfile profile;
    profile.SetName("Focus");
    profile.strength = 0.5f;
    profile.overlay = 0.2f;
    profile.color = Color::green();
    outline->LoadProfile(&profile);
    EXPECT_EQ(outline->profile, "Focus");
    EXPECT_FLOAT_EQ(outline->strength, 0.5f);
    EXPECT_EQ(outline->color, Color::green());
    // A null profile is ignored, and the values from Focus stay in use.
    outline->LoadProfile(nullptr);
    EXPECT_EQ(outline->profile, "Focus");
    outline->Refresh();
    // Passing true also rebuilds the mesh, so both calls count as refreshes but only this one as a
    // rebuild.
    outline->Refresh(true);
    EXPECT_EQ(outline->refreshCount(), 2);
    EXPECT_EQ(outline->meshRebuildCount(), 1);
}

TEST_F(RendererState, RecordedStubsKeepWhatWasAsked) {
    GameObject* go = GameObject::Create("Props");
    auto* decal = go->AddComponent<engine::DecalProjector>();
    decal->SetFadeFactor(1.5f);
    // The factor is limited to 1, so 1.5 is not kept as given.
    EXPECT_FLOAT_EQ(decal->fadeFactor(), 1.0f);
    engine::MaterialPropertyBlock block;
    block.SetFloat("_Fade", 0.3f);
    decal->SetPropertyBlock(block);
    // Setting the fade and setting the block are recorded as one call each.
    EXPECT_EQ(decal->calls().size(), 2u);
    EXPECT_FLOAT_EQ(decal->propertyBlock().GetFloat("_Fade"), 0.3f);

    auto* text = go->AddComponent<engine::TextMesh>();
    text->SetText("36.6");
    text->SetText("40.1");
    EXPECT_EQ(text->text(), "40.1");
    // text() returns only the latest value, while the history also keeps the one it replaced.
    EXPECT_EQ(text->history().size(), 2u);

    auto* beam = go->AddComponent<engine::BeamEffect>();
    beam->PrepareEnable();
    EXPECT_TRUE(beam->isOn());
    // Calling by name through the registry has the same effect as a direct call and is recorded in
    // the same list.
    engine::TypeRegistry::Instance().Invoke(*beam, "PrepareDisable", engine::MethodArg{});
    EXPECT_FALSE(beam->isOn());
    EXPECT_EQ(beam->calls(), (std::vector<std::string>{"PrepareEnable", "PrepareDisable"}));
}

TEST_F(RendererState, UIEmitterPlaysForItsDurationInUnscaledTime) {
    engine->Step(0.0);
    auto* emitter = GameObject::Create("Claim")->AddComponent<engine::UIParticleEmitter>();
    emitter->duration = 0.5f;
    // Scaled time now stands still, so the emitter can reach its end only by counting unscaled
    // time.
    engine->clock().SetTimeScale(0.0);
    emitter->Play({3, 4, 0});
    EXPECT_TRUE(emitter->isPlaying());
    EXPECT_EQ(emitter->lastPlayPosition(), Vector3(3, 4, 0));
    // At 0.4 s it is still within its 0.5 s duration, and the one frame after the check completes
    // it.
    Frames(4, 0.1);
    EXPECT_TRUE(emitter->isPlaying());
    Frames(1, 0.1);
    EXPECT_FALSE(emitter->isPlaying());
    EXPECT_EQ(emitter->playCount(), 1);
}

}  // namespace
