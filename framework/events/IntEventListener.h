/*
 * Gives BaseEventListener<int> a class name of its own to register.
 */
#pragma once

#include "framework/events/BaseEventListener.h"

class IntEventListener : public BaseEventListener<int> {};
