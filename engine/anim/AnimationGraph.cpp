/*
 * Steps the layers of one object. Evaluate first moves fades and state times and gathers the
 * events passed into a local list, then stops what has faded out, and last fires the events in
 * time order. Callbacks therefore run after all movement and see the times and weights of the end
 * of the step; a state they play starts to move on the next step. Each queued event holds a handle
 * to its state and that state's time epoch, which shows whether an earlier callback has made it
 * void.
 */
#include "engine/anim/AnimationGraph.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// An event passed in this step, waiting its turn.
struct PendingEvent {
    double at;  // seconds into the step
    int layer;
    int order;  // state's place on its layer
    int seq;
    Handle<AnimationState> state;
    uint32_t epoch = 0;
    bool isEnd = false;
    const ClipEvent* clipEvent = nullptr;
    ClipEvent call;
    std::function<void()> callback;
};
}  // namespace

AnimationGraph::AnimationGraph(GameObject* owner) : _owner(owner) {
    Layer(0);
}

AnimationGraph::~AnimationGraph() = default;

AnimationLayer* AnimationGraph::Layer(int index) {
    if (index < 0) {
        Debug::LogWarning("animation layer " + std::to_string(index) + " does not exist");
        return nullptr;
    }
    // Gaps are filled so that a layer's index is also its place in the list: Layer(2) on a new
    // graph adds layers 1 and 2.
    while (static_cast<int>(_layers.size()) <= index)
        _layers.push_back(std::make_unique<AnimationLayer>(*this, static_cast<int>(_layers.size())));
    return _layers[index].get();
}

void AnimationGraph::Evaluate(float deltaTime) {
    if (!(deltaTime > 0.0f)) return;  // nothing moves; negative or NaN steps are ignored too
    const double dt = deltaTime;
    std::vector<PendingEvent> pending;
    std::vector<PassedClipEvent> passed;
    std::vector<AnimationLayer*> layersFadedOut;
    std::vector<AnimationState*> statesFadedOut;

    for (size_t li = 0; li < _layers.size(); ++li) {
        AnimationLayer& layer = *_layers[li];
        // Read before UpdateFade, so that a layer reaching 0 in this step still counts as visible
        // at its start.
        const float layerWeightBefore = layer._weight;
        if (layer.UpdateFade(deltaTime)) layersFadedOut.push_back(&layer);
        for (size_t si = 0; si < layer._states.size(); ++si) {
            AnimationState& state = *layer._states[si];
            const float weightBefore = state._weight * layerWeightBefore;
            if (state.UpdateFade(deltaTime)) statesFadedOut.push_back(&state);
            const float weightAfter = state._weight * layer._weight;
            if (!state._playing) continue;
            // Copied before it is cleared below. A step that does not move time forward leaves the
            // flag set, so events at the start time wait for the first step that does.
            const bool fromStart = state._fromStart;
            double from = 0.0, to = 0.0;
            if (!state.Advance(dt, layer._speed, from, to)) continue;
            state._fromStart = false;
            // Time has moved by now; only the events of a state unseen at both ends of the step
            // are dropped.
            if (weightBefore <= 0.0f && weightAfter <= 0.0f) continue;

            // Turns a normalised time into seconds within the step: going from 0.5 to 1.0 in 0.2
            // s, an event at 0.75 gets 0.1. Advance returned true, so to - from is above 0.
            auto timeAt = [&](double n) { return dt * (n - from) / (to - from); };
            int seq = 0;
            auto push = [&](double n) -> PendingEvent& {
                PendingEvent& p = pending.emplace_back();
                p.at = timeAt(n);
                p.layer = static_cast<int>(li);
                p.order = static_cast<int>(si);
                p.seq = seq++;
                p.state = &state;
                return p;
            };
            passed.clear();
            state.CollectClipEvents(from, to, fromStart, passed);
            for (const PassedClipEvent& e : passed)
                push(e.normalizedTime).clipEvent = e.event;
            for (const auto& e : state._events) {
                const double n = e.normalizedTime;
                if ((n > from || (fromStart && n == from)) && n <= to) {
                    // The callback or call is copied, as an earlier event may clear or grow the
                    // state's _events before this one fires.
                    PendingEvent& p = push(n);
                    if (e.callback)
                        p.callback = e.callback;
                    else
                        p.call = e.call;
                }
            }
            // A state on its way out (or on a layer on its way out) has no end to reach.
            const double end = state._normalizedEndTime;
            // An end equal to `from` does not count, so the end event is not queued again by the
            // step after the one that landed on it.
            if (state._endCallback && end > from && end <= to && state._targetWeight > 0.0f &&
                layer._targetWeight > 0.0f) {
                PendingEvent& p = push(end);
                p.isEnd = true;
                p.callback = state._endCallback;
            }
        }
    }

    // Stopping raises a state's epoch, so it comes before the epochs are recorded below. Clip and
    // play events passed in the last step of a fade-out thus still fire.
    for (AnimationState* s : statesFadedOut)
        s->Stop();
    for (AnimationLayer* l : layersFadedOut)
        l->Stop();
    if (pending.empty()) return;

    for (PendingEvent& p : pending)
        p.epoch = p.state->_timeEpoch;
    // Events at the same moment go by layer, then by the state's place on it, then as gathered:
    // clip events, the play's events, the end event.
    std::stable_sort(pending.begin(), pending.end(), [](const PendingEvent& a, const PendingEvent& b) {
        if (a.at != b.at) return a.at < b.at;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });

    // Events may remove this graph's object at once: from here on only locals and handles are used.
    const Handle<GameObject> owner = _owner;
    for (PendingEvent& p : pending) {
        AnimationState* state = p.state.get();
        // Destroyed, restarted or given a new time by an earlier event of this step: the rest is void.
        if (!state || state->_timeEpoch != p.epoch) continue;
        if (p.isEnd) {
            // Tested again because an earlier callback may have paused the state or begun a
            // fade-out, neither of which changes the epoch.
            if (!state->_playing || state->_targetWeight <= 0.0f || state->_layer->_targetWeight <= 0.0f)
                continue;
            p.callback();
        } else if (p.callback) {
            p.callback();
        } else {
            const ClipEvent& call = p.clipEvent ? *p.clipEvent : p.call;
            if (GameObject* target = owner.get())
                AnimationSystem::SendToObject(*target, call.method, call.argument);
        }
    }
}

}  // namespace engine
