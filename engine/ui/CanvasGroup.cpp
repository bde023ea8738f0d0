/*
 * Works out how canvas groups affect one object by walking from it up to the top of the hierarchy.
 * The three queries share ForEachGroup and differ only in their visitor: the two yes/no queries
 * stop at the first refusal, while alpha multiplies through to the end of the walk. With no
 * enabled group the answers are true, true and 1.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
// Visits the enabled groups that act on the object, nearest first; the visitor returns false to stop.
template <class F>
void ForEachGroup(const GameObject& object, F visit) {
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject()->components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->enabled()) continue;
            if (!visit(*group)) return;
            // Only noted here, so the other groups on this same object are still visited before
            // the walk ends.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    // The assignment is also the return value: a false records the answer and stops the walk.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

namespace {
const TypeRegistration<CanvasGroup> registration("CanvasGroup", [](auto& t) {
    t.template Base<MonoBehaviour>();
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
});
}  // namespace

}  // namespace engine
