/*
 * Binds the listener template to bool, giving registration a concrete type.
 */
#pragma once

#include "framework/events/BaseEventListener.h"

class BoolEventListener : public BaseEventListener<bool> {};
