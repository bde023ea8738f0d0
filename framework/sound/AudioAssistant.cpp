/*
 * Draws a music track from the audio configuration and records its name in currentTrack and the
 * log.
 */
#include "framework/sound/AudioAssistant.h"

#include <iterator>

#include "engine/core/Debug.h"
#include "engine/core/ObjectLookup.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Random.h"
#include "framework/config/ConfigManager.h"

namespace {
const engine::TypeRegistration<AudioAssistant> registration("AudioAssistant", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
});
}  // namespace

AudioAssistant* AudioAssistant::Instance() {
    // Searched for on each call, so no pointer is kept across a scene change.
    return engine::FindObjectOfType<AudioAssistant>();
}

void AudioAssistant::PlayRandomMusic() {
    ConfigManager* cfg = ConfigManager::Instance();
    const SoundConfig* sound = cfg ? cfg->audioCfg : nullptr;
    if (!sound || sound->musicMap.Empty()) {
        engine::Debug::Log("music: no tracks to play");
        return;
    }
    auto it = sound->musicMap.begin();
    // The draw is an offset stepped from begin(). An empty map has already returned above, so
    // there is at least one track to land on.
    std::advance(it, engine::Random::Range(0, sound->musicMap.Count()));
    currentTrack = it->first;
    engine::Debug::Log("music: " + currentTrack);
}
