#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace engine {

class Component;

// Delayed calls by method name (MonoBehaviour::Invoke and friends). Methods are found in the type
// registry. They count scaled time, never fire in the frame they were scheduled, run at the
// DelayedCalls phase, go on while the object is inactive and end with their component.
class DelayedCalls : public EngineService {
public:
    explicit DelayedCalls(Engine& engine);

    void Schedule(Component& target, const std::string& method, float delay);
    // A period of 0 or less is refused with an error: it would fire every frame for good.
    void ScheduleRepeating(Component& target, const std::string& method, float delay, float period);
    // Drops the pending calls of `method` on `target`, or all of its calls when `method` is null.
    void Cancel(const Component& target, const std::string* method);
    bool IsPending(const Component& target, const std::string* method) const;

private:
    struct Call {
        Handle<Component> target;
        const Component* key = nullptr;
        std::string method;
        double start = 0.0;     // scaled time the current wait began
        float interval = 0.0f;  // the current wait: first the delay, then the period
        float period = -1.0f;   // below 0: once
        int64_t frame = 0;      // frame it was scheduled or last fired in
        bool cancelled = false;
    };

    void Add(Component& target, const std::string& method, float delay, float period);
    void Run();
    static bool Matches(const Call& call, const Component& target, const std::string* method);

    Engine& _engine;
    std::vector<Call> _calls;
};

}  // namespace engine
