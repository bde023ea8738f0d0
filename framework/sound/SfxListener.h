#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/core/MonoBehaviour.h"
#include "framework/sound/Sfx3D.h"

// The base of components that answer a positional sound playing.
class SfxListener : public engine::MonoBehaviour {
public:
    engine::Handle<Sfx3D> sfx3D;

    void Awake() override;
    virtual void HandleSfxPlayed(engine::AudioClip* clip) = 0;

private:
    void OnSfxPlayed(engine::AudioClip* clip) { HandleSfxPlayed(clip); }
};
