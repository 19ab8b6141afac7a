/*
 * Runs a controller's state machine for one object and writes the current state's clip onto that
 * object and its children. Each Advance moves the state time, takes at most one transition and
 * then samples the curves. Parameter values are stored in the controller's parameter order and
 * curve bindings in its state and curve order, so the same indices address both sides; changing
 * the controller therefore means resetting both. While enabled, the component is registered with
 * its scene's AnimatorSystem.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Has static lifetime because CurrentStateName returns a reference to it when there is no state.
const std::string EmptyName;

const char* TypeWord(AnimatorParameterType t) {
    switch (t) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}
} // namespace

// 32-bit FNV-1a over the name's bytes. The unsigned arithmetic wraps by design, and the result is
// reinterpreted as int, so ids can be negative and a negative id is not an error.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned char keeps values above 127 from being sign-extended, so the hash
    // does not depend on the platform's char signedness.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return int(h);
}

// A copy plays the same controller from its entry state; bindings are made afresh on its own tree.
Animator::Animator(const Animator& other)
    : Component(other), _controller(other._controller), _speed(other._speed) {
    ResetParameters();
}

// The old bindings are dropped before Rebind runs, so it has no pose to restore: the transforms
// stay as they are, and their current values become the defaults of the new bindings. Before
// waking, only the parameters and state are reset, and OnWake binds the curves.
void Animator::SetController(AnimatorController* controller) {
    _controller = controller;
    _bound = false;
    _bindings.clear();
    _curveBindings.clear();
    if (IsWoken())
        Rebind();
    else
        ResetParameters();
}

// Discards values set so far and returns to the entry state at time 0. Without a controller the
// state is -1, which the other methods treat as having nothing to play.
void Animator::ResetParameters() {
    _values.clear();
    _state = -1;
    _stateTime = 0;
    const AnimatorController* c = _controller.Get();
    if (!c) return;
    for (const AnimatorParameter& p : c->Parameters())
        _values.push_back({p.DefaultFloat, p.DefaultInt, p.DefaultBool});
    _state = c->EntryState();
}

// --- Parameters ------------------------------------------------------------------------------

void Animator::Warn(int id, std::string_view name, const std::string& problem) const {
    // Limits the log to one warning per id, as a bad call may repeat every frame. The id alone is
    // the key, so a different problem with the same id is not reported either.
    if (!_warned.insert(id).second) return;
    std::string label;
    if (name.empty())
        label.append("id ").append(std::to_string(id));
    else
        label.append("'").append(name).append("'");
    const AnimatorController* c = _controller.Get();
    Log::Warning("Animator on '{0}': parameter {1} {2} in controller '{3}'",
                 IsAttached() ? Name() : EmptyName, label, problem, c ? c->Name() : std::string("(none)"));
}

// Shared check behind the setters and getters: returns the index into _values, or -1 after
// warning. On -1 the setters change nothing and the getters return 0 or false.
int Animator::Lookup(int id, AnimatorParameterType type, std::string_view name) const {
    const AnimatorController* c = _controller.Get();
    const int p = c ? c->FindParameter(id) : -1;
    // The size test covers a controller that has more parameters than it had when _values was last
    // filled.
    if (p < 0 || size_t(p) >= _values.size()) {
        Warn(id, name, "does not exist");
        return -1;
    }
    const AnimatorParameterType actual = c->Parameters()[size_t(p)].Type;
    if (actual != type) {
        Warn(id, name, std::string("is a ") + TypeWord(actual) + ", not a " + TypeWord(type));
        return -1;
    }
    return p;
}

void Animator::SetFloat(int id, float value, std::string_view name) {
    if (int p = Lookup(id, AnimatorParameterType::Float, name); p >= 0) _values[size_t(p)].F = value;
}
void Animator::SetInteger(int id, int value, std::string_view name) {
    if (int p = Lookup(id, AnimatorParameterType::Int, name); p >= 0) _values[size_t(p)].I = value;
}
void Animator::SetBool(int id, bool value, std::string_view name) {
    if (int p = Lookup(id, AnimatorParameterType::Bool, name); p >= 0) _values[size_t(p)].B = value;
}
// A trigger is kept in the bool member and stays set until a transition uses it, ResetTrigger
// clears it or the parameters are reset.
void Animator::SetTrigger(int id, std::string_view name) {
    if (int p = Lookup(id, AnimatorParameterType::Trigger, name); p >= 0) _values[size_t(p)].B = true;
}
void Animator::ResetTrigger(int id, std::string_view name) {
    if (int p = Lookup(id, AnimatorParameterType::Trigger, name); p >= 0) _values[size_t(p)].B = false;
}

float Animator::GetFloat(int id) const {
    const int p = Lookup(id, AnimatorParameterType::Float, {});
    return p < 0 ? 0.0f : _values[size_t(p)].F;
}
int Animator::GetInteger(int id) const {
    const int p = Lookup(id, AnimatorParameterType::Int, {});
    return p < 0 ? 0 : _values[size_t(p)].I;
}
bool Animator::GetBool(int id) const {
    const AnimatorController* c = _controller.Get();
    // Triggers are looked for first because Lookup would report them as a type mismatch.
    const int p = c ? c->FindParameter(id) : -1;
    if (p >= 0 && c->Parameters()[size_t(p)].Type == AnimatorParameterType::Trigger)
        return _values[size_t(p)].B;
    const int b = Lookup(id, AnimatorParameterType::Bool, {});
    return b >= 0 && _values[size_t(b)].B;
}

// --- States ----------------------------------------------------------------------------------

void Animator::Play(int stateId, std::string_view name) {
    const AnimatorController* c = _controller.Get();
    const int s = c ? c->FindState(stateId) : -1;
    if (s < 0) {
        if (_warnedStates.insert(stateId).second)
            Log::Warning("Animator on '{0}': state '{1}' not found in controller '{2}'",
                         IsAttached() ? Name() : EmptyName,
                         name.empty() ? std::to_string(stateId) : std::string(name),
                         c ? c->Name() : "(none)");
        return;
    }
    // Asking for the state already playing does not restart it, so this may be called repeatedly.
    if (s == _state) return;
    Enter(s);
    // Applies the new state's first pose at once rather than at the next Advance. If the curves
    // are not bound yet, this does nothing.
    Sample();
}

void Animator::Enter(int state) {
    _state = state;
    _stateTime = 0;
}

const std::string& Animator::CurrentStateName() const {
    const AnimatorController* c = _controller.Get();
    if (!c || _state < 0) return EmptyName;
    return c->States()[size_t(_state)].Name;
}

// The test for _state >= 0 matters: an unknown name gives a negative index, which could otherwise
// match a state of -1.
bool Animator::IsInState(std::string_view state) const {
    const AnimatorController* c = _controller.Get();
    return c && _state >= 0 && c->FindState(state) == _state;
}

// Counts in clip lengths and is not wrapped: 3 seconds into a 2-second clip gives 1.5, looping or
// not. A clip of zero length is treated as lasting one second.
float Animator::NormalizedTime() const {
    const AnimatorController* c = _controller.Get();
    if (!c || _state < 0) return 0;
    const float length = c->States()[size_t(_state)].Clip.Length();
    return _stateTime / (length > 0 ? length : 1.0f);
}

void Animator::Rebind() {
    // Must come first: it needs the old bindings, and BindCurves records the transforms' current
    // values as the defaults. Binding from an animated pose would make that pose the default.
    RestoreDefaultPose();
    _bound = false;
    _bindings.clear();
    _curveBindings.clear();
    ResetParameters();
    if (IsAttached()) BindCurves();
    Sample();
}

// --- Frame step ------------------------------------------------------------------------------

void Animator::Advance(float deltaTime) {
    const AnimatorController* c = _controller.Get();
    if (!c || _state < 0) return;
    if (!_bound) BindCurves();
    const AnimatorState& state = c->States()[size_t(_state)];
    // The factors multiply: a component speed of 2, a state speed of 0.5 and a speed parameter of
    // 3 give a rate of 3, so a 0.1 s step adds 0.3 s.
    float rate = _speed * state.Speed;
    if (const int p = c->SpeedParameterOf(_state); p >= 0) rate *= _values[size_t(p)].F;
    _stateTime += deltaTime * rate;
    // Runs before sampling, so a newly entered state shows its pose at time 0 in this same step.
    // Time beyond the exit point is not carried over.
    TryTransition();
    Sample();
}

// All conditions must hold; an empty list counts as true, which lets a transition depend on exit
// time alone.
bool Animator::ConditionsHold(const AnimatorController::CompiledTransition& t) const {
    for (const auto& cond : t.Conditions) {
        const Value& v = _values[size_t(cond.Parameter)];
        const bool isInt =
            _controller->Parameters()[size_t(cond.Parameter)].Type == AnimatorParameterType::Int;
        const float number = isInt ? float(v.I) : v.F;
        bool ok = false;
        switch (cond.Mode) {
        case ConditionMode::If:
            ok = v.B;
            break;
        case ConditionMode::IfNot:
            ok = !v.B;
            break;
        case ConditionMode::Greater:
            ok = number > cond.Threshold;
            break;
        case ConditionMode::Less:
            ok = number < cond.Threshold;
            break;
        case ConditionMode::Equals:
            // The threshold is rounded to the nearest integer, halves away from zero: 2.5 matches
            // 3 and 2.4 matches 2.
            ok = v.I == int(std::lround(cond.Threshold));
            break;
        case ConditionMode::NotEqual:
            ok = v.I != int(std::lround(cond.Threshold));
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes the first transition in list order that qualifies, so the order within each pass is a
// priority. It returns right after entering the target, so a chain of states advances by one per
// call.
bool Animator::TryTransition() {
    const AnimatorController& c = *_controller;
    // Two passes: any-state transitions take precedence over the current state's own.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : c.Transitions()) {
            // A From of -1 marks an any-state transition.
            if (pass == 0 ? t.From != -1 : t.From != _state) continue;
            // Without this, an any-state transition whose condition stays true would re-enter its
            // own target on every step and hold it at time 0.
            if (pass == 0 && t.To == _state && !t.CanTransitionToSelf) continue;
            // Exit time is in clip lengths: 0.75 on a 2-second clip is reached at 1.5 s. On a
            // looping clip it stays reached in later loops, because NormalizedTime does not wrap.
            if (t.HasExitTime && NormalizedTime() < t.ExitTime) continue;
            if (t.Conditions.empty() && !t.HasExitTime) continue; // would fire every frame
            if (!ConditionsHold(t)) continue;
            // Triggers are cleared only once the whole transition has qualified. One that fails
            // another condition keeps its trigger set for a later step.
            for (const auto& cond : t.Conditions)
                if (c.Parameters()[size_t(cond.Parameter)].Type == AnimatorParameterType::Trigger)
                    _values[size_t(cond.Parameter)].B = false;
            Enter(t.To);
            return true;
        }
    }
    return false;
}

// --- Curves ----------------------------------------------------------------------------------

void Animator::BindCurves() {
    _bound = true;
    _bindings.clear();
    _curveBindings.clear();
    const AnimatorController* c = _controller.Get();
    if (!c || !IsAttached()) return;
    Transform& root = GetTransform();
    // Curves with the same path share one binding, across states too, so each path's default pose
    // is recorded once.
    std::vector<std::string> paths; // parallel to _bindings
    for (const AnimatorState& s : c->States()) {
        // Every state gets an entry, even one without curves, so that Sample can index by state
        // number.
        std::vector<int>& perCurve = _curveBindings.emplace_back();
        for (const TransformCurve& curve : s.Clip.Curves()) {
            int index = -1;
            for (size_t i = 0; i < paths.size(); ++i)
                if (paths[i] == curve.Path) index = int(i);
            if (index < 0) {
                Transform* t = curve.Path.empty() ? &root : root.Find(curve.Path);
                if (!t)
                    Log::Warning(
                        "Animator on '{0}': clip '{1}' of state '{2}' animates '{3}', which is not a child",
                        Name(), s.Clip.Name(), s.Name, curve.Path);
                // A path that was not found still gets a binding, with an empty target. This keeps
                // the indices aligned with the curves and limits the warning to once per path;
                // Sample skips it.
                Binding b;
                if (t) {
                    b.Target = &t->GetSceneObject();
                    b.DefaultPosition = t->LocalPosition();
                    b.DefaultRotation = t->LocalRotation();
                    b.DefaultScale = t->LocalScale();
                }
                index = int(_bindings.size());
                _bindings.push_back(b);
                paths.push_back(curve.Path);
            }
            // Collects the animated properties as bits: position (0) and scale (2) together give 1
            // | 4 = 5.
            _bindings[size_t(index)].Animated |= uint8_t(1u << unsigned(curve.Property));
            perCurve.push_back(index);
        }
    }
}

// Puts back only the properties that some curve animates, so values set elsewhere on the others
// survive. Targets that no longer exist are skipped.
void Animator::RestoreDefaultPose() {
    for (Binding& b : _bindings) {
        SceneObject* o = b.Target.Get();
        if (!o) continue;
        Transform& t = o->GetTransform();
        auto animated = [&](CurveProperty p) { return (b.Animated & (1u << unsigned(p))) != 0; };
        if (animated(CurveProperty::LocalPosition)) t.SetLocalPosition(b.DefaultPosition);
        if (animated(CurveProperty::LocalEulerAngles)) t.SetLocalRotation(b.DefaultRotation);
        if (animated(CurveProperty::LocalScale)) t.SetLocalScale(b.DefaultScale);
    }
}

void Animator::Sample() {
    const AnimatorController* c = _controller.Get();
    // The size test guards against a controller that has gained states since the curves were
    // bound.
    if (!c || _state < 0 || !_bound || size_t(_state) >= _curveBindings.size()) return;
    const AnimationClip& clip = c->States()[size_t(_state)].Clip;
    const float time = clip.ClipTime(_stateTime);
    const std::vector<int>& perCurve = _curveBindings[size_t(_state)];
    // Values are written directly, with no blending between states. A property that this state's
    // clip does not animate keeps whatever it last had.
    for (size_t i = 0; i < clip.Curves().size(); ++i) {
        SceneObject* o = _bindings[size_t(perCurve[i])].Target.Get();
        if (!o) continue;
        const Vector3 v = clip.Evaluate(i, time);
        Transform& t = o->GetTransform();
        switch (clip.Curves()[i].Property) {
        case CurveProperty::LocalPosition:
            t.SetLocalPosition(v);
            break;
        case CurveProperty::LocalEulerAngles:
            t.SetLocalEulerAngles(v);
            break;
        case CurveProperty::LocalScale:
            t.SetLocalScale(v);
            break;
        }
    }
}

// --- Lifecycle -------------------------------------------------------------------------------

void Animator::OnWake() {
    if (!_bound) BindCurves();
    Sample();
}

void Animator::OnEnable() {
    // Enabling again after a disable starts over from the default pose and the entry state. The
    // first enable skips this, so parameters set beforehand are kept.
    if (_wasDisabled) Rebind();
    GetScene().EnsureSystem<AnimatorSystem>().Add(this);
    _registered = true;
}

void Animator::OnDisable() {
    _wasDisabled = true;
    // The system is looked up without creating it, and may be absent.
    if (_registered)
        if (auto* s = GetScene().GetSystem<AnimatorSystem>()) s->Remove(this);
    _registered = false;
}

} // namespace engine
