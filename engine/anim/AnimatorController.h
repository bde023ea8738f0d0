#pragma once

#include <string>
#include <vector>

namespace engine {

struct AnimationClip;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

// How a transition condition reads its parameter: bools and triggers with If/IfNot, numbers with
// Greater/Less, ints also with Equals/NotEqual.
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorParameterData {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorConditionData {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// "from" empty or "Any" is a transition from any state. Exit time is normalised; the cross-fade
// duration is in seconds.
struct AnimatorTransitionData {
    std::string from;
    std::string to;
    std::vector<AnimatorConditionData> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.25f;
};

// A state plays one clip; "loop" left out of the data follows the clip's own flag.
struct AnimatorStateData {
    std::string name;
    const AnimationClip* clip = nullptr;
    float speed = 1.0f;
    bool loop = false;
};

struct AnimatorLayerData {
    std::string name;
    float weight = 1.0f;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransitionData> transitions;
};

// The data-defined state machine of an Animator (assets/anim/controllers/<name>.json).
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameterData> parameters;
    std::vector<AnimatorLayerData> layers;
};

}  // namespace engine
