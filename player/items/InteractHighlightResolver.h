#pragma once

#include "engine/core/Handle.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {
class Outline;
}

// Lets a guided step light an object's outline once the step is done; every call comes from scene
// events.
class InteractHighlightResolver : public engine::MonoBehaviour {
public:
    engine::Handle<engine::Outline> highlight;

    void ToggleResolving(bool needResolve) { _isResolving = needResolve; }
    // While resolving, a step marked done switches the outline on; one not done changes nothing.
    void MarkStepStatus(bool isDone);
    // Rebuilds the outline, gathering its meshes anew.
    void ResetHighlight();

    bool IsResolving() const { return _isResolving; }

private:
    friend struct InteractHighlightResolverFields;
    bool _isResolving = false;
};
