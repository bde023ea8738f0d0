/*
 * Gives the engine the name and number of each InteractType value.
 */
#include "player/interaction/InteractType.h"

#include "engine/core/TypeRegistration.h"

namespace {
// The numbers repeat those of the enum by hand, so a new value has to be added in both places with
// the same number. None sits at 100, apart from the run of 0 to 12.
const engine::EnumRegistration<InteractType> names({{"Default", 0},
                                                    {"Pick", 1},
                                                    {"Give", 2},
                                                    {"AdsFill", 3},
                                                    {"Car", 4},
                                                    {"Skateboard", 5},
                                                    {"BuyAds", 6},
                                                    {"BuyMoney", 7},
                                                    {"Push", 8},
                                                    {"ExitMiniGame", 9},
                                                    {"Sit", 10},
                                                    {"Remove", 11},
                                                    {"NetworkError", 12},
                                                    {"None", 100}});
}  // namespace
