/*
 * Hands out shared animation records by name, either read from JSON on first request or supplied
 * by code. Both routes run the same validators, which mend or drop bad entries with a warning
 * instead of rejecting the record, so events and signals come out sorted by time and transitions
 * name existing states and parameters. Load and Put fill the same maps, one per record type.
 * Entries are never erased, so a returned pointer stays usable as long as the service lives.
 */
#include "engine/anim/AnimationAssets.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/SerializationContext.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// T cannot be deduced from a plain function passed for this type, which is why the calls to Load
// and Put spell it out.
template <class T>
using Validate = std::function<void(T&, const nlohmann::json&, ReadContext&)>;

// Reads assets/anim/<folder>/<name>.json as the registered record `typeName`, then checks it.
template <class T>
const T* Load(std::unordered_map<std::string, std::unique_ptr<T>>& store, AssetStore& assets,
              const std::string& folder, const std::string& name, const std::string& typeName,
              const Validate<T>& validate) {
    // A hit may hold null: that name failed before, and it stays null without another read until
    // Put fills it.
    auto it = store.find(name);
    if (it != store.end()) return it->second.get();
    // Failures are remembered too, so each missing name is reported once.
    auto& slot = store[name];
    // Used for messages only; the read itself goes by folder and name.
    const std::string path = assets.root() + "/anim/" + folder + "/" + name + ".json";
    const nlohmann::json* data = assets.Json("anim/" + folder, name);
    if (!data) return nullptr;
    if (!data->is_object()) {
        Debug::LogError(path + ": expected a JSON object");
        return nullptr;
    }
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    if (!info) {
        Debug::LogError(path + ": type " + typeName + " is not registered");
        return nullptr;
    }
    auto value = std::make_unique<T>();
    ReadContext context;
    context.file = path;
    // Fields that refer to other animation data are read by codecs that call back into this
    // service, so this can insert into its maps. References to unordered_map elements survive
    // inserts, so slot remains valid.
    TypeRegistry::Instance().ReadFields(*info, value.get(), *data, context);
    // Set after the fields are read, so a "name" in the file cannot override the key. The field
    // codecs write this name to refer to the record, and it must find the same record again.
    value->name = name;
    validate(*value, *data, context);
    // Filled only once the record is complete; the early returns above leave the null in place.
    slot = std::move(value);
    return slot.get();
}

// Leaves the clip with a length of at least 0 and its events in time order.
void ValidateClip(AnimationClip& clip, const nlohmann::json&, ReadContext& context) {
    if (clip.length < 0.0f) {
        context.Warn("a clip's length cannot be negative; using 0");
        clip.length = 0.0f;
    }
    std::vector<ClipEvent> kept;
    for (size_t i = 0; i < clip.events.size(); ++i) {
        ClipEvent& e = clip.events[i];
        // Puts the event's index in front of the warnings until the end of this pass. Dropped
        // events are counted too, so the index matches the file.
        PathScope scope(context, "events[" + std::to_string(i) + "]");
        if (e.method.empty()) {
            context.Warn("an event needs a method name; dropped");
            continue;
        }
        if (e.normalizedTime < 0.0f || e.normalizedTime > 1.0f) {
            context.Warn("normalizedTime must lie in 0..1; clamped");
            // An event at 1.2 moves to 1, the end of the clip, rather than being lost.
            e.normalizedTime = std::clamp(e.normalizedTime, 0.0f, 1.0f);
        }
        kept.push_back(std::move(e));
    }
    // Stable, so events at the same time keep the order in which they were written.
    std::stable_sort(kept.begin(), kept.end(), [](const ClipEvent& a, const ClipEvent& b) {
        return a.normalizedTime < b.normalizedTime;
    });
    clip.events = std::move(kept);
}

// Tells whether a condition's test makes sense for its parameter's type. Floats get no equality
// test, while ints take all four comparisons.
bool ConditionFits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    using M = AnimatorConditionMode;
    using P = AnimatorControllerParameterType;
    switch (type) {
        case P::Bool:
        case P::Trigger:
            return mode == M::If || mode == M::IfNot;
        case P::Float:
            return mode == M::Greater || mode == M::Less;
        case P::Int:
            return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
    }
    return false;
}

