/*
 * Registers the effect names with their numbers. The pairs are written out by hand, so a change to
 * the enumeration's members or values must be repeated here.
 */
#include "framework/hit/EffectType.h"

#include "engine/core/TypeRegistration.h"

namespace {
// The numbers run 0 to 14, 100 to 102, 200 to 208 and then 999, so an entry's place in the list is
// not its number: Panic stands sixteenth but is 100.
const engine::EnumRegistration<EffectType> names({{"None", 0},        {"Freeze", 1},
                                                  {"Burn", 2},        {"Fall", 3},
                                                  {"Dissolve", 4},    {"AirLift", 5},
                                                  {"Poison", 6},      {"Electrocute", 7},
                                                  {"Scold", 8},       {"Cry", 9},
                                                  {"BeeSting", 10},   {"Hit", 11},
                                                  {"Levitating", 12}, {"ContinuousImpact", 13},
                                                  {"Pee", 14},        {"Panic", 100},
                                                  {"PushAway", 101},  {"WaterFly", 102},
                                                  {"Sedated", 200},   {"Snap", 201},
                                                  {"Slip", 202},      {"BackpackFly", 203},
                                                  {"Happy", 204},     {"Spicy", 205},
                                                  {"Sneeze", 206},    {"Balloon", 207},
                                                  {"Attracted", 208}, {"SimpleImpact", 999}});
}  // namespace
