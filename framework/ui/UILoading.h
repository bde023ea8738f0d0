#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// The view that covers scene loads: a background, a label and a progress bar.
class UILoading : public engine::MonoBehaviour {
public:
    engine::Handle<engine::Image> loadingBg;
    engine::Handle<engine::Text> loadingLb;
    engine::Handle<engine::Slider> progressBar;
    // Its object is what is shown and hidden.
    engine::Handle<engine::Canvas> root;

    // Moves the bar towards `p` at `speed` per second of game time, replacing the previous move; 0
    // never moves it. The loader calls it every frame, so the move is stepped here rather than by a
    // tween, which would be replaced before its first step.
    void Progress(float p, float speed);
    // Stops any move and puts the bar at `p` at once.
    void SetProgress(float p);
    void Write(const std::string& text);
    void ChangeLoadingBackground(const std::string& sprite);

    void Update() override;

private:
    float _target = 0.0f;
    float _speed = 0.0f;
};
