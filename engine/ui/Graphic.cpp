/*
 * Lists the element in the current UIRegistry while it is enabled, and looks up its rectangle,
 * canvas and group alpha afresh on each call, so a changed hierarchy shows at the next question.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

void Graphic::Awake() {
    // An object that already has a rectangle keeps it, with whatever placement it holds.
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Graphic::OnEnable() {
    UIRegistry::Current().Add(this);
}

void Graphic::OnDisable() {
    UIRegistry::Current().Remove(this);
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>(true);
}

float Graphic::effectiveAlpha() const {
    return color.a * CanvasGroup::EffectiveAlpha(*gameObject());
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    // Without a rectangle the element cannot be hit.
    return rt && rt->ContainsScreenPoint(screenPoint);
}

namespace {
const TypeRegistration<Graphic> registration("Graphic", [](auto& t) {
    t.template Base<MonoBehaviour>();
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
});
}  // namespace

}  // namespace engine
