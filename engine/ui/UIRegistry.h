#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace engine {

class Canvas;
class Graphic;

// The live canvases and graphics of an engine, in the order they were enabled, so the event system and
// the layout pass need not walk every object. Lists hold handles and are swept of removed entries.
class UIRegistry : public EngineService {
public:
    explicit UIRegistry(Engine& engine);
    static UIRegistry& Current();

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    void Add(Graphic* graphic);
    void Remove(Graphic* graphic);

    std::vector<Canvas*> canvases();
    std::vector<Graphic*> graphics();

private:
    std::vector<Handle<Canvas>> _canvases;
    std::vector<Handle<Graphic>> _graphics;
};

}  // namespace engine
