#pragma once
// Animator: plays an AnimatorController on its object. It keeps the controller's parameter values
// and its current state, and once per frame (in the Tick phase, after update hooks, on game
// time) it advances the state, takes at most one transition whose conditions hold (any-state
// transitions first, then the current state's, each in declaration order) and samples the
// current state's clip onto the child objects the clip's curves name.
//
// Rules:
// - Parameters are set and read by name or by the id StringToHash(name) gives; both reach the
//   same value. An unknown name, or a setter of the wrong kind, logs one warning per name.
// - A trigger stays set until a transition that tests it fires (which consumes it) or until
//   ResetTrigger / Rebind.
// - Play(state) enters the state at its start, unless it is already the current state, which
//   then keeps running undisturbed.
// - Rebind() returns to the entry state at time 0 with every parameter at its default, and puts
//   every property a clip animates back to the value it had when the animator first bound it.
// - Playback rate: Speed() × state speed × the state's speed parameter, if it names one.
// - Deactivated and activated again, it starts over as after Rebind (the first activation keeps
//   whatever was set before it).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Animator : public Component {
public:
    Animator() = default;
    Animator(const Animator& other);

    // A stable 32-bit FNV-1a hash of the name, the same in every run and build.
    static int StringToHash(std::string_view name);

    AnimatorController* Controller() const { return _controller.Get(); }
    // Sets the controller and rebinds. None leaves the animator inert.
    void SetController(AnimatorController* controller);

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
    void SetFloat(int id, float value) { SetFloat(id, value, {}); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
    void SetInteger(int id, int value) { SetInteger(id, value, {}); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
    void SetBool(int id, bool value) { SetBool(id, value, {}); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name); }
    void SetTrigger(int id) { SetTrigger(id, {}); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name), name); }
    void ResetTrigger(int id) { ResetTrigger(id, {}); }

    // Unknown parameters read as 0 / false.
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;

    void Play(std::string_view state) { Play(StringToHash(state), state); }
    void Play(int stateId) { Play(stateId, {}); }
    void Rebind();

    // The current state's name ("" with no controller), and whether it is `state`.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view state) const;
    // Seconds of state time divided by the clip's length (a state without a clip counts 1 s);
    // grows past 1 as a looping clip repeats.
    float NormalizedTime() const;
    float StateTime() const { return _stateTime; }

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // One animation step of `deltaTime` seconds; the scene's animator system calls it each frame.
    void Advance(float deltaTime);

    // Content fields: "Controller" ({"asset": ...}), "Speed".
    static void Reflect(TypeBuilder<Animator>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float F = 0;
        int I = 0;
        bool B = false;
    };
    struct Binding {
        Ref<SceneObject> Target; // none when the path was not found
        Vector3 DefaultPosition, DefaultScale;
        Quaternion DefaultRotation;
        uint8_t Animated = 0; // bit per CurveProperty some clip writes
    };

    void SetFloat(int id, float value, std::string_view name);
    void SetInteger(int id, int value, std::string_view name);
    void SetBool(int id, bool value, std::string_view name);
    void SetTrigger(int id, std::string_view name);
    void ResetTrigger(int id, std::string_view name);
    void Play(int stateId, std::string_view name);
    // The parameter index for `id` when it has `type` (Bool also accepts Trigger for reads), else -1
    // after one warning naming `name` (or the id).
    int Lookup(int id, AnimatorParameterType type, std::string_view name) const;
    void Warn(int id, std::string_view name, const std::string& problem) const;
    void ResetParameters();
    void Enter(int state);
    bool ConditionsHold(const AnimatorController::CompiledTransition& t) const;
    bool TryTransition();
    void BindCurves();
    void RestoreDefaultPose();
    void Sample();

    Ref<AnimatorController> _controller;
    std::vector<Value> _values;
    int _state = -1;
    float _stateTime = 0;
    float _speed = 1;
    bool _bound = false;
    bool _wasDisabled = false;
    bool _registered = false;
    // Per state, per curve: index into _bindings.
    std::vector<std::vector<int>> _curveBindings;
    std::vector<Binding> _bindings;
    mutable std::unordered_set<int> _warned; // parameter ids already reported
    std::unordered_set<int> _warnedStates;   // state ids already reported
};

} // namespace engine
