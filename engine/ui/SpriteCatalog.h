#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/math/Vector2.h"

namespace engine {

// Pixel sizes of the sprites and textures that images name, for native sizing. Read on first use from
// assets/ui/sprites.json ({"sprites": {"Name": [width, height]}}), added to by code.
class SpriteCatalog : public EngineService {
public:
    explicit SpriteCatalog(Engine& engine);
    static SpriteCatalog& Current();

    std::optional<Vector2> Size(const std::string& name) const;
    void Register(const std::string& name, Vector2 size);

private:
    std::unordered_map<std::string, Vector2> _sizes;
};

}  // namespace engine
