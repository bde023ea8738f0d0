/*
 * Creates clip objects and resolves clip names in scene data to the shared clips owned by
 * AudioClipLibrary.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Engine.h"

namespace engine {

AudioClip::AudioClip(std::string name, float length) : _length(length) {
    SetName(std::move(name));
}

void FieldCodec<AudioClip*>::Read(const nlohmann::json& j, AudioClip*& v, ReadContext& c) {
    std::string name;
    // On failure `v` keeps its earlier value, whereas an empty name clears it.
    if (!codec::ReadAssetName(j, name, c, "an audio clip name")) return;
    if (name.empty()) {
        v = nullptr;
        return;
    }
    v = Engine::Current().Service<AudioClipLibrary>().Find(name);
    // Reported for each field read, while Find warns once per name.
    if (!v) c.Warn("audio clip \"" + name + "\" is not in the clip table");
}

}  // namespace engine
