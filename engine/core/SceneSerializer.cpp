/*
 * Turns scene data into object trees and trees back into scene data. Reading takes two passes:
 * Builder::Entries creates objects and components and records their ids, then Builder::Finish
 * resolves parents and field values, so a reference may point to something later in the file. Load
 * and LoadTemplate suspend the engine's lifecycle around both passes and resume it when the tree
 * is complete. Writing has two passes as well: Collect numbers the tree, then WriteEntry emits it
 * with those numbers as local references.
 */
#include "engine/core/SceneSerializer.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SerializationContext.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// Resolves {"ref": id} against the objects and components built from the same file. The map is
// filled while entries are created, so lookups are complete only after the last entry.
class LocalReadContext : public ReadContext {
public:
    std::unordered_map<long long, Object*> ids;

protected:
    Object* ResolveLocal(long long id) override {
        auto it = ids.find(id);
        return it == ids.end() ? nullptr : it->second;
    }
};

// Decides per reference whether it stays inside the written tree. A target numbered by Collect
// becomes {"ref": id}, which a copy resolves to its own counterpart; other targets fall to the
// base class, which writes the live instance id or null.
class LocalWriteContext : public WriteContext {
public:
    std::unordered_map<const Object*, long long> ids;

    nlohmann::json ReferenceTo(const Object* object) override {
        auto it = ids.find(object);
        if (it != ids.end()) return {{"ref", it->second}};
        return WriteContext::ReferenceTo(object);
    }
};

// Field values waiting for Finish. The pointer leads into the caller's JSON document, which must
// therefore stay alive and unchanged until Finish has run.
struct PendingComponent {
    Component* component;
    const nlohmann::json* fields;
    std::string path;
};

// A "parent" reference waiting for Finish, because the named object may come later in the file. It
// points into the JSON document under the same condition as PendingComponent.
struct PendingParent {
    GameObject* object;
    const nlohmann::json* parentRef;
    std::string path;
};

// Holds the state of one load: the id map, the postponed work and the objects made. Call Entries
// first and Finish once after it, while the JSON is still alive.
class Builder {
public:
    Builder(Engine& engine, int sceneId, const std::string& file) : _engine(engine), _sceneId(sceneId) {
        _context.file = file;
    }

    void Entries(const nlohmann::json& entries, Transform* parent, const std::string& path) {
        if (!entries.is_array()) {
            _context.PushPath(path);
            _context.Warn("expected a list of objects");
            _context.PopPath();
            return;
        }
        for (size_t i = 0; i < entries.size(); ++i)
            Entry(entries[i], parent, path + "[" + std::to_string(i) + "]");
    }

    // Sets the parents first, so the tree has the shape given by the file before field values are
    // read. A parent reference that does not resolve to an object leaves the entry where it was
    // created.
    void Finish() {
        for (const PendingParent& p : _parents) {
            PathScope scope(_context, p.path + ".parent");
            GameObject* parent = codec::AsReferenced<GameObject>(_context.ResolveReference(*p.parentRef));
            if (parent) p.object->transform()->SetParent(parent->transform(), false);
        }
        const TypeRegistry& registry = TypeRegistry::Instance();
        for (const PendingComponent& p : _components) {
            PathScope scope(_context, p.path + ".fields");
            registry.ReadComponentFields(*p.component, *p.fields, _context);
        }
    }

    std::vector<GameObject*> roots;
    // Parents come before their children, because Entry adds an object before it descends. For a
    // template instance only the root of the copy is added.
    std::vector<GameObject*> inOrder;

private:
    // Creates one object with its components and children. Returns null when the entry is not an
    // object or its template cannot be used; its components and children are then skipped too,
    // while the entries beside it still load.
    GameObject* Entry(const nlohmann::json& entry, Transform* parent, const std::string& path) {
        PathScope scope(_context, path);
        if (!entry.is_object()) {
            _context.Warn("expected an object");
            return nullptr;
        }
        GameObject* object = nullptr;
        if (entry.contains("template")) {
            object = TemplateInstance(entry, parent);
            if (!object) return nullptr;
        } else {
            object =
                _engine.Adopt(std::make_unique<GameObject>(Text(entry, "name", "New Game Object")), _sceneId);
            if (parent) object->transform()->SetParent(parent, false);
            inOrder.push_back(object);
        }
        if (!parent) roots.push_back(object);
        // The id also works for a template instance, where it names the root of the copy.
        if (entry.contains("id")) Remember(entry["id"], object);
        Properties(entry, *object);

        if (entry.contains("components")) {
            const nlohmann::json& components = entry["components"];
            if (!components.is_array())
                _context.Warn("components must be a list");
            else
                for (size_t i = 0; i < components.size(); ++i)
                    AddComponent(components[i], *object, path + ".components[" + std::to_string(i) + "]");
        }
        // Only an entry without an enclosing parent can name one; for nested entries the nesting
        // decides and the key is ignored.
        if (entry.contains("parent") && !parent) _parents.push_back({object, &entry["parent"], path});
        // The path restarts at "children" because the scope above already holds this entry's own
        // segment; nested scopes add up to, say, objects[0].children[1].
        if (entry.contains("children")) Entries(entry["children"], object->transform(), "children");
        return object;
    }

