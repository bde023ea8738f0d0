#pragma once

#include "framework/services/IGameServices.h"

// The start-up with the framework's own services: the recording analytics are ready at once, so the
// remote configuration starts straight after.
class DefaultGameServices : public IGameServices {
public:
    void Init() override;
    bool inited() const { return _inited; }

private:
    bool _inited = false;
};
