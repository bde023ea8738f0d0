/*
 * Times one frame of two engine services in isolation: the virtual camera tick over a scene of
 * competing cameras, and the audio tick over many playing sources. Each benchmark builds its scene
 * outside the timed loop. An iteration then changes a little state, advances the clock by 1/60 s
 * with BeginFrame and calls the service's Tick directly, so a whole Engine::Step is never part of
 * the measurement.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/ImpulseListener.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/VirtualCameraSystem.h"

namespace {

// One brain over 20 virtual cameras, one of them following a moving target, with a switch
// (and so a blend) every 30 frames.
void CameraBrainWithTwentyVirtualCameras(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject* output = engine::GameObject::Create("Main Camera");
    output->AddComponent<engine::Camera>();
    auto* brain = output->AddComponent<engine::CameraBrain>();
    // Half a second is 30 frames of 1/60 s, exactly the gap between two switches in the loop
    // below.
    brain->defaultBlend = {engine::CameraBlendStyle::EaseInOut, 0.5f};
    engine::GameObject* target = engine::GameObject::Create("Target");
    std::vector<engine::VirtualCamera*> cameras;
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* go = engine::GameObject::Create("VCam " + std::to_string(i));
        go->transform()->SetPosition({static_cast<float>(i), 2.0f, -5.0f});
        go->AddComponent<engine::ImpulseListener>();
        auto* v = go->AddComponent<engine::VirtualCamera>();
        v->priority = i;
        v->lookAt = target->transform();
        cameras.push_back(v);
    }
    cameras[0]->follow = target->transform();
    engine::VirtualCameraSystem& system = engine.Service<engine::VirtualCameraSystem>();
    int frame = 0;
    for (auto _ : state) {
        // The target slides from x = 0 to 9.9 over 100 frames, then jumps back to 0.
        target->transform()->SetPosition({static_cast<float>(frame % 100) * 0.1f, 0.0f, 0.0f});
        // The boosted camera ends up with the highest priority each time: frame 0 lifts camera 0
        // to 100, frame 30 lifts camera 1 to 101, frame 570 lifts camera 19 to 119, and frame 600
        // returns to camera 0 with 200.
        if (frame % 30 == 0) cameras[static_cast<size_t>(frame / 30 % 20)]->priority += 100;
        engine.clock().BeginFrame(1.0 / 60.0);
        system.Tick();
        ++frame;
    }
    benchmark::DoNotOptimize(brain->outputState());
}
BENCHMARK(CameraBrainWithTwentyVirtualCameras);

// 500 sources playing at once, each frame's audio advance.
void FiveHundredAudioSourcesAdvanced(benchmark::State& state) {
    engine::Engine engine;
    engine::AudioClip* clip = engine.Service<engine::AudioClipLibrary>().Add("Loop", 3.0f);
    engine::AudioClip* shot = engine.Service<engine::AudioClipLibrary>().Add("Shot", 0.2f);
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < 500; ++i) {
        auto* s =
            engine::GameObject::Create("Source " + std::to_string(i))->AddComponent<engine::AudioSource>();
        s->SetClip(clip);
        s->loop = true;
        // Ten pitches from 0.5 to 1.4, with fifty sources on each, keep the sources from all
        // running in step.
        s->SetPitch(0.5f + static_cast<float>(i % 10) * 0.1f);
        s->Play();
        sources.push_back(s);
    }
    engine::AudioSystem& audio = engine.Service<engine::AudioSystem>();
    // Also picks the sources for the one-shots: frame 0 uses sources 0 to 4, frame 99 uses 495 to
    // 499, and frame 100 starts over, so a source gets one shot in 100 frames.
    int frame = 0;
    for (auto _ : state) {
        // A few one-shots per frame, as a busy park has.
        for (int k = 0; k < 5; ++k)
            sources[static_cast<size_t>((frame * 5 + k) % 500)]->PlayOneShot(shot);
        engine.clock().BeginFrame(1.0 / 60.0);
        audio.Tick();
        ++frame;
    }
    benchmark::DoNotOptimize(sources[0]->time());
}
BENCHMARK(FiveHundredAudioSourcesAdvanced);

}  // namespace
