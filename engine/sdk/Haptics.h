#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace engine {

enum class HapticPreset { LightImpact = 0, MediumImpact = 1, RigidImpact = 2 };

// Stands in for the phone's haptics library: a global switch, the impact presets and a constant
// vibration. Headless nothing shakes; every vibration that would have played is recorded instead, and
// nothing plays (or is recorded) while the switch is off.
class Haptics : public EngineService {
public:
    struct Played {
        bool constant = false;
        HapticPreset preset = HapticPreset::LightImpact;
        float amplitude = 0.0f;
        float frequency = 0.0f;
        float duration = 0.0f;
    };

    explicit Haptics(Engine&) {}

    static void SetHapticsActive(bool active);
    static bool hapticsActive();
    static void PlayPreset(HapticPreset preset);
    static void PlayConstant(float amplitude, float frequency, float duration);
    static const std::vector<Played>& played();

private:
    static Haptics& Current() { return Engine::Current().Service<Haptics>(); }

    bool _active = true;
    std::vector<Played> _played;
};

}  // namespace engine
