#pragma once
// AnimatorController: the asset an Animator plays. It declares parameters (float, int, bool,
// trigger) with defaults, states (each with an optional clip, a speed and optionally a float
// parameter that multiplies that speed), one entry state (the first state added unless set), and
// transitions between states on conditions over the parameters, optionally waiting for an exit
// time. A transition with no source state is an any-state transition: it is checked before the
// current state's own transitions, and never re-enters the current state unless it allows it.
// A transition needs conditions or an exit time; one with neither never fires.
//
// Build order: parameters and states first, then the transitions that name them; a name that
// does not exist is refused at once with an ArgumentError naming the controller and the name.
// Owned by the content store (or by the test that builds it); Animators hold a Ref to it.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/content/Asset.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    float DefaultFloat = 0;
    int DefaultInt = 0;
    bool DefaultBool = false; // also the default of a trigger (normally false)
    int Id = 0;               // StringToHash(Name), filled by AddParameter
    static void Reflect(TypeBuilder<AnimatorParameter>& t);
};

enum class ConditionMode {
    If,       // bool or trigger is set
    IfNot,    // bool is not set
    Greater,  // float or int above the threshold
    Less,     // float or int below the threshold
    Equals,   // int equal to the threshold
    NotEqual, // int not equal to the threshold
};

struct AnimatorCondition {
    std::string Parameter;
    ConditionMode Mode = ConditionMode::If;
    float Threshold = 0;
    static void Reflect(TypeBuilder<AnimatorCondition>& t);
};

struct AnimatorTransition {
    std::string From; // empty: from any state
    std::string To;
    std::vector<AnimatorCondition> Conditions; // all must hold
    bool HasExitTime = false;
    float ExitTime = 1;               // normalised time of the source state at which it may fire
    bool CanTransitionToSelf = false; // any-state transitions only
    static void Reflect(TypeBuilder<AnimatorTransition>& t);
};

struct AnimatorState {
    std::string Name;
    AnimationClip Clip; // a clip without curves animates nothing
    float Speed = 1;
    std::string SpeedParameter; // float parameter multiplying Speed; empty for none
    static void Reflect(TypeBuilder<AnimatorState>& t);
};

// Content: {"type": "AnimatorController", "Parameters": [...], "States": [...],
// "Transitions": [...], "EntryState": "Idle"}; checked when loaded, with the same rules.
class AnimatorController : public Asset {
public:
    // Resolved forms the Animator runs on (indices instead of names).
    struct CompiledCondition {
        int Parameter;
        ConditionMode Mode;
        float Threshold;
    };
    struct CompiledTransition {
        int From; // -1 for any state
        int To;
        std::vector<CompiledCondition> Conditions;
        bool HasExitTime;
        float ExitTime;
        bool CanTransitionToSelf;
    };

    explicit AnimatorController(std::string name = {}) : _name(std::move(name)) {}

    // The name given in code, else the asset's name.
    std::string Name() const { return _name.empty() ? Asset::Name() : _name; }

    static void Reflect(TypeBuilder<AnimatorController>& t);

    AnimatorController& AddParameter(AnimatorParameter parameter);
    AnimatorController& AddFloat(std::string name, float defaultValue = 0);
    AnimatorController& AddInt(std::string name, int defaultValue = 0);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddState(AnimatorState state);
    AnimatorController& AddTransition(AnimatorTransition transition);
    AnimatorController& SetEntryState(std::string_view name);

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<CompiledTransition>& Transitions() const { return _transitions; }
    int EntryState() const { return _entry; }
    // State speed parameter index per state (-1 for none), parallel to States().
    int SpeedParameterOf(int state) const { return _speedParameters[size_t(state)]; }

    // Index of the parameter or state with this hash id, or -1.
    int FindParameter(int id) const;
    int FindState(int id) const;
    int FindState(std::string_view name) const;

private:
    // Content: builds the compiled tables from the authored lists; errors are ContentErrors
    // naming the asset file and the entry.
    void Rebuild();
    int RequireParameter(const std::string& name, const char* what) const;
    int RequireState(const std::string& name, const char* what) const;

    std::string _name;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<int> _speedParameters;
    std::vector<CompiledTransition> _transitions;
    std::unordered_map<int, int> _parameterById;
    std::unordered_map<int, int> _stateById;
    int _entry = -1;
    // As read from content, before Rebuild.
    std::vector<AnimatorTransition> _authoredTransitions;
    std::string _authoredEntry;
};

} // namespace engine