// Works in dependency order: parameters first, then each layer's state names, then its
// transitions, which are checked against both.
void ValidateController(AnimatorController& controller, const nlohmann::json& data, ReadContext& context) {
    std::set<std::string> parameterNames;
    std::vector<AnimatorParameterData> parameters;
    for (auto& p : controller.parameters) {
        // The first of two parameters with the same name wins. The empty test comes first, so an
        // empty name never enters the set.
        if (p.name.empty() || !parameterNames.insert(p.name).second) {
            context.Warn("parameter \"" + p.name + "\" is unnamed or named twice; dropped");
            continue;
        }
        parameters.push_back(p);
    }
    controller.parameters = std::move(parameters);
    // Looks a name up among the parameters that were kept. The comma expression assigns the type
    // and then returns true; for an unknown name the type is left unset, so callers must test the
    // result first.
    auto typeOf = [&](const std::string& name, AnimatorControllerParameterType& type) {
        for (const auto& p : controller.parameters)
            if (p.name == name) return type = p.type, true;
        return false;
    };

    if (controller.layers.empty()) context.Warn("a controller needs at least one layer");
    for (size_t li = 0; li < controller.layers.size(); ++li) {
        AnimatorLayerData& layer = controller.layers[li];
        PathScope layerScope(context, "layers[" + std::to_string(li) + "]");
        std::set<std::string> stateNames;
        const nlohmann::json* statesJson = nullptr;
        // The parsed record cannot show whether "loop" was written or left at its default, so the
        // raw JSON is consulted by the same indices. Each test guards the next: operator[] on a
        // const json object requires the key to exist.
        if (data.contains("layers") && data["layers"].is_array() && li < data["layers"].size() &&
            data["layers"][li].is_object() && data["layers"][li].contains("states"))
            statesJson = &data["layers"][li]["states"];
        for (size_t si = 0; si < layer.states.size(); ++si) {
            AnimatorStateData& state = layer.states[si];
            // Without its own loop flag a state loops as its clip does.
            const bool loopGiven = statesJson && statesJson->is_array() && si < statesJson->size() &&
                                   (*statesJson)[si].is_object() && (*statesJson)[si].contains("loop");
            // A state without "loop" takes true from a looping clip, while an explicit "loop":
            // false stands. With no clip, or for a record made in code where statesJson is null,
            // the flag is left as it is.
            if (statesJson && !loopGiven && state.clip) state.loop = state.clip->loop;
            // Such states are reported but kept, since removing one would shift the others. An
            // unnamed state is not in stateNames, so no transition can lead to it.
            if (state.name.empty() || !stateNames.insert(state.name).second) {
                PathScope scope(context, "states[" + std::to_string(si) + "]");
                context.Warn("state \"" + state.name + "\" is unnamed or named twice");
            }
        }
        // Clearing the name is how "use the first state" is stored; a default left empty gets the
        // same treatment without a warning.
        if (!layer.defaultState.empty() && !stateNames.count(layer.defaultState)) {
            context.Warn("default state \"" + layer.defaultState + "\" does not exist; using the first");
            layer.defaultState.clear();
        }
        std::vector<AnimatorTransitionData> transitions;
        for (size_t ti = 0; ti < layer.transitions.size(); ++ti) {
            AnimatorTransitionData& t = layer.transitions[ti];
            PathScope scope(context, "transitions[" + std::to_string(ti) + "]");
            // An empty source or "Any" stands for every state, so only the target has to exist.
            const bool fromAny = t.from.empty() || t.from == "Any";
            if ((!fromAny && !stateNames.count(t.from)) || !stateNames.count(t.to)) {
                context.Warn("transition from \"" + t.from + "\" to \"" + t.to +
                             "\" names a state that does not exist; dropped");
                continue;
            }
            // The loop runs on after a bad condition, so one load reports them all before the
            // transition is dropped.
            bool conditionsOk = true;
            for (const auto& c : t.conditions) {
                AnimatorControllerParameterType type;
                if (!typeOf(c.parameter, type)) {
                    context.Warn("condition on unknown parameter \"" + c.parameter +
                                 "\"; transition dropped");
                    conditionsOk = false;
                } else if (!ConditionFits(c.mode, type)) {
                    context.Warn("condition mode does not fit parameter \"" + c.parameter +
                                 "\"; transition dropped");
                    conditionsOk = false;
                }
            }
            if (!conditionsOk) continue;
            // With neither a condition nor an exit time, nothing would say when the transition is
            // to happen.
            if (!t.hasExitTime && t.conditions.empty()) {
                context.Warn("a transition needs conditions or an exit time; dropped");
                continue;
            }
            // Corrected without a warning, unlike the other repairs here.
            if (t.duration < 0.0f) t.duration = 0.0f;
            transitions.push_back(t);
        }
        layer.transitions = std::move(transitions);
    }
}

