#pragma once

#include <functional>
#include <string>

#include "engine/anim/IAnimationTicked.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// Stands in for a 2D skeletal animation drawn in the UI: one animation on track 0 (name, loop,
// track time by scaled time × time scale), skin, tint colour. Animation names, durations and skins
// come from the skeleton data. A non-looping animation calls the completion callback once when it
// reaches its end and holds there. Nothing is drawn: Apply/Refresh bring the shown state (skin
// included) up to date, which the frame also does after each advance.
class SkeletonGraphic : public Component, public IAnimationTicked {
public:
    const SkeletonData* skeletonData = nullptr;
    std::string startingAnimation;
    bool startingLoop = false;
    std::string initialSkinName;
    float timeScale = 1.0f;
    Color color = Color::white();

    // Only track 0 exists; an unknown animation or another track is reported and changes nothing.
    bool SetAnimation(int trackIndex, const std::string& animationName, bool loop);
    const std::string& animationName() const { return _animation; }
    bool loop() const { return _loop; }
    float trackTime() const { return _trackTime; }
    // Duration of the current animation (0 without one).
    float animationDuration() const;
    void ClearTrack();

    // An unknown skin is reported and changes nothing.
    bool SetSkin(const std::string& skinName);
    const std::string& skinName() const { return _skin; }
    // The attachments follow the skin only once the slots go back to the setup pose.
    void SetSlotsToSetupPose();
    // The skin whose attachments show.
    const std::string& shownSkinName() const { return _shownSkin; }
    // Poses the skeleton from the animation state / rebuilds the graphic at once instead of at the
    // frame's animation pass; headless both just bring the shown state up to date.
    void Apply() { _dirty = false; }
    void Refresh() { _dirty = false; }
    // A change of animation, skin or slots not yet shown.
    bool isDirty() const { return _dirty; }

    void SetCompleteCallback(std::function<void(const std::string& animation)> callback) {
        _onComplete = std::move(callback);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void AnimationTick(float deltaTime) override;

private:
    std::string _animation;
    bool _loop = false;
    float _trackTime = 0.0f;
    bool _completed = false;
    std::string _skin;
    std::string _shownSkin;
    bool _dirty = false;
    std::function<void(const std::string&)> _onComplete;
};

}  // namespace engine
