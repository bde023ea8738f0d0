/*
 * Registers the controller data model by field name, so a whole state machine can be described as
 * data. The registrations run from the innermost parts outwards: enums, parameters, conditions,
 * transitions, states, layers, then the controller that holds them. Animator reads the filled
 * structs and refers to states and parameters by their name strings.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationAssets.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
// The numbers repeat the enumerator values in the header and must change together with them; the
// gaps are part of the values.
const EnumRegistration<AnimatorControllerParameterType> parameterTypeNames(
    {{"Float", 1}, {"Int", 3}, {"Bool", 4}, {"Trigger", 9}});
const EnumRegistration<AnimatorConditionMode> conditionModeNames(
    {{"If", 1}, {"IfNot", 2}, {"Greater", 3}, {"Less", 4}, {"Equals", 6}, {"NotEqual", 7}});

// All three defaults exist for each parameter, and the type decides which one is used. A trigger
// uses defaultBool.
const TypeRegistration<AnimatorParameterData> parameterRegistration("AnimatorParameter", [](auto& t) {
    t.Field("name", &AnimatorParameterData::name)
        .Field("type", &AnimatorParameterData::type)
        .Field("defaultFloat", &AnimatorParameterData::defaultFloat)
        .Field("defaultInt", &AnimatorParameterData::defaultInt)
        .Field("defaultBool", &AnimatorParameterData::defaultBool);
});

// The threshold matters only to the numeric modes; If and IfNot ignore it.
const TypeRegistration<AnimatorConditionData> conditionRegistration("AnimatorCondition", [](auto& t) {
    t.Field("mode", &AnimatorConditionData::mode)
        .Field("parameter", &AnimatorConditionData::parameter)
        .Field("threshold", &AnimatorConditionData::threshold);
});

// Transitions belong to the layer, not to a state. Their order in the data matters: the first that
// passes is taken, after the any-state ones have been tried.
const TypeRegistration<AnimatorTransitionData> transitionRegistration("AnimatorTransition", [](auto& t) {
    t.Field("from", &AnimatorTransitionData::from)
        .Field("to", &AnimatorTransitionData::to)
        .Field("conditions", &AnimatorTransitionData::conditions)
        .Field("hasExitTime", &AnimatorTransitionData::hasExitTime)
        .Field("exitTime", &AnimatorTransitionData::exitTime)
        .Field("duration", &AnimatorTransitionData::duration);
});

const TypeRegistration<AnimatorStateData> stateRegistration("AnimatorState", [](auto& t) {
    t.Field("name", &AnimatorStateData::name)
        .Field("clip", &AnimatorStateData::clip)
        .Field("speed", &AnimatorStateData::speed)
        .Field("loop", &AnimatorStateData::loop);
});

const TypeRegistration<AnimatorLayerData> layerRegistration("AnimatorLayer", [](auto& t) {
    t.Field("name", &AnimatorLayerData::name)
        .Field("weight", &AnimatorLayerData::weight)
        .Field("defaultState", &AnimatorLayerData::defaultState)
        .Field("states", &AnimatorLayerData::states)
        .Field("transitions", &AnimatorLayerData::transitions);
});

const TypeRegistration<AnimatorController> controllerRegistration("AnimatorController", [](auto& t) {
    t.Field("parameters", &AnimatorController::parameters).Field("layers", &AnimatorController::layers);
});
}  // namespace

}  // namespace engine
