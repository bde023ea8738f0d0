#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "framework/sound/SfxListener.h"

// Repeats a distant positional sound flat on a source of its own, so that it is still heard.
class SfxFallbackListener : public SfxListener {
public:
    float fallbackDistance = 10.0f;
    engine::Handle<engine::AudioSource> audioSource;
    float volumeScale = 1.0f;

    void HandleSfxPlayed(engine::AudioClip* clip) override;
    void UpdateSoundSetting();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::Camera> _camera;
};
