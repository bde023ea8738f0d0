#pragma once

#include "framework/events/BaseEvent.h"

// A channel that carries a yes/no value.
class BoolEvent : public BaseEvent<bool> {};
