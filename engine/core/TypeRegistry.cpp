/*
 * Keeps the registered types and uses them to create components, move fields to and from JSON and
 * call methods by name. Field and method searches begin at the most derived type and follow Base
 * upwards, passing the instance pointer through toBase so that it fits the type whose functions
 * receive it. _types owns the entries, while the name and type maps only point at them.
 */
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/SerializationContext.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName) const {
    for (const MethodInfo& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

// Built on first use, so static registrations in other source files can reach it in whatever order
// they are initialized.
TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo* raw = owned.get();
    // A repeated name is logged and the newer entry takes over the name. The older one stays in
    // _types, so pointers to it remain valid.
    if (_byName.count(raw->name)) Debug::LogError("type \"" + raw->name + "\" registered twice");
    _byName[raw->name] = raw;
    _byType[raw->type] = raw;
    _types.push_back(std::move(owned));
    return *raw;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

// Also ends the walks up the bases: a type without one has the void index, which has no entry, and
// an unregistered base gives null too.
const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

// typeid on a reference gives the object's actual class, and the match is exact: an unregistered
// subclass of a registered component is not found.
const TypeInfo* TypeRegistry::TypeOf(const Component& component) const {
    return Find(std::type_index(typeid(component)));
}

// Null for an unknown name as well as for a type that has no component factory.
std::unique_ptr<Component> TypeRegistry::CreateComponent(const std::string& name) const {
    const TypeInfo* info = Find(name);
    if (!info || !info->makeComponent) return nullptr;
    return info->makeComponent();
}

// Members without a key in the JSON keep their current values, and an unknown key is skipped while
// the rest are still read.
void TypeRegistry::ReadFields(const TypeInfo& info, void* instance, const nlohmann::json& fields,
                              ReadContext& context) const {
    if (!fields.is_object()) {
        context.Warn("fields of " + info.name + " must be an object");
        return;
    }
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // A field may be declared on any type up the chain.
        const FieldInfo* field = nullptr;
        void* target = instance;
        for (const TypeInfo* t = &info; t && !field; t = Base(*t)) {
            field = t->FindField(it.key());
            // The pointer moves up only when a registered base is searched next. For a field
            // declared one level up, the first pass misses and shifts target to the base part, and
            // the second finds the field there.
            if (!field && t->toBase && Base(*t)) target = t->toBase(target);
        }
        PathScope scope(context, it.key());
        if (!field) {
            context.Warn("unknown field \"" + it.key() + "\" of " + info.name);
            continue;
        }
        field->read(target, it.value(), context);
    }
}

nlohmann::json TypeRegistry::WriteFields(const TypeInfo& info, const void* instance,
                                         WriteContext& context) const {
    nlohmann::json out = nlohmann::json::object();
    const void* target = instance;
    for (const TypeInfo* t = &info; t; t = Base(*t)) {
        for (const FieldInfo& field : t->fields)
            out[field.name] = field.write(target, context);
        if (!t->toBase) break;
        // The const_cast is needed only because toBase takes a mutable pointer; it adjusts the
        // address, and write gets a const pointer again.
        target = t->toBase(const_cast<void*>(target));
    }
    return out;
}

void TypeRegistry::ReadComponentFields(Component& component, const nlohmann::json& fields,
                                       ReadContext& context) const {
    const TypeInfo* info = TypeOf(component);
    if (!info) {
        context.Warn(std::string("component type ") + typeid(component).name() + " is not registered");
        return;
    }
    ReadFields(*info, info->fromComponent(&component), fields, context);
}

nlohmann::json TypeRegistry::WriteComponentFields(const Component& component, WriteContext& context) const {
    const TypeInfo* info = TypeOf(component);
    // An unregistered type gives an empty object without a warning, unlike reading, which reports
    // it.
    if (!info) return nlohmann::json::object();
    return WriteFields(*info, info->fromConstComponent(&component), context);
}

// True means the method was found, not that it ran: a wrapper that cannot convert the argument
// logs a warning and skips the call, and the result is still true.
bool TypeRegistry::Invoke(Component& component, const std::string& method, const MethodArg& argument) const {
    const TypeInfo* info = TypeOf(component);
    if (!info) return false;
    void* target = info->fromComponent(&component);
    for (const TypeInfo* t = info; t; t = Base(*t)) {
        if (const MethodInfo* m = t->FindMethod(method)) {
            m->call(target, argument);
            return true;
        }
        if (!t->toBase) break;
        target = t->toBase(target);
    }
    return false;
}

bool TypeRegistry::HasMethod(const Component& component, const std::string& method) const {
    for (const TypeInfo* t = TypeOf(component); t; t = Base(*t))
        if (t->FindMethod(method)) return true;
    return false;
}

void TypeRegistry::AddEnumNames(std::type_index type, std::vector<std::pair<std::string, int>> names) {
    _enumNames[type] = std::move(names);
}

// Names must match exactly, and value is left untouched when false is returned.
bool TypeRegistry::EnumValue(std::type_index type, const std::string& name, int& value) const {
    auto it = _enumNames.find(type);
    if (it == _enumNames.end()) return false;
    for (const auto& [member, number] : it->second)
        if (member == name) {
            value = number;
            return true;
        }
    return false;
}

// The pointer leads into the registry's own map, so a later AddEnumNames for the same enum changes
// what it shows.
const std::vector<std::pair<std::string, int>>* TypeRegistry::EnumNames(std::type_index type) const {
    auto it = _enumNames.find(type);
    return it == _enumNames.end() ? nullptr : &it->second;
}

}  // namespace engine
