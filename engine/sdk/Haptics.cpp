/*
 * Records vibrations, in call order, in a list held by the current engine's Haptics service. A
 * call made while the switch is off is dropped, not queued; switching off keeps what was already
 * recorded.
 */
#include "engine/sdk/Haptics.h"

namespace engine {

void Haptics::SetHapticsActive(bool active) {
    Current()._active = active;
}

bool Haptics::hapticsActive() {
    return Current()._active;
}

void Haptics::PlayPreset(HapticPreset preset) {
    Haptics& h = Current();
    if (!h._active) return;
    // The constant flag stays false, which marks the zero amplitude, frequency and duration as
    // unused.
    Played played;
    played.preset = preset;
    h._played.push_back(played);
}

void Haptics::PlayConstant(float amplitude, float frequency, float duration) {
    Haptics& h = Current();
    if (!h._active) return;
    Played played;
    played.constant = true;
    played.amplitude = amplitude;
    played.frequency = frequency;
    played.duration = duration;
    h._played.push_back(played);
}

const std::vector<Haptics::Played>& Haptics::played() {
    return Current()._played;
}

}  // namespace engine
