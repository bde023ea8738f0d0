#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"

namespace engine {

class Material;

// The shared materials of the run, by name (see Material::Shared for the file format).
class MaterialLibrary : public EngineService {
public:
    static constexpr const char* kFolder = "materials";

    explicit MaterialLibrary(Engine& engine);
    ~MaterialLibrary() override;

    Material* Shared(const std::string& name);

private:
    void Read(Material& material, const std::string& path);

    Engine& _engine;
    std::unordered_map<std::string, std::unique_ptr<Material>> _materials;
};

}  // namespace engine
