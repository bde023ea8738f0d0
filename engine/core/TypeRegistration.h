/*
 * Turns a C++ type into a TypeInfo whose functions create, cast, read, write and call it through
 * void pointers. The constructor chooses factories and casts at compile time by what T is, adds
 * the entry to the registry, then runs the describe callback, whose Base, Field and Method calls
 * fill in that stored entry. When a method is called by name, ConvertArg fits the loosely typed
 * argument to its parameter.
 */
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/Debug.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace detail {
// Accepts only close kinds: int 1 becomes true, ints and floats convert to each other, and float
// 2.9 becomes int 2. Strings need a string. On false, out is unchanged.
template <class A>
bool ConvertArg(const MethodArg& arg, A& out) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return out = *b, true;
        if (auto* i = std::get_if<int>(&arg)) return out = *i != 0, true;
    } else if constexpr (std::is_same_v<D, int> || std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&arg)) return out = static_cast<D>(*i), true;
        if (auto* f = std::get_if<float>(&arg)) return out = static_cast<D>(static_cast<int>(*f)), true;
    } else if constexpr (std::is_same_v<D, float>) {
        if (auto* f = std::get_if<float>(&arg)) return out = *f, true;
        if (auto* i = std::get_if<int>(&arg)) return out = static_cast<float>(*i), true;
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return out = *s, true;
    } else if constexpr (std::is_pointer_v<D>) {
        if (auto* h = std::get_if<Handle<Object>>(&arg)) {
            out = codec::AsReferenced<std::remove_pointer_t<D>>(h->get());
            return true;
        }
        // An empty argument reaches a pointer parameter as null, so such methods must be ready for
        // it.
        if (std::holds_alternative<std::monostate>(arg)) return out = nullptr, true;
    }
    return false;
}
}  // namespace detail

// Registers T at start-up: a static TypeRegistration<T> in T's source file describes its name, base,
// serialized fields and methods callable by name.
//   static const TypeRegistration<Door> registration("Door", [](auto& t) {
//       t.template Base<MonoBehaviour>();
//       t.Field("openAngle", &Door::openAngle).Method("Open", &Door::Open);
//   });
template <class T>
class TypeRegistration {
public:
    using Describe = std::function<void(TypeRegistration<T>&)>;

    TypeRegistration(const std::string& name, const Describe& describe = {}) {
        TypeInfo info;
        info.name = name;
        info.type = std::type_index(typeid(T));
        if constexpr (std::is_base_of_v<Component, T>) {
            // An abstract type, or one without a default constructor, still gets casts, fields and
            // methods but no factory, so it can serve as a base yet CreateComponent returns null
            // for it.
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                info.makeComponent = [] { return std::unique_ptr<Component>(new T()); };
            // The cast gives the address of the T part, which the static_casts from void* in the
            // field and method functions depend on.
            info.fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
            info.fromConstComponent = [](const Component* c) -> const void* {
                return dynamic_cast<const T*>(c);
            };
        } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.makeData = [] { return static_cast<void*>(new T()); };
            // Frees what makeData made; the void pointer alone does not carry the type that delete
            // needs.
            info.deleteData = [](void* p) { delete static_cast<T*>(p); };
        }
        if constexpr (std::is_base_of_v<Object, T>)
            info.toObject = [](void* p) -> Object* { return static_cast<Object*>(static_cast<T*>(p)); };
        // Must come before describe, which writes through _info. The pointer stays good because
        // the registry holds each entry in its own allocation.
        _info = &TypeRegistry::Instance().Add(std::move(info));
        if (describe) describe(*this);
    }

    template <class B>
    TypeRegistration& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // The base is kept as a type index and looked up on use, so a derived type may be
        // registered before its base.
        _info->baseType = std::type_index(typeid(B));
        // Goes through T because a base part can lie at a different address than the object
        // itself, as with multiple inheritance.
        _info->toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        return *this;
    }

    // The member's type F selects the codec, and the member pointer is captured so one pair of
    // functions serves every instance.
    template <class F>
    TypeRegistration& Field(const std::string& name, F T::*member) {
        FieldInfo field;
        field.name = name;
        field.read = [member](void* p, const nlohmann::json& j, ReadContext& c) {
            FieldCodec<F>::Read(j, static_cast<T*>(p)->*member, c);
        };
        field.write = [member](const void* p, WriteContext& c) {
            return FieldCodec<F>::Write(static_cast<const T*>(p)->*member, c);
        };
        _info->fields.push_back(std::move(field));
        return *this;
    }

    TypeRegistration& Method(const std::string& name, void (T::*method)()) {
        // A method without parameters ignores whatever argument the caller passes.
        _info->methods.push_back(
            {name, [method, name](void* p, const MethodArg&) { (static_cast<T*>(p)->*method)(); }});
        return *this;
    }

    template <class A>
    TypeRegistration& Method(const std::string& name, void (T::*method)(A)) {
        _info->methods.push_back({name, [method, name](void* p, const MethodArg& arg) {
                                      // The decayed type gives a reference parameter such as const
                                      // std::string& a local value to bind to, which lives until
                                      // the call returns.
                                      std::decay_t<A> value{};
                                      if (!detail::ConvertArg(arg, value)) {
                                          Debug::LogWarning("method " + name +
                                                            " called with an argument of the wrong kind");
                                          return;
                                      }
                                      (static_cast<T*>(p)->*method)(value);
                                  }});
        return *this;
    }

    TypeInfo& info() { return *_info; }

private:
    TypeInfo* _info;
};

// Enum member names, so scene data can name members instead of numbers.
template <class E>
class EnumRegistration {
public:
    EnumRegistration(std::vector<std::pair<std::string, int>> names) {
        // Keyed by the enum's C++ type; registering the same enum again replaces its list.
        TypeRegistry::Instance().AddEnumNames(std::type_index(typeid(E)), std::move(names));
    }
};

}  // namespace engine
