/*
 * Connects a star's button, if it has one, to OnClick when the object wakes, and keeps the popup
 * and index that SetUp passes in.
 */
#include "framework/ui/RateButton.h"

#include "engine/core/TypeRegistration.h"
#include "framework/ui/PopupRate.h"

namespace {
const engine::TypeRegistration<RateButton> registration("RateButton", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("btnClick", &RateButton::btnClick)
        .Field("imgStar", &RateButton::imgStar)
        .Field("rtBackGround", &RateButton::rtBackGround);
});
}  // namespace

void RateButton::Awake() {
    if (btnClick) btnClick->onClick.AddListener([this] { OnClick(); }, this);
}

void RateButton::SetUp(PopupRate* controller, int index) {
    _controller = controller;
    _index = index;
}
