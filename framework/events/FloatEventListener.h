/*
 * Gives BaseEventListener<float> a class name of its own to register.
 */
#pragma once

#include "framework/events/BaseEventListener.h"

class FloatEventListener : public BaseEventListener<float> {};
