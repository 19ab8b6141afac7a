/*
 * Maps the animation module's content fields to C++ members, so that controllers, their nested
 * clips and Animator components can be filled from content. The Reflect functions name each type's
 * fields, while RegisterAnimTypes makes the enums, the controller asset and the component known to
 * a registry. Filling fields bypasses methods such as AddCurve, so the controller and the Animator
 * each hook a load callback that derives their remaining state.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

// The bound on Time matters to clip length: AnimationClip starts its length at 0 and only raises
// it to later key times.
void Keyframe::Reflect(TypeBuilder<Keyframe>& t) {
    t.Field("Time", &Keyframe::Time, AtLeast(0)).Field("Value", &Keyframe::Value);
}

void TransformCurve::Reflect(TypeBuilder<TransformCurve>& t) {
    t.Field("Path", &TransformCurve::Path)
        .Field("Property", &TransformCurve::Property)
        .Field("Interpolation", &TransformCurve::Interpolation)
        .Field("Keys", &TransformCurve::Keys);
}

// These fields are written straight into the members, and the clip's length is not among them.
// Until Rebuild has run, the length does not account for loaded curves and their keys may be
// unsorted.
void AnimationClip::Reflect(TypeBuilder<AnimationClip>& t) {
    t.Field("Name", &AnimationClip::_name)
        .Field("Loop", &AnimationClip::_loop)
        .Field("Curves", &AnimationClip::_curves);
}

void AnimatorParameter::Reflect(TypeBuilder<AnimatorParameter>& t) {
    t.Field("Name", &AnimatorParameter::Name)
        .Field("Type", &AnimatorParameter::Type)
        .Field("DefaultFloat", &AnimatorParameter::DefaultFloat)
        .Field("DefaultInt", &AnimatorParameter::DefaultInt)
        .Field("DefaultBool", &AnimatorParameter::DefaultBool);
}

void AnimatorCondition::Reflect(TypeBuilder<AnimatorCondition>& t) {
    t.Field("Parameter", &AnimatorCondition::Parameter)
        .Field("Mode", &AnimatorCondition::Mode)
        .Field("Threshold", &AnimatorCondition::Threshold);
}

void AnimatorTransition::Reflect(TypeBuilder<AnimatorTransition>& t) {
    t.Field("From", &AnimatorTransition::From)
        .Field("To", &AnimatorTransition::To)
        .Field("Conditions", &AnimatorTransition::Conditions)
        .Field("HasExitTime", &AnimatorTransition::HasExitTime)
        .Field("ExitTime", &AnimatorTransition::ExitTime)
        .Field("CanTransitionToSelf", &AnimatorTransition::CanTransitionToSelf);
}

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& t) {
    t.Field("Name", &AnimatorState::Name)
        .Field("Clip", &AnimatorState::Clip)
        .Field("Speed", &AnimatorState::Speed)
        .Field("SpeedParameter", &AnimatorState::SpeedParameter);
}

// Transitions and the entry state load into separate authored members. Animator reads neither
// directly: it uses Transitions() and EntryState(), so Rebuild has to run after the fields are
// filled.
void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t) {
    t.Field("Parameters", &AnimatorController::_parameters)
        .Field("States", &AnimatorController::_states)
        .Field("Transitions", &AnimatorController::_authoredTransitions)
        .Field("EntryState", &AnimatorController::_authoredEntry)
        .OnLoaded(&AnimatorController::Rebuild);
}

// Only the controller and the speed are content. The load callback then sizes the parameter values
// to that controller and selects its entry state.
void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("Controller", &Animator::_controller)
        .Field("Speed", &Animator::_speed)
        .OnLoaded(&Animator::ResetParameters);
}

void RegisterAnimTypes(TypeRegistry& r) {
    r.RegisterEnum<AnimatorParameterType>({{"Float", AnimatorParameterType::Float},
                                           {"Int", AnimatorParameterType::Int},
                                           {"Bool", AnimatorParameterType::Bool},
                                           {"Trigger", AnimatorParameterType::Trigger}});
    r.RegisterEnum<ConditionMode>({{"If", ConditionMode::If},
                                   {"IfNot", ConditionMode::IfNot},
                                   {"Greater", ConditionMode::Greater},
                                   {"Less", ConditionMode::Less},
                                   {"Equals", ConditionMode::Equals},
                                   {"NotEqual", ConditionMode::NotEqual}});
    // The numeric values of this enum also serve as bit positions in the 8-bit Animated mask of an
    // Animator binding, so they must stay below 8.
    r.RegisterEnum<CurveProperty>({{"LocalPosition", CurveProperty::LocalPosition},
                                   {"LocalEulerAngles", CurveProperty::LocalEulerAngles},
                                   {"LocalScale", CurveProperty::LocalScale}});
    r.RegisterEnum<CurveInterpolation>(
        {{"Linear", CurveInterpolation::Linear}, {"Smooth", CurveInterpolation::Smooth}});
    r.RegisterAsset<AnimatorController>();
    r.RegisterComponent<Animator>();
}

} // namespace engine
