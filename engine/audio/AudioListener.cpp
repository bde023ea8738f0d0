/*
 * Keeps AudioSystem's list of listeners in step with which components are enabled: OnEnable adds
 * this one and OnDisable removes it. Current reads the answer back from that list.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<AudioListener> registration("AudioListener",
                                                   [](auto& t) { t.template Base<Component>(); });
}  // namespace

Vector3 AudioListener::position() const {
    return transform() ? transform()->position() : Vector3::zero();
}

AudioListener* AudioListener::Current() {
    // TryCurrent lets callers ask with no engine running and get null.
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->Service<AudioSystem>().listener() : nullptr;
}

void AudioListener::OnEnable() {
    Engine::Current().Service<AudioSystem>().AddListener(this);
}

void AudioListener::OnDisable() {
    Engine::Current().Service<AudioSystem>().RemoveListener(this);
}

}  // namespace engine
