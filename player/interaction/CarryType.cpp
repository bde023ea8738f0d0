/*
 * Registers the CarryType names with their numbers, repeated by hand from the enum, so a value
 * added or renumbered there must be changed here too.
 */
#include "player/interaction/CarryType.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::EnumRegistration<CarryType> names({{"RightHandLoose", 0},
                                                 {"TwoHand", 1},
                                                 {"RightHandTight", 2},
                                                 {"Gun", 3},
                                                 {"FireExtinguisher", 4},
                                                 {"BoxingGlove", 5}});
}  // namespace
