#pragma once

#include <string>

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/core/Component.h"

namespace engine {

// The base of game scripts: a component with routines and delayed calls by name.
class MonoBehaviour : public Component {
public:
    // Runs the routine's first step now, up to its first wait. It stops when this object leaves the
    // active hierarchy or this component is removed. On an inactive object: error logged, empty handle.
    RoutineHandle StartCoroutine(Routine routine);
    // A routine this component started; from inside its own step it finishes that step first.
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Calls the registered method `method` after `delay` scaled seconds, never in this frame (a delay
    // of 0 or less fires next frame). Delayed calls go on over deactivation and end with the component.
    void Invoke(const std::string& method, float delay);
    // Then again every `period` scaled seconds.
    void InvokeRepeating(const std::string& method, float delay, float period);
    // Drops every pending call of that name (or all of them).
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;
    bool IsInvoking() const;
};

}  // namespace engine
