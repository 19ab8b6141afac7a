#pragma once
// Component: behaviour attached to a SceneObject. The object owns it; everything else holds a
// Ref. The engine calls its hooks in this order, each at most once per activation:
//
//   OnWake      once, when the object is first active in the hierarchy (even if the component is
//               disabled); objects created inactive wake at their first activation
//   OnEnable    each time it becomes enabled while its object is active in the hierarchy
//   OnStart     once, at the start of the frame after it was first enabled, before its first
//               fixed step or update
//   OnFixedStep / OnUpdate / OnLateUpdate   while started, enabled and active
//   OnDisable   each time it stops being enabled-and-active (also before destruction)
//   OnDestroy   once, after destruction was requested and the frame ended (only if it woke)
//
// ExecutionOrder(): lower runs first for every hook; equal orders run in creation order.
// Hooks are the only entry points; a component that overrides none of the per-frame hooks costs
// nothing per frame (the first call of a default hook drops it from that hook's list).
// Dependency injection (Construct) happens before OnWake; see engine/di.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentType.h"

namespace engine {

class SceneObject;
class Scene;
class Transform;
class Collider;

class Component : public Object {
public:
    Component() = default;
    // A copy (made by Instantiate) is a fresh, unattached component with the source's settings.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& GetSceneObject() const { return *_owner; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    const std::string& Name() const;
    bool IsAttached() const { return _owner != nullptr; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, its object active in the hierarchy, and not yet destroyed.
    bool IsActiveAndEnabled() const;
    bool IsWoken() const { return _woken; }
    bool IsStarted() const { return _started; }
    // engine::Destroy was called on it (or its object); it still works until the end of the frame.
    bool IsDestroyRequested() const;

    virtual int ExecutionOrder() const { return 0; }

    // Set by the container once Construct has run; a type that needs injection refuses to wake
    // without it.
    bool IsInjected() const { return _injected; }
    void MarkInjected() { _injected = true; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    // Physics delivers these with the other collider (see engine/physics).
    virtual void OnTriggerBegin(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerEnd(Collider& other) { (void)other; }
    virtual void OnCollisionBegin(Collider& other) { (void)other; }

    // How this component's type is copied and named; null for types attached without one.
    const ComponentTypeInfo* TypeInfo() const { return _typeInfo; }
    // The demangled type name, for messages.
    std::string TypeName() const;

    // Number of routines this component owns (maintained by the routine scheduler).
    uint32_t RoutineCount() const { return _routineCount; }

protected:
    virtual void OnWake() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    // The per-frame hooks' defaults are private so an override cannot call them as a "base"
    // step: a default marks its hook as not overridden and drops the component from that list.
    // Override them as usual (any access); chaining to an intermediate class's override is fine.
    virtual void OnFixedStep() { _unusedHooks |= FixedHookBit; }
    virtual void OnUpdate() { _unusedHooks |= UpdateHookBit; }
    virtual void OnLateUpdate() { _unusedHooks |= LateHookBit; }

    friend class SceneObject;
    friend class Scene;
    friend class HookList;
    friend class RoutineScheduler;
    friend class Instantiator;
    friend void Destroy(Component*);

    static constexpr uint8_t FixedHookBit = 1, UpdateHookBit = 2, LateHookBit = 4;

    SceneObject* _owner = nullptr;
    const ComponentTypeInfo* _typeInfo = nullptr;
    uint64_t _sequence = 0;       // creation order, for ties in execution order
    int _order = 0;               // ExecutionOrder(), read once when attached
    bool _enabled = true;
    bool _woken = false;
    bool _enableCalled = false;   // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _startQueued = false;
    bool _destroyRequested = false;
    bool _destroyHookRan = false; // OnDestroy ran: nothing may wake or enable it again
    bool _injected = false;
    uint8_t _wantHooks = 0;       // lists this component should be called from
    uint8_t _inHooks = 0;         // lists that physically hold it (removal is lazy)
    uint8_t _unusedHooks = 0;     // hooks found not overridden
    uint32_t _routineCount = 0;
};

// Requests destruction at the end of the current frame. The object keeps working until then;
// a second request is harmless. Destroying a scene object destroys its whole subtree as it stands
// at the end of the frame: a child moved out before then survives, one moved in goes too.
void Destroy(Component* component);
void Destroy(SceneObject* object);
inline void Destroy(Component& c) { Destroy(&c); }
void Destroy(SceneObject& object);

} // namespace engine
