/*
 * Resolves references found in data to live objects and writes references to objects as data, with
 * warnings that say where the value sits. The base contexts know live instances and templates; ids
 * local to a file need a subclass that overrides ResolveLocal or ReferenceTo.
 */
#include "engine/core/SerializationContext.h"

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

// Tries "ref", "instance" and "template" in that order. A key whose value has the wrong type is
// passed over, so it ends as a malformed reference. Null means no object and gives no warning.
Object* ReadContext::ResolveReference(const nlohmann::json& reference) {
    if (reference.is_null()) return nullptr;
    if (reference.is_object()) {
        if (reference.contains("ref") && reference["ref"].is_number_integer()) {
            Object* local = ResolveLocal(reference["ref"].get<long long>());
            if (!local) Warn("reference to missing object " + reference["ref"].dump());
            return local;
        }
        if (reference.contains("instance") && reference["instance"].is_number_integer()) {
            Object* live = Object::FindByInstanceId(reference["instance"].get<long long>());
            if (!live) Warn("reference to an object that no longer exists");
            return live;
        }
        if (reference.contains("template") && reference["template"].is_string()) {
            AssetStore* store = assets();
            GameObject* root = store ? store->Template(reference["template"].get<std::string>()) : nullptr;
            if (!root) Warn("template \"" + reference["template"].get<std::string>() + "\" not found");
            return root;
        }
    }
    Warn("malformed reference " + reference.dump());
    return nullptr;
}

Object* ReadContext::ResolveLocal(long long) {
    return nullptr;
}

AssetStore* ReadContext::assets() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->assets() : nullptr;
}

// Joins the segments with dots, except before an index: "objects[0]" and "position" in a.json give
// "a.json: objects[0].position", while "list" and "[2]" give "list[2]".
std::string ReadContext::Where() const {
    std::string where = file.empty() ? "<data>" : file;
    if (!_path.empty()) {
        where += ": ";
        for (size_t i = 0; i < _path.size(); ++i) {
            if (i > 0 && _path[i][0] != '[') where += '.';
            where += _path[i];
        }
    }
    return where;
}

void ReadContext::Warn(const std::string& message) {
    ++warnings;
    Debug::LogWarning(Where() + ": " + message);
}

nlohmann::json WriteContext::ReferenceTo(const Object* object) {
    if (!object) return nullptr;
    return {{"instance", object->GetInstanceID()}};
}

}  // namespace engine
