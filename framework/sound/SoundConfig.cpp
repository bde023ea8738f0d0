#include "framework/sound/SoundConfig.h"

#include <iterator>

#include "engine/core/TypeRegistration.h"
#include "engine/math/Random.h"

namespace {
const engine::EnumRegistration<TypeSound> typeSoundNames({
    {"None", -1},
    {"Button", 0},
    {"OpenPopup", 1},
    {"ClosePopup", 2},
    {"PickItem", 3},
    {"ThrowItem", 4},
    {"PlayerJump", 5},
    {"CollectMoney", 6},
    {"Assemble", 7},
    {"Disassemble", 8},
    {"DoneQuest", 9},
    {"Notification", 10},
    {"DailyReward", 11},
});

const engine::TypeRegistration<SoundConfig> registration("SoundConfig", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
    t.Field("musicMap", &SoundConfig::musicMap)
        .Field("sfxMap", &SoundConfig::sfxMap)
        .Field("volumeBgm", &SoundConfig::volumeBgm)
        .Field("volumeSfx", &SoundConfig::volumeSfx);
});
}  // namespace

engine::AudioClip* SoundConfig::GetMusic(const std::string& musicName) const {
    engine::AudioClip* const* clip = musicMap.Find(musicName);
    return clip ? *clip : nullptr;
}

engine::AudioClip* SoundConfig::GetRandomMusic() const {
    if (musicMap.Empty()) return nullptr;
    auto it = musicMap.begin();
    std::advance(it, engine::Random::Range(0, musicMap.Count()));
    return it->second;
}

engine::AudioClip* SoundConfig::GetAudio(TypeSound typeSound) const {
    engine::AudioClip* const* clip = sfxMap.Find(typeSound);
    return clip ? *clip : nullptr;
}
