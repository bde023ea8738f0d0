#pragma once

// The start-up of the outside services (analytics first, the rest once it is ready); the services
// subsystem implements it.
class IGameServices {
public:
    virtual ~IGameServices() = default;
    virtual void Init() = 0;
};
