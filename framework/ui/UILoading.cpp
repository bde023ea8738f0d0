#include "framework/ui/UILoading.h"

#include "engine/async/Tweens.h"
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
    engine::Tweens::Kill(this);
    if (!progressBar) return;
    engine::Handle<engine::Slider> bar = progressBar;
    engine::Tweens::To([bar] { return bar ? bar->value() : 0.0f; },
                       [bar](const float& value) {
                           if (bar) bar->SetValue(value);
                       },
                       p, speed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetTarget(this);
}

void UILoading::SetProgress(float p) {
    engine::Tweens::Kill(this);
    if (progressBar) progressBar->SetValue(p);
}

void UILoading::Write(const std::string& text) {
    if (loadingLb) loadingLb->SetText(text);
}

void UILoading::ChangeLoadingBackground(const std::string& sprite) {
    if (loadingBg) loadingBg->sprite = sprite;
}
