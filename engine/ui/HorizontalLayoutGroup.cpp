/*
 * Registers the horizontal group on top of its shared base, with no fields of its own.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<HorizontalLayoutGroup> registration("HorizontalLayoutGroup", [](auto& t) {
    t.template Base<HorizontalOrVerticalLayoutGroup>();
});
}  // namespace

}  // namespace engine
