#pragma once

#include "framework/core/QzMonoBehaviour.h"

// Switches an IK hold on and off (the hands around a carried item, say).
class IKConstraintControllerBase : public QzMonoBehaviour {
public:
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};
