#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Reads object trees from scene data and writes them back; copies of objects go through the same
// form, so a copy has exactly the serialized values of its original.
//
// {"objects": [{"id": 1, "name": "Door", "tag": "Untagged", "layer": "Default", "active": true,
//               "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//               "components": [{"type": "Door", "id": 2, "enabled": true, "fields": {...}}],
//               "children": [...]},
//              {"template": "Bench", "name": "Bench 1", "position": [3, 0, 1]}]}
class SceneSerializer {
public:
    // Builds the objects into a scene (under `parent` when given) and awakens them in file order.
    // Malformed parts are reported with the file and place, and the rest loads. Returns the roots made.
    static std::vector<GameObject*> Load(const nlohmann::json& data, const std::string& file, int sceneId,
                                         Transform* parent = nullptr);
    // Builds a template: an object tree that never takes part in the frame.
    static GameObject* LoadTemplate(const nlohmann::json& data, const std::string& file,
                                    const std::string& name);
    // The tree under `root` in scene-data form; references inside the tree become local.
    static nlohmann::json Write(const GameObject& root);
};

}  // namespace engine
