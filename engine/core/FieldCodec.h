/*
 * Converts fields to and from JSON, with the codec for a field chosen at compile time from its
 * type. Exact types have their own specialisation, families such as integers, enums and asset
 * pointers are matched by trait through the second template parameter, and whatever is left goes
 * to the type registry as a nested record. Containers call the codec of their element type, so
 * nested types need no extra code. Problems in the data are reported through the read context, and
 * reading then carries on. A new specialisation must be declared before the first use that would
 * instantiate the fallback for that type.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ScriptableObject.h"
#include "engine/core/SerializationContext.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// How a field type reads from and writes to scene data. Specialise for new field kinds.
// A read that does not fit warns through the context and leaves the field as it was.
template <class T, class Enable = void>
struct FieldCodec;

namespace codec {
// Checks every element before writing the first, so on failure `out` is untouched and the caller's
// defaults survive. The caller must provide room for `count` floats.
inline bool ReadFloats(const nlohmann::json& j, float* out, size_t count, ReadContext& context) {
    if (!j.is_array() || j.size() != count) {
        context.Warn("expected an array of " + std::to_string(count) + " numbers");
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) {
            context.Warn("expected a number at index " + std::to_string(i));
            return false;
        }
    }
    for (size_t i = 0; i < count; ++i)
        out[i] = j[i].get<float>();
    return true;
}

// An asset named in data as "Name" or {"asset": "Name"}. False (and a warning naming `what`) when the
// value names nothing readable; true with an empty name for null.
inline bool ReadAssetName(const nlohmann::json& j, std::string& name, ReadContext& context,
                          const char* what) {
    // Cleared first so that null, which returns true just below, comes out as an empty name
    // whatever the caller passed in.
    name.clear();
    if (j.is_null()) return true;
    if (j.is_string()) {
        name = j.get<std::string>();
        return true;
    }
    // The contains test has to come before the lookup, because indexing a const JSON object with
    // an absent key is undefined.
    if (j.is_object() && j.contains("asset") && j["asset"].is_string()) {
        name = j["asset"].get<std::string>();
        return true;
    }
    context.Warn(std::string("expected ") + what);
    return false;
}

// The object a reference names, viewed as T (a game object, a component, or a capability interface).
template <class T>
T* AsReferenced(Object* object) {
    if (!object) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        // A reference to a component also satisfies a game object field; it leads to the object
        // that owns the component.
        if (auto* go = dynamic_cast<GameObject*>(object)) return go;
        if (auto* c = dynamic_cast<Component*>(object)) return c->gameObject();
        return nullptr;
    } else {
        // The direct cast goes first so that data naming one particular component gets exactly
        // that one, even if its owner has several of the type. Only when that fails is the owning
        // object searched, which lets a reference to a game object, or to a component of another
        // type, fill a field of type T.
        if (auto* t = dynamic_cast<T*>(object)) return t;
        GameObject* go = dynamic_cast<GameObject*>(object);
        if (!go)
            if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
        return go ? go->GetComponent<T>() : nullptr;
    }
}
}  // namespace codec

// Unless specialised, a field type is a plain data record registered with the type registry,
// read as a nested object.
template <class T, class Enable>
struct FieldCodec {
    static void Read(const nlohmann::json& j, T& v, ReadContext& c) {
        // Lookup is by the C++ type, so a record type must be registered before data holding it is
        // read; otherwise the field keeps its value and a warning is given.
        const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(T)));
        if (!info) {
            c.Warn(std::string("type ") + typeid(T).name() + " is not registered");
            return;
        }
        if (!j.is_object()) {
            c.Warn("expected an object for " + info->name);
            return;
        }
        TypeRegistry::Instance().ReadFields(*info, &v, j, c);
    }
    // An unregistered type is written as an empty object, and unlike reading this gives no
    // warning.
    static nlohmann::json Write(const T& v, WriteContext& c) {
        const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(T)));
        return info ? TypeRegistry::Instance().WriteFields(*info, &v, c) : nlohmann::json::object();
    }
};

template <>
struct FieldCodec<bool> {
    // Whole numbers are accepted as flags: 0 is false and 2 is true. A number written as 1.0 is a
    // float to the JSON library and gets the warning.
    static void Read(const nlohmann::json& j, bool& v, ReadContext& c) {
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number_integer())
            v = j.get<int>() != 0;
        else
            c.Warn("expected true or false");
    }
    static nlohmann::json Write(const bool& v, WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    // A float is accepted only if converting it to T and back changes nothing: 3.0 is read as 3,
    // while 3.5 comes back as 3.0 and is refused.
    static void Read(const nlohmann::json& j, T& v, ReadContext& c) {
        if (j.is_number_integer())
            v = j.get<T>();
        else if (j.is_number_float() &&
                 j.get<double>() == static_cast<double>(static_cast<T>(j.get<double>())))
            v = static_cast<T>(j.get<double>());
        else
            c.Warn("expected a whole number");
    }
    static nlohmann::json Write(const T& v, WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    // Whole numbers pass too, so 2 and 2.0 in the data read the same.
    static void Read(const nlohmann::json& j, T& v, ReadContext& c) {
        if (j.is_number())
            v = j.get<T>();
        else
            c.Warn("expected a number");
    }
    static nlohmann::json Write(const T& v, WriteContext&) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    // Numbers are cast as they are, without asking the registry whether a member has that value;
    // only names are looked up there.
    static void Read(const nlohmann::json& j, E& v, ReadContext& c) {
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<int>());
        } else if (j.is_string()) {
            int value = 0;
            if (TypeRegistry::Instance().EnumValue(std::type_index(typeid(E)), j.get<std::string>(), value))
                v = static_cast<E>(value);
            else
                c.Warn("unknown enum member \"" + j.get<std::string>() + "\"");
        } else {
            c.Warn("expected an enum member name or number");
        }
    }
    // Written as the number, which Read takes back without needing the enum's names to be
    // registered.
    static nlohmann::json Write(const E& v, WriteContext&) { return static_cast<int>(v); }
};

template <>
struct FieldCodec<std::string> {
    // Null becomes an empty string here, since a plain string can't hold the difference; use the
    // optional form below where it matters.
    static void Read(const nlohmann::json& j, std::string& v, ReadContext& c) {
        if (j.is_string())
            v = j.get<std::string>();
        else if (j.is_null())
            v.clear();
        else
            c.Warn("expected a string");
    }
    static nlohmann::json Write(const std::string& v, WriteContext&) { return v; }
};

// A string that can be null, as saved data distinguishes the two.
template <>
struct FieldCodec<std::optional<std::string>> {
    static void Read(const nlohmann::json& j, std::optional<std::string>& v, ReadContext& c) {
        if (j.is_string())
            v = j.get<std::string>();
        else if (j.is_null())
            v.reset();
        else
            c.Warn("expected a string or null");
    }
    static nlohmann::json Write(const std::optional<std::string>& v, WriteContext&) {
        return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
    }
};

template <>
struct FieldCodec<Vector2> {
    static void Read(const nlohmann::json& j, Vector2& v, ReadContext& c) {
        // Left uninitialised because it is read only after ReadFloats returns true, and by then
        // every slot has been filled.
        float f[2];
        if (codec::ReadFloats(j, f, 2, c)) v = {f[0], f[1]};
    }
    static nlohmann::json Write(const Vector2& v, WriteContext&) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(const nlohmann::json& j, Vector3& v, ReadContext& c) {
        float f[3];
        if (codec::ReadFloats(j, f, 3, c)) v = {f[0], f[1], f[2]};
    }
    static nlohmann::json Write(const Vector3& v, WriteContext&) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Vector4> {
    static void Read(const nlohmann::json& j, Vector4& v, ReadContext& c) {
        float f[4];
        if (codec::ReadFloats(j, f, 4, c)) v = {f[0], f[1], f[2], f[3]};
    }
    static nlohmann::json Write(const Vector4& v, WriteContext&) { return {v.x, v.y, v.z, v.w}; }
};

// Three numbers are Euler degrees; four are the quaternion itself.
template <>
struct FieldCodec<Quaternion> {
    static void Read(const nlohmann::json& j, Quaternion& v, ReadContext& c) {
        float f[4];
        // The length decides the meaning, so this test must precede the general one. Lists of any
        // other length fall through to the four-number read, whose warning asks for 4 numbers.
        if (j.is_array() && j.size() == 3) {
            if (codec::ReadFloats(j, f, 3, c)) v = Quaternion::Euler(f[0], f[1], f[2]);
        } else if (codec::ReadFloats(j, f, 4, c)) {
            // Normalised because a rotation needs unit length and hand-written data may lack it:
            // [0, 0, 0, 2] becomes (0, 0, 0, 1).
            v = Quaternion(f[0], f[1], f[2], f[3]).normalized();
        }
    }
    // Four numbers are written even if the data gave Euler degrees, so reading it back takes the
    // quaternion branch.
    static nlohmann::json Write(const Quaternion& v, WriteContext&) { return {v.x, v.y, v.z, v.w}; }
};

// [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& j, Color& v, ReadContext& c);
    // Colours given as hex text are also saved as four floats, which Read accepts.
    static nlohmann::json Write(const Color& v, WriteContext&) { return {v.r, v.g, v.b, v.a}; }
};

// A layer mask as bits or as a list of layer names.
template <>
struct FieldCodec<LayerMask> {
    static void Read(const nlohmann::json& j, LayerMask& v, ReadContext& c);
    // Saved as bits, so names in the original data are not kept.
    static nlohmann::json Write(const LayerMask& v, WriteContext&) { return v.value; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& v, ReadContext& c) {
        if (!j.is_array()) {
            c.Warn("expected a list");
            return;
        }
        // Elements are read into a fresh list that replaces the old one whole. An element that
        // does not fit therefore keeps the default of T, not the value formerly at that index, and
        // the list still has as many entries as the data.
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            PathScope scope(c, "[" + std::to_string(i) + "]");
            FieldCodec<T>::Read(j[i], out[i], c);
        }
        v = std::move(out);
    }
    static nlohmann::json Write(const std::vector<T>& v, WriteContext& c) {
        nlohmann::json out = nlohmann::json::array();
        for (const T& item : v)
            out.push_back(FieldCodec<T>::Write(item, c));
        return out;
    }
};

namespace codec {
// Object member names are text: "3" is the number 3, "Freeze" an enum member name.
inline nlohmann::json KeyJson(const std::string& key) {
    // Parsing with exceptions off returns a discarded value for text that isn't JSON, and that
    // text is then used as a plain string. Since any valid JSON is accepted, "[1, 2]" becomes a
    // list and can serve as a vector key.
    nlohmann::json parsed = nlohmann::json::parse(key, nullptr, false);
    return parsed.is_discarded() ? nlohmann::json(key) : parsed;
}

// Reads a table given as {"keys": [...], "values": [...]} (paired by position; an unpaired tail is
// dropped with a warning) or as an object with the keys as text, handing each entry to `add`.
// `what` names the table in messages. False (with a warning) when the value is neither.
template <class K, class V, class Add>
bool ReadTable(const nlohmann::json& j, ReadContext& c, const char* what, Add add) {
    // An object holding both members is taken as the paired form, whatever K is, so this test must
    // come before the plain object form, which would treat "keys" and "values" as two entries.
    if (j.is_object() && j.contains("keys") && j.contains("values")) {
        const nlohmann::json& keys = j["keys"];
        const nlohmann::json& values = j["values"];
        if (!keys.is_array() || !values.is_array()) {
            c.Warn("expected \"keys\" and \"values\" to be lists");
            return false;
        }
        if (keys.size() != values.size())
            c.Warn(std::string(what) + " has " + std::to_string(keys.size()) + " keys but " +
                   std::to_string(values.size()) + " values; the unpaired tail is dropped");
        // Stops at the shorter list: three keys with two values yield two entries, and the result
        // is still true.
        for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
            PathScope scope(c, "[" + std::to_string(i) + "]");
            // Key and value start from their defaults for every entry. One that fails to read
            // stays at its default after the warning, and the entry is handed on all the same.
            K key{};
            FieldCodec<K>::Read(keys[i], key, c);
            V value{};
            FieldCodec<V>::Read(values[i], value, c);
            add(std::move(key), std::move(value));
        }
        return true;
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            PathScope scope(c, it.key());
            K key{};
            // String keys skip KeyJson, which would turn the name "3" into the number 3, and the
            // string codec would then refuse it.
            if constexpr (std::is_same_v<K, std::string>)
                key = it.key();
            else
                FieldCodec<K>::Read(KeyJson(it.key()), key, c);
            V value{};
            FieldCodec<V>::Read(it.value(), value, c);
            add(std::move(key), std::move(value));
        }
        return true;
    }
    c.Warn(std::string("expected a ") + what);
    return false;
}
}  // namespace codec

// Maps read from an object (keys as text) or from {"keys": [...], "values": [...]}.
template <class K, class V>
struct FieldCodec<std::map<K, V>> {
    static void Read(const nlohmann::json& j, std::map<K, V>& v, ReadContext& c) {
        // Filled aside so that a value that is no table leaves the field alone. If a key occurs
        // twice, the later entry wins.
        std::map<K, V> out;
        if (!codec::ReadTable<K, V>(j, c, "map",
                                    [&out](K key, V value) { out[std::move(key)] = std::move(value); }))
            return;
        v = std::move(out);
    }
    // Keys go in a list instead of being member names, so numbers, enums and vectors keep their
    // JSON form and need no conversion to text.
    static nlohmann::json Write(const std::map<K, V>& v, WriteContext& c) {
        nlohmann::json keys = nlohmann::json::array(), values = nlohmann::json::array();
        for (const auto& [key, value] : v) {
            keys.push_back(FieldCodec<K>::Write(key, c));
            values.push_back(FieldCodec<V>::Write(value, c));
        }
        // The JSON library turns a braced list of pairs that each start with a string into an
        // object, so this has the paired form that ReadTable looks for.
        return {{"keys", keys}, {"values", values}};
    }
};

// References to objects and components of the scene, or to templates.
template <class T>
struct FieldCodec<Handle<T>> {
    static void Read(const nlohmann::json& j, Handle<T>& v, ReadContext& c) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        // Unlike most codecs here, a failed read does not keep the old value: the handle ends up
        // null both when nothing is resolved and when the object has no T. Only the second case is
        // warned about here.
        Object* object = c.ResolveReference(j);
        T* target = codec::AsReferenced<T>(object);
        if (object && !target) c.Warn("reference does not lead to a " + std::string(typeid(T).name()));
        v = target;
    }
    static nlohmann::json Write(const Handle<T>& v, WriteContext& c) {
        T* target = v.get();
        // A handle that no longer yields a target is saved as null, which Read takes as an empty
        // reference.
        if (!target) return nullptr;
        // T may be an interface that does not derive from Object, so the way back to the object
        // needs a dynamic cast.
        return c.ReferenceTo(dynamic_cast<const Object*>(target));
    }
};

// Data assets by name; they live as long as the engine.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<ScriptableObject, T>>> {
    // The field only points at the asset and must not delete it. A value of the wrong shape keeps
    // the old pointer, whereas a well-formed name that can't be loaded, or a context without a
    // store, sets it to null with a warning.
    static void Read(const nlohmann::json& j, T*& v, ReadContext& c) {
        std::string name;
        if (!codec::ReadAssetName(j, name, c, "an asset name")) return;
        if (name.empty()) {
            v = nullptr;
            return;
        }
        AssetStore* store = c.assets();
        v = store ? store->template Load<T>(name) : nullptr;
        if (!v) c.Warn("asset \"" + name + "\" could not be loaded");
    }
    // Writes the {"asset": name} form that ReadAssetName accepts; the asset's own content is not
    // saved with the field.
    static nlohmann::json Write(T* const& v, WriteContext&) {
        if (!v) return nullptr;
        return {{"asset", v->name()}};
    }
};

}  // namespace engine

#include "engine/core/MathFieldCodecs.h"
