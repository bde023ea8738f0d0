#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Engine.h"

namespace engine {

AudioClip::AudioClip(std::string name, float length) : _length(length) {
    SetName(std::move(name));
}

void FieldCodec<AudioClip*>::Read(const nlohmann::json& j, AudioClip*& v, ReadContext& c) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    std::string name;
    if (j.is_string())
        name = j.get<std::string>();
    else if (j.is_object() && j.contains("asset") && j["asset"].is_string())
        name = j["asset"].get<std::string>();
    else {
        c.Warn("expected an audio clip name");
        return;
    }
    v = Engine::Current().Service<AudioClipLibrary>().Find(name);
    if (!v) c.Warn("audio clip \"" + name + "\" is not in the clip table");
}

}  // namespace engine
