#pragma once

#include "framework/events/BaseEventListener.h"

class InteractData;

// Hears the interaction state's channel in a scene and hands the state on (the HUD's redraw).
class InteractDataEventListener : public BaseEventListener<InteractData*> {};