// The duration is mended before the signals because it is their upper limit, and std::clamp needs
// a lower bound no greater than the upper one. In a timeline of 3 s a signal at 5 moves to 3; a
// duration of -2 becomes 0 and pulls every signal to 0.
void ValidateTimeline(TimelineAsset& timeline, const nlohmann::json&, ReadContext& context) {
    if (timeline.duration < 0.0) {
        context.Warn("a timeline's duration cannot be negative; using 0");
        timeline.duration = 0.0;
    }
    std::vector<SignalMarker> kept;
    for (size_t i = 0; i < timeline.signals.size(); ++i) {
        SignalMarker& s = timeline.signals[i];
        PathScope scope(context, "signals[" + std::to_string(i) + "]");
        if (s.method.empty()) {
            context.Warn("a signal needs a method name; dropped");
            continue;
        }
        if (s.time < 0.0 || s.time > timeline.duration) {
            context.Warn("signal time lies outside the timeline; clamped");
            s.time = std::clamp(s.time, 0.0, timeline.duration);
        }
        kept.push_back(std::move(s));
    }
    // Signals that share a time, including several clamped to the end, keep their written order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const SignalMarker& a, const SignalMarker& b) { return a.time < b.time; });
    timeline.signals = std::move(kept);
}

// Animations with a repeated name are only reported; both stay in the list.
void ValidateSkeleton(SkeletonData& skeleton, const nlohmann::json&, ReadContext& context) {
    std::set<std::string> names;
    for (auto& a : skeleton.animations) {
        if (!names.insert(a.name).second) context.Warn("animation \"" + a.name + "\" is named twice");
        if (a.duration < 0.0f) {
            context.Warn("animation \"" + a.name + "\" has a negative duration; using 0");
            a.duration = 0.0f;
        }
    }
    // A skeleton without skins keeps whatever default it names, and the emptiness test also guards
    // front() below.
    if (!skeleton.skins.empty() && !skeleton.HasSkin(skeleton.defaultSkin)) {
        context.Warn("default skin \"" + skeleton.defaultSkin + "\" is not among the skins; using the first");
        skeleton.defaultSkin = skeleton.skins.front();
    }
}

// Checks a record made in code (`kind` names it in messages), then stores it under its name, replacing
// an earlier one in place: states and components keep pointing at the same data.
template <class T>
const T* Put(std::unordered_map<std::string, std::unique_ptr<T>>& store, T value, const char* kind,
             const Validate<T>& validate) {
    // Validation runs before the store is touched, and on the copy passed in, so an existing
    // record is overwritten only with mended data.
    ReadContext context;
    context.file = std::string(kind) + " \"" + value.name + "\" made in code";
    // Code-made records say everything themselves (a state's loop flag too): no data to fall back on.
    validate(value, nlohmann::json::object(), context);
    // An empty slot is either a new name or one whose file failed to load earlier; in both cases
    // the name resolves from now on.
    auto& slot = store[value.name];
    if (slot)
        *slot = std::move(value);
    else
        slot = std::make_unique<T>(std::move(value));
    return slot.get();
}

}  // namespace

AnimationAssets::AnimationAssets(Engine& engine) : _engine(engine) {}

AnimationAssets::~AnimationAssets() = default;

// The four lookups differ only in map, folder, validator and type name. The type name must match
// the one registered, or the load ends in an error and null.
const AnimationClip* AnimationAssets::Clip(const std::string& name) {
    return Load<AnimationClip>(_clips, _engine.assets(), "clips", name, "AnimationClip", ValidateClip);
}

const AnimatorController* AnimationAssets::Controller(const std::string& name) {
    return Load<AnimatorController>(_controllers, _engine.assets(), "controllers", name, "AnimatorController",
                                    ValidateController);
}

const TimelineAsset* AnimationAssets::Timeline(const std::string& name) {
    return Load<TimelineAsset>(_timelines, _engine.assets(), "timelines", name, "TimelineAsset",
                               ValidateTimeline);
}

const SkeletonData* AnimationAssets::Skeleton(const std::string& name) {
    return Load<SkeletonData>(_skeletons, _engine.assets(), "skeletons", name, "SkeletonData",
                              ValidateSkeleton);
}

// The record is taken by value, so corrections made by the validator do not reach the caller's
// own; read the result through the returned pointer.
const AnimationClip* AnimationAssets::Add(AnimationClip clip) {
    return Put<AnimationClip>(_clips, std::move(clip), "clip", ValidateClip);
}

const AnimatorController* AnimationAssets::Add(AnimatorController controller) {
    return Put<AnimatorController>(_controllers, std::move(controller), "controller", ValidateController);
}

const TimelineAsset* AnimationAssets::Add(TimelineAsset timeline) {
    return Put<TimelineAsset>(_timelines, std::move(timeline), "timeline", ValidateTimeline);
}

const SkeletonData* AnimationAssets::Add(SkeletonData skeleton) {
    return Put<SkeletonData>(_skeletons, std::move(skeleton), "skeleton", ValidateSkeleton);
}

}  // namespace engine
