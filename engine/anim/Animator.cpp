/*
 * Runs a data-defined state machine on top of an animation graph. Binding copies the controller's
 * parameters and state-name hashes into this instance and starts a default state on each layer
 * that has states. An update steps the graph, completes finished cross-fades, then lets layers
 * that are not mid-fade take at most one transition each, through the same StartState that Play
 * and CrossFade use. The runtime arrays are indexed by position in the bound controller, so
 * parameter, state and update calls pass through EnsureBound, which rebinds when the controller
 * field has changed.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipState.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<Animator> registration("Animator", [](auto& t) {
    // The builder's type is a template parameter here, so the `template` keyword is needed for
    // Base<Component> to parse as a template call.
    t.template Base<Component>();
    t.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion);
    t.Method("Rebind", &Animator::Rebind);
    // SetTrigger and ResetTrigger are overloaded on name and hash; the cast picks the name
    // version, as the bare member name would be ambiguous.
    t.Method("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger));
    t.Method("ResetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::ResetTrigger));
});

const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "float";
        case AnimatorControllerParameterType::Int:
            return "int";
        case AnimatorControllerParameterType::Bool:
            return "bool";
        case AnimatorControllerParameterType::Trigger:
            return "trigger";
    }
    // Reached only when the value is none of the enumerators, for example a number cast to the
    // enum.
    return "?";
}

// Graph states are keyed by their place in the controller, never by pointers into its data.
const void* StateKey(int state) {
    // The added 1 keeps state 0 from turning into a null key. Keys repeat between layers (state 2
    // is key 3 in each), so a key means something only within its own layer.
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(state) + 1);
}
}  // namespace

bool AnimatorStateInfo::IsName(const std::string& name) const {
    return Animator::StringToHash(name) == shortNameHash;
}

int Animator::StringToHash(const std::string& name) {
    uint32_t hash = 2166136261u;
    // Reading bytes as unsigned char gives names with non-ASCII characters the same hash whether
    // plain char is signed or not. The multiplication relies on unsigned wrap-around, which is
    // well defined.
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::SetController(const AnimatorController* newController) {
    controller = newController;
    Rebind();
}

bool Animator::EnsureBound() {
    // The controller is a public field that can be assigned without SetController, so the change
    // is noticed here by comparing it with the one last bound. Returns false when there is no
    // controller to work with.
    if (controller != _bound) Rebind();
    return controller != nullptr;
}

void Animator::Rebind() {
    _bound = controller;
    _graph.SetOwner(gameObject());
    for (int i = 0; i < _graph.layerCount(); ++i) {
        AnimationLayer* layer = _graph.Layer(i);
        // The list is read afresh on each turn because DestroyState shrinks it; the loop ends only
        // when the layer has no states left.
        while (!layer->states().empty())
            layer->DestroyState(layer->states().back().get());
    }
    _parameters.clear();
    _layers.clear();
    _stateHashes.clear();
    // With no controller the animator stays bound to nothing, with its arrays empty, so layer
    // queries fall through to their defaults.
    if (!controller) return;
    for (const auto& p : controller->parameters) {
        Parameter param{p.name, StringToHash(p.name), p.type};
        param.floatValue = p.defaultFloat;
        param.intValue = p.defaultInt;
        param.boolValue = p.defaultBool;
        _parameters.push_back(param);
    }
    for (size_t li = 0; li < controller->layers.size(); ++li) {
        const AnimatorLayerData& data = controller->layers[li];
        std::vector<int> hashes;
        for (const auto& s : data.states)
            hashes.push_back(StringToHash(s.name));
        _stateHashes.push_back(std::move(hashes));
        LayerRuntime runtime;
        runtime.weight = data.weight;
        // The runtime entry has to be in place before StartState below, which reads the layer's
        // weight and current state from it.
        _layers.push_back(runtime);
        _graph.Layer(static_cast<int>(li))->SetWeight(data.weight);
        // An empty or unknown default name leaves the first state chosen. If several states share
        // the name, the last of them wins.
        int first = 0;
        for (size_t si = 0; si < data.states.size(); ++si)
            if (data.states[si].name == data.defaultState) first = static_cast<int>(si);
        if (!data.states.empty()) StartState(static_cast<int>(li), first, 0.0f);
    }
}

Animator::Parameter* Animator::FindParameter(NameOrHash key, AnimatorControllerParameterType type) {
    return const_cast<Parameter*>(static_cast<const Animator*>(this)->FindParameter(key, type));
}

const Animator::Parameter* Animator::FindParameter(NameOrHash key,
                                                   AnimatorControllerParameterType type) const {
    // Getters are const but may still be the first call after a controller change, so the lazy
    // rebind has to cast const away.
    const_cast<Animator*>(this)->EnsureBound();
    for (const Parameter& p : _parameters) {
        if (p.hash != key.hash) continue;
        // The search ends at the first matching hash: a parameter of another type is reported and
        // treated as absent, so a float is never read through its int slot.
        if (p.type != type) {
            AnimationSystem::WarnOnce("animator-type:" + p.name, "animator parameter \"" + p.name +
                                                                     "\" is a " + TypeName(p.type) +
                                                                     ", not a " + TypeName(type));
            return nullptr;
        }
        return &p;
    }
    // A caller that passed only a hash has no name to show, so the message identifies the
    // parameter as "#" followed by the number.
    const std::string label = key.name ? *key.name : "#" + std::to_string(key.hash);
    AnimationSystem::WarnOnce("animator-param:" + label,
                              "animator parameter \"" + label + "\" does not exist");
    return nullptr;
}

template <class T>
void Animator::SetParameter(NameOrHash key, AnimatorControllerParameterType type, T Parameter::*field,
                            T value) {
    // The member pointer selects which of the parameter's three value slots is written. When the
    // lookup fails nothing changes, and FindParameter has already made the report.
    if (Parameter* p = FindParameter(key, type)) p->*field = value;
}

template <class T>
T Animator::GetParameter(NameOrHash key, AnimatorControllerParameterType type, T Parameter::*field) const {
    const Parameter* p = FindParameter(key, type);
    // A failed lookup reads as the type's zero value: false, 0 or 0.0.
    return p ? p->*field : T{};
}

bool Animator::HasParameter(int id) const {
    // Unlike the getters, this test ignores the type and reports nothing, so it suits probing for
    // optional parameters.
    const_cast<Animator*>(this)->EnsureBound();
    for (const Parameter& p : _parameters)
        if (p.hash == id) return true;
    return false;
}

using P = AnimatorControllerParameterType;

void Animator::SetBool(const std::string& name, bool value) {
    SetParameter(name, P::Bool, &Parameter::boolValue, value);
}
void Animator::SetBool(int id, bool value) {
    SetParameter(id, P::Bool, &Parameter::boolValue, value);
}
bool Animator::GetBool(const std::string& name) const {
    return GetParameter(name, P::Bool, &Parameter::boolValue);
}
bool Animator::GetBool(int id) const {
    return GetParameter(id, P::Bool, &Parameter::boolValue);
}
void Animator::SetInteger(const std::string& name, int value) {
    SetParameter(name, P::Int, &Parameter::intValue, value);
}
void Animator::SetInteger(int id, int value) {
    SetParameter(id, P::Int, &Parameter::intValue, value);
}
int Animator::GetInteger(const std::string& name) const {
    return GetParameter(name, P::Int, &Parameter::intValue);
}
int Animator::GetInteger(int id) const {
    return GetParameter(id, P::Int, &Parameter::intValue);
}
void Animator::SetFloat(const std::string& name, float value) {
    SetParameter(name, P::Float, &Parameter::floatValue, value);
}
void Animator::SetFloat(int id, float value) {
    SetParameter(id, P::Float, &Parameter::floatValue, value);
}
float Animator::GetFloat(const std::string& name) const {
    return GetParameter(name, P::Float, &Parameter::floatValue);
}
float Animator::GetFloat(int id) const {
    return GetParameter(id, P::Float, &Parameter::floatValue);
}
void Animator::SetTrigger(const std::string& name) {
    // Triggers share the bool slot; the type check keeps SetBool from touching them. What sets
    // them apart is that ConsumeTriggers clears the slot when a transition is taken.
    SetParameter(name, P::Trigger, &Parameter::boolValue, true);
}
void Animator::SetTrigger(int id) {
    SetParameter(id, P::Trigger, &Parameter::boolValue, true);
}
void Animator::ResetTrigger(const std::string& name) {
    SetParameter(name, P::Trigger, &Parameter::boolValue, false);
}
void Animator::ResetTrigger(int id) {
    SetParameter(id, P::Trigger, &Parameter::boolValue, false);
}

bool Animator::Find(int stateHash, int& layer, int& state) const {
    // `layer` is both input and output. A negative value searches the layers in order and comes
    // back as the one that matched; otherwise only that layer is searched, and one past the end
    // finds nothing. On failure both outputs keep their values.
    const int from = layer < 0 ? 0 : layer;
    const int to = layer < 0 ? static_cast<int>(_stateHashes.size()) - 1 : layer;
    for (int l = from; l <= to && l < static_cast<int>(_stateHashes.size()); ++l)
        for (size_t s = 0; s < _stateHashes[l].size(); ++s)
            if (_stateHashes[l][s] == stateHash) {
                layer = l;
                state = static_cast<int>(s);
                return true;
            }
    return false;
}

AnimationState* Animator::GraphState(int layer, int state) {
    // Needs a bound controller and valid indices; nothing is checked here. Loop and speed are
    // applied again on each call, so the graph state follows the controller's data even when it
    // already existed.
    const AnimatorStateData& data = controller->layers[layer].states[state];
    auto* s = static_cast<ClipState*>(_graph.Layer(layer)->GetOrCreateState(StateKey(state), data.clip));
    s->SetLooping(data.loop);
    s->SetSpeed(data.speed);
    return s;
}

const AnimationState* Animator::ExistingGraphState(int layer, int state) const {
    // Looks up without creating, so queries don't add states to the graph. A state index of -1,
    // meaning none, gives null.
    if (layer < 0 || layer >= _graph.layerCount() || state < 0) return nullptr;
    return const_cast<AnimationGraph&>(_graph).Layer(layer)->FindState(StateKey(state));
}

void Animator::StartState(int layer, int state, float duration) {
    AnimationLayer* graphLayer = _graph.Layer(layer);
    AnimationState* s = GraphState(layer, state);
    // Graph states are reused between plays, so the time left from the last visit has to be
    // cleared.
    s->SetNormalizedTime(0.0f);
    graphLayer->Play(s, duration, FadeMode::FixedDuration);
    // Layer weights are the animator's to set, not the play's.
    graphLayer->SetWeight(_layers[layer].weight);
    LayerRuntime& runtime = _layers[layer];
    // A timed fade from another state keeps `current` and records the target in `next` until
    // Update sees the fade finish. With current 0, starting state 2 over 0.25 s gives next 2; over
    // 0 s it makes current 2 at once. Starting the current state again also takes the second
    // branch and drops any pending `next`.
    if (duration > 0.0f && runtime.current >= 0 && runtime.current != state) {
        runtime.next = state;
    } else {
        runtime.current = state;
        runtime.next = -1;
    }
}

bool Animator::Locate(NameOrHash key, int& layer, int& state) {
    if (!EnsureBound()) return false;
    if (Find(key.hash, layer, state)) return true;
    if (key.name)
        AnimationSystem::WarnOnce("animator-state:" + *key.name,
                                  "animator state \"" + *key.name + "\" does not exist");
    else
        AnimationSystem::WarnOnce("animator-state#" + std::to_string(key.hash),
                                  "animator state #" + std::to_string(key.hash) + " does not exist");
    return false;
}

void Animator::PlayState(NameOrHash key, int layer, float normalizedTime) {
    int s = -1;
    if (!Locate(key, layer, s)) return;
    StartState(layer, s, 0.0f);
    // Has to follow StartState, which rewinds the state to 0 and would discard the requested time.
    GraphState(layer, s)->SetNormalizedTime(normalizedTime);
}

void Animator::CrossFadeState(NameOrHash key, float duration, int layer) {
    int s = -1;
    if (!Locate(key, layer, s)) return;
    // Does nothing only when the state is current and no fade is running. During a fade from A to
    // B, asking for A goes on to StartState and brings A back.
    if (_layers[layer].current == s && _layers[layer].next < 0) return;
    StartState(layer, s, duration);
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    PlayState(stateName, layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    PlayState(stateNameHash, layer, normalizedTime);
}

void Animator::CrossFade(const std::string& stateName, float duration, int layer) {
    CrossFadeState(stateName, duration, layer);
}

void Animator::CrossFade(int stateNameHash, float duration, int layer) {
    CrossFadeState(stateNameHash, duration, layer);
}

AnimatorStateInfo Animator::InfoOf(int layer, int state) const {
    AnimatorStateInfo info;
    // Also covers state -1, so asking for the next state outside a transition returns a default
    // info.
    if (!controller || layer < 0 || layer >= static_cast<int>(_layers.size()) || state < 0) return info;
    const AnimatorStateData& data = controller->layers[layer].states[state];
    info.shortNameHash = _stateHashes[layer][state];
    info.speed = data.speed;
    info.loop = data.loop;
    const float clipLength = data.clip ? data.clip->length : 0.0f;
    // A 2 s clip at speed -2 reports 1 s. At speed 0 the unscaled clip length is reported, which
    // avoids the division.
    info.length = data.speed != 0.0f ? clipLength / std::fabs(data.speed) : clipLength;
    if (const AnimationState* s = ExistingGraphState(layer, state)) info.normalizedTime = s->normalizedTime();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const_cast<Animator*>(this)->EnsureBound();
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return {};
    return InfoOf(layer, _layers[layer].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    const_cast<Animator*>(this)->EnsureBound();
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return {};
    return InfoOf(layer, _layers[layer].next);
}

bool Animator::IsInTransition(int layer) const {
    const_cast<Animator*>(this)->EnsureBound();
    return layer >= 0 && layer < static_cast<int>(_layers.size()) && _layers[layer].next >= 0;
}

int Animator::GetLayerIndex(const std::string& layerName) const {
    // Reads the controller directly, without binding, as the names live only there. The first
    // layer with the name is returned, or -1.
    if (!controller) return -1;
    for (size_t i = 0; i < controller->layers.size(); ++i)
        if (controller->layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    const_cast<Animator*>(this)->EnsureBound();
    return layer >= 0 && layer < static_cast<int>(_layers.size()) ? _layers[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    EnsureBound();
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) {
        AnimationSystem::WarnOnce("animator-layer:" + std::to_string(layer),
                                  "animator layer " + std::to_string(layer) + " does not exist");
        return;
    }
    // Negative weights become 0; there is no upper limit. The value is kept in the runtime entry
    // as well as the graph because StartState restores it from there after each play.
    _layers[layer].weight = std::max(0.0f, weight);
    _graph.Layer(layer)->SetWeight(_layers[layer].weight);
}

void Animator::Update(float deltaTime) {
    if (!EnsureBound()) return;
    // Zero or negative delta gives a step of 0, so time stands still, though transitions without
    // an exit time can still be taken below.
    const float step = deltaTime > 0.0f ? deltaTime * speed : 0.0f;
    // Each layer's state and time are noted before the step, so that TakeTransitions can tell
    // which exit times the step crossed.
    std::vector<std::pair<int, double>> before;
    for (size_t l = 0; l < _layers.size(); ++l) {
        const AnimationState* s = ExistingGraphState(static_cast<int>(l), _layers[l].current);
        before.emplace_back(_layers[l].current, s ? s->normalizedTime() : 0.0);
    }
    // Made before Evaluate because an event may destroy this object; the handle is then tested
    // first, before any member is read.
    const Handle<Animator> self(this);
    _graph.Evaluate(step);
    // Events may have removed this animator, or rebound or swapped its controller.
    if (!self || _bound != controller || before.size() != _layers.size()) return;
    for (size_t l = 0; l < _layers.size(); ++l) {
        LayerRuntime& runtime = _layers[l];
        if (runtime.next >= 0) {
            const AnimationState* next = ExistingGraphState(static_cast<int>(l), runtime.next);
            // While the target is still fading in or below full weight, the layer keeps its `next`
            // and takes no transitions. A target missing from the graph counts as finished.
            if (next && (next->isFading() || next->weight() < 1.0f)) continue;
            runtime.current = runtime.next;
            runtime.next = -1;
        }
        // After a fade has just completed, the noted state is still the old one. TakeTransitions
        // then sees a different state and leaves exit times for the next update.
        TakeTransitions(static_cast<int>(l), before[l].first, before[l].second);
    }
}

namespace {
// Whether normalised time went past the exit time: once for exit times of 1 and more, on every
// loop for exit times below 1.
bool ExitPassed(double exitTime, double from, double to) {
    // The range leaves out `from` and includes `to`, so a boundary reached exactly by one update
    // is not counted again by the next.
    if (exitTime >= 1.0) return from < exitTime && exitTime <= to;
    // Picks the first loop whose exit point lies after `from`. For exit time 0.75 and a step from
    // 1.25 to 1.8, floor(0.5) + 1 gives k = 1, and 1.75 lies in the step, so it passes. From 1.8
    // to 2.1, k = 2 gives 2.75, which is not reached.
    const double k = std::max(0.0, std::floor(from - exitTime) + 1.0);
    return k + exitTime > from && k + exitTime <= to;
}
}  // namespace

void Animator::TakeTransitions(int layer, int stateBefore, double normalizedBefore) {
    const AnimatorLayerData& data = controller->layers[layer];
    const int current = _layers[layer].current;
    if (current < 0) return;
    const AnimationState* s = ExistingGraphState(layer, current);
    const double now = s ? s->normalizedTime() : 0.0;
    // Exit times are tested only when the same state was current before the step and its time went
    // forward. A zero step or a state changed by an event therefore never passes an exit time.
    const bool moved = stateBefore == current && now > normalizedBefore;
    // Transitions from any state are asked first, then those of the current state, in data order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransitionData& t : data.transitions) {
            const bool fromAny = t.from.empty() || t.from == "Any";
            // The first pass keeps only any-state transitions, the second only those naming the
            // current state.
            if (pass == 0 ? !fromAny : (fromAny || t.from != data.states[current].name)) continue;
            int to = -1;
            for (size_t i = 0; i < data.states.size(); ++i)
                if (data.states[i].name == t.to) to = static_cast<int>(i);
            // Unknown targets are skipped. An any-state transition into the current state is
            // skipped too, or a condition that stays true would restart it on every update; a
            // transition that names its own state in `from` may still do so.
            if (to < 0 || (fromAny && to == current)) continue;
            if (t.hasExitTime && !(moved && ExitPassed(t.exitTime, normalizedBefore, now))) continue;
            // Exit time and conditions must both pass. With neither set, the transition is taken
            // on the first update that reaches it.
            if (!ConditionsHold(t)) continue;
            // Triggers are cleared only once every test has passed, so a rejected transition
            // leaves them set. Layers run in order and share parameters, so a trigger used by
            // layer 0 is already clear when layer 1 looks.
            ConsumeTriggers(t);
            StartState(layer, to, t.duration);
            // At most one transition per layer and update; the new state's own transitions wait
            // for a later update.
            return;
        }
    }
}

bool Animator::ConditionsHold(const AnimatorTransitionData& transition) const {
    // All conditions must hold, and an empty list does. A condition naming an unknown parameter
    // fails.
    for (const AnimatorConditionData& c : transition.conditions) {
        const Parameter* p = nullptr;
        for (const Parameter& candidate : _parameters)
            if (candidate.name == c.parameter) p = &candidate;
        if (!p) return false;
        // The type decides which modes can hold at all: If and IfNot fail on numbers, and Greater
        // and Less fail on bools and triggers, whatever their values.
        const bool isNumber = p->type == P::Float || p->type == P::Int;
        const float number = p->type == P::Float ? p->floatValue : static_cast<float>(p->intValue);
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = !isNumber && p->boolValue;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !isNumber && !p->boolValue;
                break;
            case AnimatorConditionMode::Greater:
                holds = isNumber && number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = isNumber && number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The float threshold is truncated to int, so 2.7 compares as 2. Float parameters
                // fail both equality modes.
                holds = p->type == P::Int && p->intValue == static_cast<int>(c.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                holds = p->type == P::Int && p->intValue != static_cast<int>(c.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransitionData& transition) {
    // Clears only the triggers this transition names; plain bools keep their value, so a condition
    // on one can hold again next update.
    for (const AnimatorConditionData& c : transition.conditions)
        for (Parameter& p : _parameters)
            if (p.name == c.parameter && p.type == P::Trigger) p.boolValue = false;
}

void Animator::Awake() {
    _graph.SetOwner(gameObject());
    // Binding here starts the default states before any update has run.
    Rebind();
}

void Animator::OnEnable() {
    // While joined, the animator is stepped through AnimationTick, which forwards to Update.
    AnimationSystem::Join(*this, *this);
}

void Animator::OnDisable() {
    AnimationSystem::Leave(*this);
}

AnimatedPose Animator::SampleAnimatedPose(const std::vector<Handle<Transform>>& bones) const {
    // The pose is built from the bone list alone; neither the graph nor the current states are
    // read.
    return AnimatedPose(bones);
}

}  // namespace engine
