/*
 * Gives animation tests a stepped engine, clips built in code and characters that log the events
 * they receive. The probe's methods append lines to one static journal, and Take hands those lines
 * to the test and empties it. The journal outlives a fixture, so StartEngine clears it before the
 * engine starts.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "support/EngineTestSupport.h"

namespace anim_test {

// Receives events by name and writes "<method>(<argument>)@<frame>" to a journal.
class EventProbe : public engine::MonoBehaviour {
public:
    static std::vector<std::string>& Journal() {
        // One list serves all probes, so lines from several characters appear together in call
        // order.
        static std::vector<std::string> journal;
        return journal;
    }
    void Hit() { Note("Hit()"); }
    void HitInt(int value) { Note("HitInt(" + std::to_string(value) + ")"); }
    // std::to_string writes six decimals, so 0.5 is logged as HitFloat(0.500000).
    void HitFloat(float value) { Note("HitFloat(" + std::to_string(value) + ")"); }
    void HitString(std::string value) { Note("HitString(" + value + ")"); }
    void Step(int value) { Note("Step(" + std::to_string(value) + ")"); }

private:
    // The frame is read at the moment of the call: Step(3) received in frame 5 becomes
    // "Step(3)@5".
    void Note(const std::string& what) {
        Journal().push_back(what + "@" + std::to_string(engine::Time::frameCount()));
    }
};

using Lines = std::vector<std::string>;

inline Lines Take() {
    Lines out;
    // Swapping with an empty list leaves the journal empty, so the next Take returns only newer
    // lines.
    out.swap(EventProbe::Journal());
    return out;
}

// An engine over scratch assets, with clips made in code.
class AnimFixture : public testing_support::EngineFixture {
public:
    void StartEngine() {
        EventProbe::Journal().clear();
        Start();
        engine->Step(0.0);  // frame 1: clocks start at 0
    }
    engine::AnimationAssets& assetsService() { return engine->Service<engine::AnimationAssets>(); }
    const engine::AnimationClip* Clip(const std::string& name, float length, bool loop,
                                      std::vector<engine::ClipEvent> events = {}) {
        return assetsService().Add(engine::AnimationClip{name, length, loop, std::move(events)});
    }
    engine::GameObject* Character(const std::string& name = "Character") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<EventProbe>();
        return go;
    }
};

}  // namespace anim_test
