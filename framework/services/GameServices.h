#pragma once

#include <memory>

#include "framework/services/IGameServices.h"

// Starts the outside services once, on the application root's first frame.
class GameServices {
public:
    static void Init();

    // The start-up of this run: a DefaultGameServices until another is installed.
    static IGameServices& Service();
    static void Install(std::unique_ptr<IGameServices> service);
};
