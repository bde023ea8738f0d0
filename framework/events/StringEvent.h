#pragma once

#include <string>

#include "framework/events/BaseEvent.h"

// A channel that carries a text.
class StringEvent : public BaseEvent<std::string> {};
