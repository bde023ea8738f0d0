/*
 * Shares its string base with SpriteEventListener but stays a separate type.
 */
#pragma once

#include <string>

#include "framework/events/BaseEventListener.h"

class StringEventListener : public BaseEventListener<std::string> {};