    GameObject* TemplateInstance(const nlohmann::json& entry, Transform* parent) {
        if (!entry["template"].is_string()) {
            _context.Warn("template must be a name");
            return nullptr;
        }
        const std::string name = entry["template"].get<std::string>();
        GameObject* original = _engine.assets().Template(name);
        if (!original) {
            _context.Warn("template \"" + name + "\" not found");
            return nullptr;
        }
        GameObject* copy = Instantiate(original, parent, false);
        // Gives the copy the template's own name; Properties runs afterwards and can replace it
        // with the name in the entry.
        copy->SetName(original->name());
        inOrder.push_back(copy);
        return copy;
    }

    // Changes only what the entry mentions, so a template instance keeps the template's values for
    // the other keys. A tag, layer or active value of the wrong kind is warned about and leaves
    // the current one.
    void Properties(const nlohmann::json& entry, GameObject& object) {
        if (entry.contains("name") && entry["name"].is_string())
            object.SetName(entry["name"].get<std::string>());
        if (entry.contains("tag")) {
            if (entry["tag"].is_string())
                object.SetTag(entry["tag"].get<std::string>());
            else
                _context.Warn("tag must be text");
        }
        if (entry.contains("layer")) {
            const nlohmann::json& layer = entry["layer"];
            // A whole number is taken as the layer index as it stands; a name must be known to
            // LayerMask, which gives a negative index otherwise.
            if (layer.is_number_integer())
                object.SetLayer(layer.get<int>());
            else if (layer.is_string() && LayerMask::NameToLayer(layer.get<std::string>()) >= 0)
                object.SetLayer(LayerMask::NameToLayer(layer.get<std::string>()));
            else
                _context.Warn("unknown layer " + layer.dump());
        }
        if (entry.contains("active")) {
            if (entry["active"].is_boolean())
                object.SetActive(entry["active"].get<bool>());
            else
                _context.Warn("active must be true or false");
        }
        Transform* t = object.transform();
        if (entry.contains("position")) {
            // Starts from the current value, so any part the codec leaves untouched keeps it. The
            // same holds for rotation and scale.
            Vector3 p = t->localPosition();
            PathScope scope(_context, "position");
            FieldCodec<Vector3>::Read(entry["position"], p, _context);
            t->SetLocalPosition(p);
        }
        if (entry.contains("rotation")) {
            Quaternion q = t->localRotation();
            PathScope scope(_context, "rotation");
            FieldCodec<Quaternion>::Read(entry["rotation"], q, _context);
            t->SetLocalRotation(q);
        }
        if (entry.contains("scale")) {
            Vector3 s = t->localScale();
            PathScope scope(_context, "scale");
            FieldCodec<Vector3>::Read(entry["scale"], s, _context);
            t->SetLocalScale(s);
        }
    }

    // Creates the component at once but postpones its fields, which may refer to objects not built
    // yet. An entry without a usable type is skipped with a warning, and the object stays.
    void AddComponent(const nlohmann::json& entry, GameObject& object, const std::string& path) {
        PathScope scope(_context, "components");
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            _context.Warn("a component needs a \"type\"");
            return;
        }
        const std::string type = entry["type"].get<std::string>();
        std::unique_ptr<Component> component = TypeRegistry::Instance().CreateComponent(type);
        if (!component) {
            _context.Warn("unknown component type \"" + type + "\"");
            return;
        }
        // Set before attaching, so the component already has its enabled state when the object
        // receives it.
        if (entry.contains("enabled") && entry["enabled"].is_boolean())
            component->SetEnabled(entry["enabled"].get<bool>());
        Component* added = object.AttachComponent(std::move(component));
        if (entry.contains("id")) Remember(entry["id"], added);
        if (entry.contains("fields")) _components.push_back({added, &entry["fields"], path});
    }

    void Remember(const nlohmann::json& id, Object* object) {
        if (!id.is_number_integer()) {
            _context.Warn("id must be a whole number");
            return;
        }
        // The first holder of an id keeps it, since emplace does not overwrite. If two entries use
        // 7, references to 7 reach the first and the second only causes a warning.
        if (!_context.ids.emplace(id.get<long long>(), object).second)
            _context.Warn("duplicate id " + id.dump());
    }

    static std::string Text(const nlohmann::json& entry, const char* key, const char* fallback) {
        auto it = entry.find(key);
        return it != entry.end() && it->is_string() ? it->get<std::string>() : fallback;
    }

    Engine& _engine;
    int _sceneId;
    LocalReadContext _context;
    std::vector<PendingComponent> _components;
    std::vector<PendingParent> _parents;
};

}  // namespace

