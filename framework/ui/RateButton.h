#pragma once

#include "engine/core/Handle.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class PopupRate;

// A star of the rate popup. The stars are art only: a tap changes nothing.
class RateButton : public engine::MonoBehaviour {
public:
    engine::Handle<engine::Button> btnClick;
    engine::Handle<engine::Image> imgStar;
    engine::Handle<engine::RectTransform> rtBackGround;

    void Awake() override;
    void SetUp(PopupRate* controller, int index);
    void OnClick() {}
    void Show() {}
    void Hide() {}

private:
    engine::Handle<PopupRate> _controller;
    int _index = 0;
};
