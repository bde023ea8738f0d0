/*
 * Shares its string base with StringEventListener but stays a separate type.
 */
#pragma once

#include <string>

#include "framework/events/BaseEventListener.h"

class SpriteEventListener : public BaseEventListener<std::string> {};
