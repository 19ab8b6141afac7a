/*
 * Turns parameters, states and transitions given by name into tables the animator can run by
 * index. Names are hashed with Animator::StringToHash, two maps lead from hash to vector index,
 * and transitions keep only those indices. A name must therefore be added before anything that
 * refers to it, or the call throws. Content takes the same path: Rebuild replays the lists read
 * from the asset through the public Add calls, so both sources meet the same checks.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/content/ContentError.h"
#include "engine/core/Errors.h"

namespace engine {

AnimatorController& AnimatorController::AddParameter(AnimatorParameter parameter) {
    // Overwrites any Id the caller filled in, so the id always matches the name.
    parameter.Id = Animator::StringToHash(parameter.Name);
    if (parameter.Name.empty())
        throw ArgumentError("AnimatorController '" + Name() + "': a parameter has no name");
    // The check compares hashes, so two different names with the same hash are refused as well;
    // each id leads to exactly one index.
    if (_parameterById.contains(parameter.Id))
        throw ArgumentError("AnimatorController '" + Name() + "': parameter '" + parameter.Name +
                            "' is declared twice");
    // The size before the push is the index the parameter is about to get: the third one added is
    // stored under 2.
    _parameterById.emplace(parameter.Id, int(_parameters.size()));
    _parameters.push_back(std::move(parameter));
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    return AddParameter({std::move(name), AnimatorParameterType::Float, defaultValue, 0, false, 0});
}
AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
    return AddParameter({std::move(name), AnimatorParameterType::Int, 0, defaultValue, false, 0});
}
AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    return AddParameter({std::move(name), AnimatorParameterType::Bool, 0, 0, defaultValue, 0});
}
AnimatorController& AnimatorController::AddTrigger(std::string name) {
    return AddParameter({std::move(name), AnimatorParameterType::Trigger, 0, 0, false, 0});
}

AnimatorController& AnimatorController::AddState(AnimatorState state) {
    const int id = Animator::StringToHash(state.Name);
    if (state.Name.empty()) throw ArgumentError("AnimatorController '" + Name() + "': a state has no name");
    if (_stateById.contains(id))
        throw ArgumentError("AnimatorController '" + Name() + "': state '" + state.Name +
                            "' is declared twice");
    // Everything that can be refused is checked before the first table changes, so a rejected
    // state leaves the controller as it was.
    int speed = -1;
    if (!state.SpeedParameter.empty()) {
        speed = RequireParameter(state.SpeedParameter, "speed parameter");
        if (_parameters[size_t(speed)].Type != AnimatorParameterType::Float)
            throw ArgumentError("AnimatorController '" + Name() + "': speed parameter '" +
                                state.SpeedParameter + "' of state '" + state.Name + "' is not a float");
    }
    // The map entry, the speed index and the state go in together; SpeedParameterOf relies on
    // _speedParameters having one element per state, with -1 where none is named.
    _stateById.emplace(id, int(_states.size()));
    _speedParameters.push_back(speed);
    _states.push_back(std::move(state));
    // The first state becomes the entry until SetEntryState picks another.
    if (_entry < 0) _entry = 0;
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition t) {
    CompiledTransition c;
    c.From = t.From.empty() ? -1 : RequireState(t.From, "transition source");
    c.To = RequireState(t.To, "transition target");
    c.HasExitTime = t.HasExitTime;
    c.ExitTime = t.ExitTime;
    c.CanTransitionToSelf = t.CanTransitionToSelf;
    for (const AnimatorCondition& cond : t.Conditions) {
        const int p = RequireParameter(cond.Parameter, "condition parameter");
        const AnimatorParameterType type = _parameters[size_t(p)].Type;
        const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        const bool flagMode = cond.Mode == ConditionMode::If || cond.Mode == ConditionMode::IfNot;
        const bool intOnly = cond.Mode == ConditionMode::Equals || cond.Mode == ConditionMode::NotEqual;
        // Bool and trigger go only with If and IfNot, numbers only with the other modes. Greater
        // on a bool fails because flag is true and flagMode false; Equals on a float passes that
        // test but is stopped by intOnly.
        if (flag != flagMode || (intOnly && type != AnimatorParameterType::Int))
            throw ArgumentError("AnimatorController '" + Name() + "': the condition on '" + cond.Parameter +
                                "' (" + t.From + " -> " + t.To + ") does not fit the parameter's type");
        c.Conditions.push_back({p, cond.Mode, cond.Threshold});
    }
    // Reached only when every condition resolved, so no half-built transition is stored. The
    // append keeps declaration order, which decides which transition is tried first.
    _transitions.push_back(std::move(c));
    return *this;
}

AnimatorController& AnimatorController::SetEntryState(std::string_view name) {
    _entry = RequireState(std::string(name), "entry state");
    return *this;
}

void AnimatorController::Rebuild() {
    // The lists are moved aside because the Add calls below append to these same members; the
    // clear that follows puts the moved-from vectors into a known empty state.
    std::vector<AnimatorParameter> parameters = std::move(_parameters);
    std::vector<AnimatorState> states = std::move(_states);
    _parameters.clear();
    _states.clear();
    _speedParameters.clear();
    _transitions.clear();
    _parameterById.clear();
    _stateById.clear();
    _entry = -1;
    // Phases in dependency order: parameters, states (and their clips), transitions, entry.
    std::string at; // the entry being added, for the error
    try {
        for (size_t i = 0; i < parameters.size(); ++i) {
            at = "Parameters[" + std::to_string(i) + "]";
            AddParameter(std::move(parameters[i]));
        }
        for (size_t i = 0; i < states.size(); ++i) {
            at = "States[" + std::to_string(i) + "]";
            // Runs inside the try, so an ArgumentError from the clip is reported against the state
            // that holds it.
            states[i].Clip.Rebuild();
            AddState(std::move(states[i]));
        }
        for (size_t i = 0; i < _authoredTransitions.size(); ++i) {
            at = "Transitions[" + std::to_string(i) + "]";
            AddTransition(_authoredTransitions[i]);
        }
        at = "EntryState";
        // With no authored entry, the first state stays the entry.
        if (!_authoredEntry.empty()) SetEntryState(_authoredEntry);
    } catch (const ArgumentError& e) {
        // A bad second state, for example, is reported at States[1], since at still holds the
        // entry being added when the exception was thrown.
        throw ContentError("assets/" + AssetPath() + ".json", at, e.what());
    }
    // The compiled transitions replace the authored ones; another Rebuild needs the list filled
    // from content again.
    _authoredTransitions.clear();
}

int AnimatorController::FindParameter(int id) const {
    auto it = _parameterById.find(id);
    return it == _parameterById.end() ? -1 : it->second;
}
int AnimatorController::FindState(int id) const {
    auto it = _stateById.find(id);
    return it == _stateById.end() ? -1 : it->second;
}
int AnimatorController::FindState(std::string_view name) const {
    return FindState(Animator::StringToHash(name));
}

// Turns the -1 of a failed lookup into an exception, so callers can index with the result
// unchecked; what says in the message which role the name played.
int AnimatorController::RequireParameter(const std::string& name, const char* what) const {
    const int p = FindParameter(Animator::StringToHash(name));
    if (p < 0)
        throw ArgumentError("AnimatorController '" + Name() + "': " + what + " '" + name +
                            "' is not a parameter");
    return p;
}
int AnimatorController::RequireState(const std::string& name, const char* what) const {
    const int s = FindState(name);
    if (s < 0)
        throw ArgumentError("AnimatorController '" + Name() + "': " + what + " '" + name +
                            "' is not a state");
    return s;
}

} // namespace engine
