/*
 * Registers the audio configuration asset's track map and its two base volumes by name, on top of
 * ScriptableObject.
 */
#include "framework/sound/SoundConfig.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<SoundConfig> registration("SoundConfig", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
    t.Field("musicMap", &SoundConfig::musicMap)
        .Field("volumeBgm", &SoundConfig::volumeBgm)
        .Field("volumeSfx", &SoundConfig::volumeSfx);
});
}  // namespace
