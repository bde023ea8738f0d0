/*
 * Lays out a subtree in two recursive passes per axis, Fit and then Place. Fit visits children
 * before their parent, because a fitted size may depend on what is inside; Place visits the parent
 * first, because a group needs its own final size before it divides it.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

void Fit(GameObject& object, int axis) {
    // An inactive object ends the descent, so nothing below it is touched.
    if (!object.activeInHierarchy()) return;
    const Transform* t = object.transform();
    for (int i = 0; i < t->childCount(); ++i)
        Fit(*t->GetChild(i)->gameObject(), axis);
    for (ContentSizeFitter* fitter : object.GetComponents<ContentSizeFitter>())
        if (fitter->enabled()) fitter->SetLayout(axis);
}

void Place(GameObject& object, int axis) {
    if (!object.activeInHierarchy()) return;
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>())
        if (group->enabled()) group->SetLayout(axis);
    const Transform* t = object.transform();
    for (int i = 0; i < t->childCount(); ++i)
        Place(*t->GetChild(i)->gameObject(), axis);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    GameObject& object = *root.gameObject();
    for (int axis = 0; axis < 2; ++axis) {
        Fit(object, axis);
        Place(object, axis);
    }
}

}  // namespace engine
