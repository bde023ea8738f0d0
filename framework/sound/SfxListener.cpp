#include "framework/sound/SfxListener.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<SfxListener> registration("SfxListener", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("sfx3D", &SfxListener::sfx3D);
});
}  // namespace

void SfxListener::Awake() {
    // Stays for the listener's life; the relay drops it when this object goes.
    if (sfx3D) sfx3D->onSoundPlay.AddListener(this, &SfxListener::OnSfxPlayed);
}
