#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/MethodArg.h"

namespace engine {

class Component;
class Object;
class ReadContext;
class WriteContext;

// One serialized field of a registered type: reads a JSON value into an instance and writes it back.
struct FieldInfo {
    std::string name;
    std::function<void(void* instance, const nlohmann::json& value, ReadContext& context)> read;
    std::function<nlohmann::json(const void* instance, WriteContext& context)> write;
};

// A method callable by name from scene data, messages and clip events.
struct MethodInfo {
    std::string name;
    std::function<void(void* instance, const MethodArg& argument)> call;
};

// What the registry knows of one type: how to make it, its fields, its methods and its base.
struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> makeComponent;  // components only
    std::function<void*()> makeData;                            // plain data types (new T)
    std::function<void(void*)> deleteData;
    std::function<Object*(void*)> toObject;          // types derived from Object
    std::function<void*(Component*)> fromComponent;  // null when not that type
    std::function<const void*(const Component*)> fromConstComponent;
    std::type_index baseType = std::type_index(typeid(void));
    std::function<void*(void*)> toBase;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(const std::string& fieldName) const;
    const MethodInfo* FindMethod(const std::string& methodName) const;
};

// Type name -> factory, fields and methods, so scene files can create any registered component with
// the values an editor would have set. Registration happens at start-up through TypeRegistration.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    TypeInfo& Add(TypeInfo info);
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* Base(const TypeInfo& info) const { return Find(info.baseType); }
    // The most derived registered type of a component.
    const TypeInfo* TypeOf(const Component& component) const;

    std::unique_ptr<Component> CreateComponent(const std::string& name) const;

    // Applies every field present in `fields` (base types included); unknown fields are reported.
    void ReadFields(const TypeInfo& info, void* instance, const nlohmann::json& fields,
                    ReadContext& context) const;
    nlohmann::json WriteFields(const TypeInfo& info, const void* instance, WriteContext& context) const;
    void ReadComponentFields(Component& component, const nlohmann::json& fields, ReadContext& context) const;
    nlohmann::json WriteComponentFields(const Component& component, WriteContext& context) const;

    // Calls a method by name on a component, looking through its base types. False if it has none.
    bool Invoke(Component& component, const std::string& method, const MethodArg& argument) const;
    bool HasMethod(const Component& component, const std::string& method) const;

    // Enum member names for reading enums by name.
    void AddEnumNames(std::type_index type, std::vector<std::pair<std::string, int>> names);
    bool EnumValue(std::type_index type, const std::string& name, int& value) const;
    // Member names and numbers in declaration order; null for an enum without registered names.
    const std::vector<std::pair<std::string, int>>* EnumNames(std::type_index type) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::unordered_map<std::string, TypeInfo*> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>> _enumNames;
};

}  // namespace engine
