#pragma once

#include "framework/events/BaseEvent.h"

// A channel that carries a number.
class FloatEvent : public BaseEvent<float> {};
