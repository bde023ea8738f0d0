#pragma once

#include "engine/async/Tween.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"

// Tweens a group's alpha to `to`; the group is the tween's target, so killing by the group stops it, and
// a group destroyed mid-fade is left alone.
engine::Tween FadeCanvasGroup(const engine::Handle<engine::CanvasGroup>& group, float to, float duration);
