#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatedPose.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/IAnimationTicked.h"
#include "engine/core/Component.h"

namespace engine {

// Stands in for the engine's state-machine animator: parameters by name or hash, the controller's
// states and transitions (conditions, exit time, cross-fade duration), layers with weights, and
// its clips' events on this object. The frame updates it by scaled time × speed; Update(dt) steps
// it by hand (Update(0) takes transitions whose conditions hold and fires nothing).
class Animator : public Component, public IAnimationTicked, public IAnimatedPoseSource {
public:
    const AnimatorController* controller = nullptr;
    float speed = 1.0f;
    bool applyRootMotion = false;  // stored; headless there is no root motion to apply

    // Stable across runs and builds (32-bit FNV-1a of the name).
    static int StringToHash(const std::string& name);

    // Uses another controller (or none) and rebinds.
    void SetController(const AnimatorController* newController);

    // A parameter that does not exist, or of another type, is reported once and left alone.
    void SetBool(const std::string& name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(const std::string& name) const;
    bool GetBool(int id) const;
    void SetInteger(const std::string& name, int value);
    void SetInteger(int id, int value);
    int GetInteger(const std::string& name) const;
    int GetInteger(int id) const;
    void SetFloat(const std::string& name, float value);
    void SetFloat(int id, float value);
    float GetFloat(const std::string& name) const;
    float GetFloat(int id) const;
    // A trigger stays set until a transition uses it.
    void SetTrigger(const std::string& name);
    void SetTrigger(int id);
    void ResetTrigger(const std::string& name);
    void ResetTrigger(int id);
    bool HasParameter(int id) const;

    // Jumps to a state at once (layer -1: the first layer that has it).
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = 0.0f);
    // Blends into a state from its start over `duration` seconds; the state already playing is left be.
    void CrossFade(const std::string& stateName, float duration, int layer = -1);
    void CrossFade(int stateNameHash, float duration, int layer = -1);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being blended into, or an empty info outside a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    int layerCount() const { return static_cast<int>(_layers.size()); }
    int GetLayerIndex(const std::string& layerName) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Back to the default states at time 0 with the parameters at their defaults.
    void Rebind();
    void Update(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void AnimationTick(float deltaTime) override { Update(deltaTime); }
    AnimatedPose SampleAnimatedPose(const std::vector<Handle<Transform>>& bones) const override;

private:
    struct Parameter {
        std::string name;
        int hash;
        AnimatorControllerParameterType type;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;
    };
    struct LayerRuntime {
        int current = -1;  // state index in the controller layer
        int next = -1;     // state being blended into
        float weight = 1.0f;
    };

    // A parameter or state as the caller gave it: by name, or by hash alone. The name is kept only
    // for the message when nothing answers to it.
    struct NameOrHash {
        NameOrHash(const std::string& name) : hash(StringToHash(name)), name(&name) {}
        NameOrHash(int hash) : hash(hash) {}
        int hash;
        const std::string* name = nullptr;
    };

    Parameter* FindParameter(NameOrHash key, AnimatorControllerParameterType type);
    const Parameter* FindParameter(NameOrHash key, AnimatorControllerParameterType type) const;
    template <class T>
    void SetParameter(NameOrHash key, AnimatorControllerParameterType type, T Parameter::*field, T value);
    template <class T>
    T GetParameter(NameOrHash key, AnimatorControllerParameterType type, T Parameter::*field) const;
    bool Find(int stateHash, int& layer, int& state) const;
    // Find, reporting once a state that does not exist.
    bool Locate(NameOrHash key, int& layer, int& state);
    void PlayState(NameOrHash key, int layer, float normalizedTime);
    void CrossFadeState(NameOrHash key, float duration, int layer);
    AnimationState* GraphState(int layer, int state);
    const AnimationState* ExistingGraphState(int layer, int state) const;
    AnimatorStateInfo InfoOf(int layer, int state) const;
    void StartState(int layer, int state, float duration);
    void TakeTransitions(int layer, int stateBefore, double normalizedBefore);
    bool ConditionsHold(const AnimatorTransitionData& transition) const;
    void ConsumeTriggers(const AnimatorTransitionData& transition);
    bool EnsureBound();

    AnimationGraph _graph;
    const AnimatorController* _bound = nullptr;
    std::vector<Parameter> _parameters;
    std::vector<LayerRuntime> _layers;
    std::vector<std::vector<int>> _stateHashes;
};

}  // namespace engine
