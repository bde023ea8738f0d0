/*
 * Turns scene events into outline changes. ToggleResolving sets a flag, MarkStepStatus acts only
 * while that flag is set, and ResetHighlight works whatever the flag says.
 */
#include "player/items/InteractHighlightResolver.h"

#include "engine/core/TypeRegistration.h"
#include "engine/render/Outline.h"

// A named struct instead of a lambda, because the header befriends it and so lets it register the
// private _isResolving.
struct InteractHighlightResolverFields {
    static void Describe(engine::TypeRegistration<InteractHighlightResolver>& t) {
        t.Base<engine::MonoBehaviour>();
        t.Field("highlight", &InteractHighlightResolver::highlight)
            .Field("_isResolving", &InteractHighlightResolver::_isResolving)
            .Method("ToggleResolving", &InteractHighlightResolver::ToggleResolving)
            .Method("MarkStepStatus", &InteractHighlightResolver::MarkStepStatus)
            .Method("ResetHighlight", &InteractHighlightResolver::ResetHighlight);
    }
};

namespace {
const engine::TypeRegistration<InteractHighlightResolver> registration(
    "InteractHighlightResolver", InteractHighlightResolverFields::Describe);
}  // namespace

void InteractHighlightResolver::MarkStepStatus(bool isDone) {
    // A dropped call is not remembered: a step marked done while the flag is off stays unlit after
    // resolving starts, until it is marked again.
    if (!_isResolving || !isDone || !highlight) return;
    highlight->SetHighlighted(true);
}

void InteractHighlightResolver::ResetHighlight() {
    if (highlight) highlight->Refresh(true);
}
