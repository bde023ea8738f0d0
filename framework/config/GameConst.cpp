/*
 * Reads the key from the environment on each call, turning getenv's null into an empty string.
 */
#include "framework/config/GameConst.h"

#include <cstdlib>

std::string GameConst::AppflyerAppKey() {
    const char* key = std::getenv(AppflyerAppKeyVariable);
    return key ? key : "";
}