// Suspend and resume must stay paired on both branches. Malformed data resumes with an empty list,
// so nothing is awakened, and an empty list of roots is returned.
std::vector<GameObject*> SceneSerializer::Load(const nlohmann::json& data, const std::string& file,
                                               int sceneId, Transform* parent) {
    Engine& engine = Engine::Current();
    Builder builder(engine, sceneId, file);
    engine.SuspendLifecycle();
    if (!data.is_object() || !data.contains("objects")) {
        ReadContext context;
        context.file = file;
        context.Warn("scene data needs an \"objects\" list");
    } else {
        builder.Entries(data["objects"], parent, "objects");
        // Must come before ResumeLifecycle, so objects awaken with their parents and field values
        // in place.
        builder.Finish();
    }
    engine.ResumeLifecycle(builder.inOrder);
    return builder.roots;
}

// Warns unless there is exactly one root, but still returns the first: two roots give "found 2"
// and the first object, data without "objects" gives "found 0" and null.
GameObject* SceneSerializer::LoadTemplate(const nlohmann::json& data, const std::string& file,
                                          const std::string& name) {
    Engine& engine = Engine::Current();
    Builder builder(engine, SceneManager::kTemplateSceneId, file);
    engine.SuspendLifecycle();
    if (data.is_object() && data.contains("objects")) {
        builder.Entries(data["objects"], nullptr, "objects");
        builder.Finish();
    }
    GameObject* root = builder.roots.empty() ? nullptr : builder.roots.front();
    if (builder.roots.size() != 1) {
        ReadContext context;
        context.file = file;
        context.Warn("a template needs exactly one root object, found " +
                     std::to_string(builder.roots.size()));
    }
    // The objects are marked before the lifecycle resumes, and the empty list passed there asks
    // for none of them to be awakened.
    for (GameObject* object : builder.inOrder)
        engine.MarkTemplate(object);
    engine.ResumeLifecycle({});
    // "New Game Object" is the fallback Entry uses for an object without a name, so an unnamed
    // root takes the template's name. A root given exactly that name in the data is renamed as
    // well.
    if (root && root->name() == "New Game Object") root->SetName(name);
    return root;
}

namespace {
// Numbers the tree from the top down before anything is written, so a field can refer to an object
// that comes later. A root with two components besides its transform gets 1, they get 2 and 3, and
// its first child gets 4. The transform shares its object's number.
void Collect(const GameObject& object, LocalWriteContext& context, long long& nextId) {
    const long long objectId = nextId++;
    context.ids[&object] = objectId;
    const Transform* t = object.transform();
    // The transform is not written as a component of its own: a reference to it names its object.
    for (const auto& component : object.components())
        context.ids[component.get()] = component.get() == t ? objectId : nextId++;
    for (int i = 0; i < t->childCount(); ++i)
        Collect(*t->GetChild(i)->gameObject(), context, nextId);
}

// Relies on Collect having numbered this object and its components in the same context. Writes the
// keys that Entry, Properties and AddComponent read.
nlohmann::json WriteEntry(const GameObject& object, LocalWriteContext& context) {
    const Transform* t = object.transform();
    nlohmann::json entry = {{"id", context.ids[&object]},
                            {"name", object.name()},
                            {"tag", object.tag()},
                            {"layer", object.layer()},
                            {"active", object.activeSelf()},
                            {"position", FieldCodec<Vector3>::Write(t->localPosition(), context)},
                            {"rotation", FieldCodec<Quaternion>::Write(t->localRotation(), context)},
                            {"scale", FieldCodec<Vector3>::Write(t->localScale(), context)}};
    nlohmann::json components = nlohmann::json::array();
    const TypeRegistry& registry = TypeRegistry::Instance();
    for (const auto& component : object.components()) {
        // The transform's values are already in position, rotation and scale, and Entry gets a
        // transform with each new object.
        if (component.get() == t) continue;
        const TypeInfo* info = registry.TypeOf(*component);
        // Without a registered type that can be created, AddComponent could not rebuild the
        // component, so it is left out with a warning.
        if (!info || !info->makeComponent) {
            Debug::LogWarning("cannot copy component " + std::string(typeid(*component).name()) + " of \"" +
                              object.name() + "\": its type is not registered");
            continue;
        }
        components.push_back({{"type", info->name},
                              {"id", context.ids[component.get()]},
                              {"enabled", component->enabled()},
                              {"fields", registry.WriteComponentFields(*component, context)}});
    }
    entry["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < t->childCount(); ++i)
        children.push_back(WriteEntry(*t->GetChild(i)->gameObject(), context));
    // The key is left out for a leaf; Entry treats a missing "children" as none.
    if (!children.empty()) entry["children"] = std::move(children);
    return entry;
}
}  // namespace

// The context lives for this call only, so the numbers start at 1 each time and are meaningful
// only inside the returned data. The result has one entry under "objects", the form Load and
// LoadTemplate take.
nlohmann::json SceneSerializer::Write(const GameObject& root) {
    LocalWriteContext context;
    long long nextId = 1;
    Collect(root, context, nextId);
    return {{"objects", nlohmann::json::array({WriteEntry(root, context)})}};
}

}  // namespace engine
