#include "framework/ui/UILoading.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<UILoading> registration("UILoading", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("loadingBg", &UILoading::loadingBg)
        .Field("loadingLb", &UILoading::loadingLb)
        .Field("progressBar", &UILoading::progressBar)
        .Field("root", &UILoading::root)
        .Method("Write", &UILoading::Write);
});
}  // namespace

void UILoading::Progress(float p, float speed) {
    _target = p;
    _speed = speed;
}

void UILoading::SetProgress(float p) {
    _speed = 0.0f;
    if (progressBar) progressBar->SetValue(p);
}

void UILoading::Update() {
    if (!progressBar || _speed <= 0.0f) return;
    const float value = progressBar->value();
    const float step = _speed * engine::Time::deltaTime();
    progressBar->SetValue(value < _target ? std::min(value + step, _target)
                                          : std::max(value - step, _target));
}

void UILoading::Write(const std::string& text) {
    if (loadingLb) loadingLb->SetText(text);
}

void UILoading::ChangeLoadingBackground(const std::string& sprite) {
    if (loadingBg) loadingBg->sprite = sprite;
}
