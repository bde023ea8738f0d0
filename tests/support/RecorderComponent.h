/*
 * Lets a test read back the order in which lifecycle hooks ran, by having each recorder append
 * text entries to one journal shared through a function-local static. A test sets the next label,
 * adds the recorder, then compares the journal.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"

namespace testing_support {

// Writes "<label>.<Hook>" to a shared journal for every lifecycle hook, and can run an action in one.
class Recorder : public engine::MonoBehaviour {
public:
    // Entries stay from one test to the next in the same process; the returned reference lets a
    // test clear them first.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

    // Label for the next recorder made, so its Awake is already labelled.
    static std::string& NextLabel() {
        static std::string next = "r";
        return next;
    }

    // Copied once at construction, so changing NextLabel() later renames no existing recorder.
    std::string label = NextLabel();
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onDestroy, onEnable;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void FixedUpdate() override { Note("FixedUpdate", {}); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", {}); }
    void OnDisable() override { Note("OnDisable", {}); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override {
        Journal().push_back(label + ".Pause(" + (paused ? "1" : "0") + ")");
    }
    void OnApplicationFocus(bool focused) override {
        Journal().push_back(label + ".Focus(" + (focused ? "1" : "0") + ")");
    }
    void OnApplicationQuit() override { Journal().push_back(label + ".Quit"); }

private:
    void Note(const char* hook, const std::function<void(Recorder&)>& action) {
        // The entry goes in before the action runs, so hooks the action triggers are journalled
        // after it.
        Journal().push_back(label + "." + hook);
        if (action) action(*this);
    }
};

}  // namespace testing_support
