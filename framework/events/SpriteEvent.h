#pragma once

#include <string>

#include "framework/events/BaseEvent.h"

// A channel that carries a sprite, known by name as the interface names its images.
class SpriteEvent : public BaseEvent<std::string> {};
