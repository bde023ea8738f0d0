#pragma once

#include "framework/events/BaseEvent.h"

class InteractData;

// The channel raised with the shared interaction state whenever hands, focus or view change.
class InteractDataEvent : public BaseEvent<InteractData*> {};

// Raised after the update when the viewed object changes.
class InteractDataViewingItemEvent : public InteractDataEvent {};
