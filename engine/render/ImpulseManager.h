#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/render/ImpulseEvent.h"

namespace engine {

// Running camera impulses and the record of every one emitted. A listener's offset is a fixed
// function of the impulses' ages and distances, so shakes repeat exactly run to run.
class ImpulseManager : public EngineService {
public:
    // Frequency of the shake's back and forth.
    static constexpr float kFrequency = 12.0f;

    explicit ImpulseManager(Engine& engine) : _engine(engine) {}

    // Starts an impulse at the current game time (its time field is set here).
    void Emit(ImpulseEvent impulse);
    // Sum of the running impulses felt at `listener` now: each swings along its velocity, its size
    // falling as (1 - age / duration)^2 to exactly zero at the end.
    Vector3 OffsetAt(const Vector3& listener) const;

    const std::vector<ImpulseEvent>& history() const { return _history; }
    int activeCount() const;
    void ClearHistory() { _history.clear(); }

private:
    Engine& _engine;
    std::vector<ImpulseEvent> _active;
    std::vector<ImpulseEvent> _history;
};

}  // namespace engine
