/*
 * Runs the calls wired into a scene event and converts them to and from JSON. InvokePersistent
 * chooses each call's argument and sends it to the target: a component is invoked directly through
 * the TypeRegistry, while a game object goes to CallOnObject, which searches its components.
 * Reading builds a complete new list before it replaces the event's calls, and writing produces
 * the object form that reading accepts. Malformed entries and missing methods are logged as
 * warnings, and work goes on with the next call.
 */
#include "engine/core/SceneEvent.h"

#include "engine/core/MethodArgCodec.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

bool IsOfType(const Component& component, const std::string& typeName) {
    const TypeRegistry& registry = TypeRegistry::Instance();
    // Climbs from the component's registered type through its bases, so a call that names a base
    // type also matches derived components. If TypeOf gives null, nothing matches.
    for (const TypeInfo* t = registry.TypeOf(component); t; t = registry.Base(*t))
        if (t->name == typeName) return true;
    return false;
}

void CallOnObject(GameObject& object, const PersistentCall& call, const MethodArg& argument) {
    const TypeRegistry& registry = TypeRegistry::Instance();
    for (const auto& component : object.components()) {
        if (!call.component.empty() && !IsOfType(*component, call.component)) continue;
        // Only the first component that accepts the method is called. Returning at once also
        // matters because the call may have changed the component list being walked.
        if (registry.Invoke(*component, call.method, argument)) return;
    }
    // Scene data often switches whole objects on and off.
    if (call.method == "SetActive" && call.component.empty()) {
        // Reached only when no component took the call, so a component's own SetActive wins. The
        // argument must be a bool; an int 1 falls through to the warning.
        if (const bool* on = std::get_if<bool>(&argument)) {
            object.SetActive(*on);
            return;
        }
    }
    Debug::LogWarning("scene event: " + object.name() + " has no method " + call.method +
                      (call.component.empty() ? "" : " on " + call.component));
}

}  // namespace

void SceneEventBase::InvokePersistent(const MethodArg& dynamicArgument) const {
    // A call may change the list (re-wiring from inside an event): run over a copy.
    const std::vector<PersistentCall> calls = _calls;
    for (const PersistentCall& call : calls) {
        // Looked up when its turn comes, so a target destroyed by an earlier call in the same run
        // is skipped.
        Object* target = call.target.get();
        if (!target) continue;
        // For an int event invoked with 7 and a call whose constant is 90, a dynamic call passes 7
        // and any other passes 90. Events with no argument or several give a dynamic call an empty
        // one.
        const MethodArg& argument = call.dynamic ? dynamicArgument : call.argument;
        if (auto* component = dynamic_cast<Component*>(target)) {
            if (!TypeRegistry::Instance().Invoke(*component, call.method, argument))
                Debug::LogWarning("scene event: " + component->gameObject()->name() + " has no method " +
                                  call.method);
        } else if (auto* object = dynamic_cast<GameObject*>(target)) {
            CallOnObject(*object, call, argument);
        }
    }
}

namespace codec {

namespace {

}  // namespace

void ReadPersistentCalls(const nlohmann::json& j, SceneEventBase& event, ReadContext& c) {
    const nlohmann::json* list = &j;
    if (j.is_object() && j.contains("calls")) list = &j["calls"];
    // An object without "calls" ends here too, and the event keeps the calls it had.
    if (!list->is_array()) {
        c.Warn("expected a list of calls");
        return;
    }
    std::vector<PersistentCall> calls;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        PathScope scope(c, "calls[" + std::to_string(i) + "]");
        if (!entry.is_object() || !entry.contains("method") || !entry["method"].is_string()) {
            c.Warn("a call needs a \"method\"");
            continue;
        }
        PersistentCall call;
        call.method = entry["method"].get<std::string>();
        if (entry.contains("target") && !entry["target"].is_null()) {
            PathScope targetScope(c, "target");
            call.target = c.ResolveReference(entry["target"]);
        }
        if (entry.contains("component")) {
            if (entry["component"].is_string())
                call.component = entry["component"].get<std::string>();
            else
                c.Warn("component must be a type name");
        }
        if (entry.contains("argument")) {
            PathScope argumentScope(c, "argument");
            FieldCodec<MethodArg>::Read(entry["argument"], call.argument, c);
        }
        // Only a literal true counts; the number 1 or the text "true" leaves the constant argument
        // in use.
        if (entry.contains("dynamic"))
            call.dynamic = entry["dynamic"].is_boolean() && entry["dynamic"].get<bool>();
        calls.push_back(std::move(call));
    }
    // Cleared only after the whole list is read. Skipped entries leave no gap: three entries with
    // a bad second one give two calls, in their original order.
    event.ClearPersistentCalls();
    for (PersistentCall& call : calls)
        event.AddPersistentCall(std::move(call));
}

nlohmann::json WritePersistentCalls(const SceneEventBase& event, WriteContext& c) {
    nlohmann::json calls = nlohmann::json::array();
    for (const PersistentCall& call : event.persistentCalls()) {
        // A target that is gone is written as null, which reads back as a call without a target.
        nlohmann::json entry = {{"target", call.target.get() ? c.ReferenceTo(call.target.get()) : nullptr},
                                {"method", call.method},
                                {"argument", FieldCodec<MethodArg>::Write(call.argument, c)}};
        // These two keys are left out at their defaults, which reading restores when they are
        // absent.
        if (!call.component.empty()) entry["component"] = call.component;
        if (call.dynamic) entry["dynamic"] = true;
        calls.push_back(std::move(entry));
    }
    return {{"calls", calls}};
}

}  // namespace codec

}  // namespace engine
