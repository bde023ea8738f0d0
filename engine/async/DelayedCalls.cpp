/*
 * Keeps a list of methods to call later by name and fires the due ones from a phase hook.
 * Scheduling checks that the method exists and appends an entry; Run walks the list and invokes
 * through the type registry. Cancelling only marks an entry and Run erases the marked ones at its
 * end, so indices stay valid while invoked methods schedule or cancel calls.
 */
#include "engine/async/DelayedCalls.h"

#include <algorithm>
#include <exception>

#include "engine/async/TaskState.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
std::string NameOf(const Component& component) {
    const TypeInfo* type = TypeRegistry::Instance().TypeOf(component);
    const std::string object = component.gameObject() ? component.gameObject()->name() : component.name();
    return "'" + object + "'" + (type ? " (" + type->name + ")" : std::string());
}

void WarnNoMethod(const Component& target, const std::string& method) {
    Debug::LogWarning("Invoke: " + NameOf(target) + " has no registered method '" + method + "'");
}
}  // namespace

DelayedCalls::DelayedCalls(Engine& engine) : _engine(engine) {
    engine.AddPhaseHook(FramePhase::DelayedCalls, [this] { Run(); });
    // The null method matches every call of the removed component.
    engine.AddComponentRemovalListener([this](Component& component) { Cancel(component, nullptr); });
}

void DelayedCalls::Schedule(Component& target, const std::string& method, float delay) {
    Add(target, method, delay, -1.0f);
}

void DelayedCalls::ScheduleRepeating(Component& target, const std::string& method, float delay,
                                     float period) {
    // The negated test also refuses NaN, which a plain "period <= 0" would let through.
    if (!(period > 0.0f)) {
        Debug::LogError("InvokeRepeating of " + method + " on " + NameOf(target) +
                        ": the period must be above 0, nothing scheduled");
        return;
    }
    Add(target, method, delay, period);
}

void DelayedCalls::Add(Component& target, const std::string& method, float delay, float period) {
    if (!TypeRegistry::Instance().HasMethod(target, method)) {
        WarnNoMethod(target, method);
        return;
    }
    Call call;
    call.target = Handle<Component>(&target);
    call.key = &target;
    call.method = method;
    call.start = _engine.clock().time();
    // A negative delay counts as 0, which still means a later frame because Run also compares
    // frame numbers.
    call.interval = std::max(delay, 0.0f);
    call.period = period;
    call.frame = _engine.clock().frameCount();
    _calls.push_back(std::move(call));
}

bool DelayedCalls::Matches(const Call& call, const Component& target, const std::string* method) {
    return !call.cancelled && call.key == &target && (!method || call.method == *method);
}

void DelayedCalls::Cancel(const Component& target, const std::string* method) {
    for (Call& call : _calls)
        if (Matches(call, target, method)) call.cancelled = true;
}

bool DelayedCalls::IsPending(const Component& target, const std::string* method) const {
    // An entry whose component is gone may still be in the list until Run drops it, so the handle
    // is checked as well.
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const Call& call) { return Matches(call, target, method) && call.target.get(); });
}

void DelayedCalls::Run() {
    const double now = _engine.clock().time();
    const int64_t frame = _engine.clock().frameCount();
    // Calls scheduled by the calls themselves wait for a later frame.
    const size_t count = _calls.size();
    for (size_t i = 0; i < count; ++i) {
        Call& call = _calls[i];
        if (call.cancelled) continue;
        Component* target = call.target.get();
        if (!target) {
            call.cancelled = true;
            continue;
        }
        // The subtraction is done in double and only the small difference is narrowed, so long
        // play times cost no precision.
        if (frame <= call.frame || static_cast<float>(now - call.start) < call.interval) continue;
        const std::string method = call.method;  // the vector may grow during the call
        if (call.period < 0.0f) {
            // Marked before the call, so the method sees itself as no longer pending and a throw
            // cannot make it fire again.
            call.cancelled = true;
        } else {
            // Advancing by the interval and not to `now` avoids drift: scheduled at 10 with delay
            // 2 and period 0.5, it is due at 12 and then 12.5, even if the first call came at
            // 12.1. After a long frame it catches up by one call per frame.
            call.start += call.interval;
            call.interval = call.period;
            call.frame = frame;
        }
        try {
            if (!TypeRegistry::Instance().Invoke(*target, method, {})) {
                WarnNoMethod(*target, method);
                // Indexed afresh because the invoked method may have grown the vector, which would
                // leave `call` dangling.
                _calls[i].cancelled = true;
            }
        } catch (...) {
            // The method may have destroyed its own component before throwing, so the handle is
            // resolved again.
            const Component* alive = _calls[i].target.get();
            Debug::LogError("delayed call " + method + (alive ? " on " + NameOf(*alive) : std::string()) +
                            " failed: " + detail::DescribeException(std::current_exception()));
        }
    }
    _calls.erase(std::remove_if(_calls.begin(), _calls.end(), [](const Call& c) { return c.cancelled; }),
                 _calls.end());
}

}  // namespace engine
