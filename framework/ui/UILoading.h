#pragma once

#include "engine/core/MonoBehaviour.h"

// The loading view: a progress bar that moves linearly towards its target. Minimal for now: it keeps
// the bar's value and its shown state; the panel framework gives it its look.
class UILoading : public engine::MonoBehaviour {
public:
    // The bar moves towards `progress` at `speed` per second; a speed of 0 puts it there at once.
    void Progress(float progress, float speed);
    void Show();
    void Hide();

    float value() const { return _value; }
    float target() const { return _target; }
    bool shown() const { return _shown; }

    void Update() override;

private:
    float _value = 0.0f;
    float _target = 0.0f;
    float _speed = 0.0f;
    bool _shown = false;
};
