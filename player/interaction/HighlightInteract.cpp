/*
 * Registers the HighlightInteract names with the same numbers as the enum.
 */
#include "player/interaction/HighlightInteract.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::EnumRegistration<HighlightInteract> names({{"None", 0}, {"Default", 1}, {"Warning", 2}});
}  // namespace
