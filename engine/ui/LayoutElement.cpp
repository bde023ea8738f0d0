/*
 * Registers LayoutElement and RectOffset with their fields by name, through static objects
 * constructed at start-up.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/TypeRegistration.h"
#include "engine/ui/RectOffset.h"

namespace engine {

namespace {
const TypeRegistration<LayoutElement> registration("LayoutElement", [](auto& t) {
    t.template Base<MonoBehaviour>();
    // The registered names leave out the Value suffix, which the members carry because the plain
    // names belong to the ILayoutElement getters: "minWidth" sets minWidthValue. A field left at
    // -1 counts as not set.
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidthValue)
        .Field("minHeight", &LayoutElement::minHeightValue)
        .Field("preferredWidth", &LayoutElement::preferredWidthValue)
        .Field("preferredHeight", &LayoutElement::preferredHeightValue)
        .Field("flexibleWidth", &LayoutElement::flexibleWidthValue)
        .Field("flexibleHeight", &LayoutElement::flexibleHeightValue)
        .Field("layoutPriority", &LayoutElement::priority);
});
const TypeRegistration<RectOffset> offsetRegistration("RectOffset", [](auto& t) {
    t.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
});
}  // namespace

}  // namespace engine
