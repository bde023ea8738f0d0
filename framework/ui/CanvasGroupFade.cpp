#include "framework/ui/CanvasGroupFade.h"

#include "engine/async/Tweens.h"

// Both lambdas hold their own copy of the handle and test it on each call; a destroyed group reads
// as 0 and is not written.
engine::Tween FadeCanvasGroup(const engine::Handle<engine::CanvasGroup>& group, float to, float duration) {
    return engine::Tweens::To([group] { return group ? group->alpha : 0.0f; },
                              [group](const float& alpha) {
                                  if (group) group->alpha = alpha;
                              },
                              to, duration)
        .SetTarget(group.get());
}
