#pragma once

#include "framework/events/BaseEvent.h"

// A channel that carries a whole number.
class IntEvent : public BaseEvent<int> {};
