/*
 * Registers the vertical layout group under its base class, with no fields of its own.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<VerticalLayoutGroup> registration("VerticalLayoutGroup", [](auto& t) {
    t.template Base<HorizontalOrVerticalLayoutGroup>();
});
}  // namespace

}  // namespace engine
