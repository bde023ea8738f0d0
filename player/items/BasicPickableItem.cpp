/*
 * Extends the base item's highlighting by passing the focus state on to a relay once the base has
 * handled it.
 */
#include "player/items/BasicPickableItem.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<BasicPickableItem> registration("BasicPickableItem", [](auto& t) {
    t.template Base<BasePickableItem>();
});
}  // namespace

void BasicPickableItem::Highlight(bool highlighted, engine::Outline*& outlineEffect) {
    BasePickableItem::Highlight(highlighted, outlineEffect);
    onHighlighted.Dispatch(highlighted);
}
