#pragma once
// Scene: owns its SceneObjects (and through them every component), runs their lifecycle hooks
// for the frame loop, defers destruction to the end of the frame, and hosts scene systems.
//
// Creation batches: hooks of objects and components created or activated inside a batch run
// when the outermost batch ends, so a whole tree can be built (and injected) before any of it
// wakes. Scene loading and Instantiate use them.
//
// Teardown (destructor or Teardown()): scene systems' OnBeforeTeardown while every object is
// alive; then disable hooks, then destroy hooks, children first; objects freed; then systems'
// OnAfterTeardown; then systems freed in reverse order.
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/FrameSystem.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class HookList {
public:
    explicit HookList(uint8_t bit) : _bit(bit) {}
    void Add(Component* c);
    void Remove(Component* c);
    void Run(void (Component::*hook)());
    void Flush();
    size_t Size() const { return _items.size(); }

private:
    std::vector<Component*> _items;
    std::vector<Component*> _pending;
    uint8_t _bit;
    bool _dirty = false;
};

class Scene {
public:
    explicit Scene(std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }

    // The scene new objects go to when no parent names one (the loaded scene).
    static Scene* Active();
    static void SetActive(Scene* scene);

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

    void BeginCreationBatch() { ++_batchDepth; }
    // Runs the batch's hooks (outermost batch only); a hook's exception reaches the caller.
    void EndCreationBatch();
    // Ends a batch whose build failed without running its hooks; what it made stays asleep (the
    // failing code destroys it).
    void CancelCreationBatch();
    bool InCreationBatch() const { return _batchDepth > 0; }
    class CreationBatch {
    public:
        explicit CreationBatch(Scene& s) : _s(s), _exceptions(std::uncaught_exceptions()) { _s.BeginCreationBatch(); }
        // Ending the batch runs wake hooks, which may throw (a component built without its
        // injection); that error reaches the caller. While an earlier error unwinds, a second one
        // from the half-built tree is dropped so the first is the one reported.
        ~CreationBatch() noexcept(false) {
            if (std::uncaught_exceptions() == _exceptions) {
                _s.EndCreationBatch();
                return;
            }
            try {
                _s.EndCreationBatch();
            } catch (...) {
            }
        }
        CreationBatch(const CreationBatch&) = delete;
        CreationBatch& operator=(const CreationBatch&) = delete;

    private:
        Scene& _s;
        int _exceptions;
    };

    // An object by "/"-separated name path from the roots ("Canvas/StartWindow/Button").
    SceneObject* Find(std::string_view path) const;
    // The first object, in creation order, with this name anywhere in the scene.
    SceneObject* FindByName(std::string_view name) const;
    std::vector<SceneObject*> FindWithTag(std::string_view tag) const;

    // Components of type T (or implementing interface T) in object creation order; with
    // includeInactive false, only those on objects active in the hierarchy.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : _objects) {
            if (!includeInactive && !o->ActiveInHierarchy()) continue;
            if (T* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : _objects) {
            if (!includeInactive && !o->ActiveInHierarchy()) continue;
            o->GetComponents(out);
        }
        return out;
    }

    const std::vector<Transform*>& RootTransforms() const { return _roots; }
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return _objects; }

    // --- Frame loop entry points, in frame order (see engine/loop/FrameLoop.h). ---
    void RunPendingStarts();
    void RunFixedHooks() { _fixedHooks.Run(&Component::OnFixedStep); }
    void RunUpdateHooks() { _updateHooks.Run(&Component::OnUpdate); }
    void RunLateHooks() { _lateHooks.Run(&Component::OnLateUpdate); }
    void RunSystems(FramePhase phase);
    void FlushDestroyed();
    bool HasPendingStarts() const { return !_pendingStarts.empty(); }

    void Teardown();
    bool IsTornDown() const { return _tornDown; }
    bool IsTearingDown() const { return _tearingDown; }

    // Scene systems, one per type.
    template <class T> T* GetSystem() const {
        for (auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    template <class T, class... A> T& EnsureSystem(A&&... args) {
        if (T* t = GetSystem<T>()) return *t;
        auto owned = std::make_unique<T>(*this, std::forward<A>(args)...);
        T& ref = *owned;
        AddSystem(std::move(owned));
        return ref;
    }
    void AddSystem(std::unique_ptr<SceneSystem> system);

    // The order hooks run components in: lower execution order first, then creation order.
    static bool RunsBefore(const Component* a, const Component* b);

    // Called for every component whose object leaves the hierarchy-active state or is destroyed,
    // when it owns routines. Installed by the routine scheduler.
    using ComponentHook = void (*)(Component&);
    static void SetRoutineStopHook(ComponentHook hook);

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend void Destroy(Component*);
    friend void Destroy(SceneObject*);

    std::vector<Transform*>& MutableRootTransforms() { return _roots; }
    void ReparentInternal(SceneObject& object, Transform* parent);
    void RefreshDestroyFlags(SceneObject& object);
    void RefreshActivation(SceneObject& object);
    void OnComponentAttached(Component& c);
    void OnComponentEnabledChanged(Component& c);
    void ActivateObjects(const std::vector<SceneObject*>& objects);
    void DeactivateObjects(const std::vector<SceneObject*>& objects);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void AddToHooks(Component& c);
    void RemoveFromHooks(Component& c);
    void StopRoutines(Component& c);
    void RequestDestroy(SceneObject& o);
    void RequestDestroy(Component& c);
    void DestroyHooks(SceneObject& root);
    void RunDestroyHook(Component& c);
    void FlushHookLists();
    void FreeObject(SceneObject& o);

    std::string _name;
    std::vector<std::unique_ptr<SceneObject>> _objects; // creation order
    std::vector<Transform*> _roots;
    HookList _fixedHooks{Component::FixedHookBit};
    HookList _updateHooks{Component::UpdateHookBit};
    HookList _lateHooks{Component::LateHookBit};
    std::vector<Component*> _pendingStarts;
    std::vector<Component*> _startScratch;
    std::vector<SceneObject*> _destroyObjects;
    std::vector<Component*> _destroyComponents;
    std::vector<SceneObject*> _batchObjects;
    std::vector<std::unique_ptr<SceneSystem>> _systems;
    int _batchDepth = 0;
    bool _tearingDown = false;
    bool _tornDown = false;
    uint64_t _nextSequence = 0;
};

} // namespace engine
