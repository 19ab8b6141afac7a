/*
 * Owns the scene's objects and drives their components from creation to destruction. Activation
 * sorts the components concerned, wakes and enables them, and queues first starts;
 * RunPendingStarts then moves started components into the three per-frame hook lists. Destroy
 * requests only set flags and fill queues, and FlushDestroyed later runs the hooks and frees the
 * memory. Flags on a component record how far it has come and are set before the matching hook is
 * called, so a hook may re-enter the scene without being run twice.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
Scene* g_active = nullptr;
Scene::ComponentHook g_routineStopHook = nullptr;
} // namespace

// Hook lists hold components sorted by (execution order, creation order). Changes during a run
// are deferred: removal clears the "want" bit (the entry is skipped and compacted later),
// addition goes to a pending list merged at the next Flush.
void HookList::Add(Component* c) {
    c->_wantHooks |= _bit;
    // A component removed and added again before the next Flush still has its old entry, so
    // setting the want bit revives that entry and no duplicate is made.
    if (c->_inHooks & _bit) return;
    c->_inHooks |= _bit;
    _pending.push_back(c);
}

void HookList::Remove(Component* c) {
    if (!(c->_wantHooks & _bit)) return;
    c->_wantHooks &= uint8_t(~_bit);
    _dirty = true;
}

void HookList::Run(void (Component::*hook)()) {
    Flush();
    // Additions made by hooks go to _pending, so _items keeps its size and order during the loop
    // and a newcomer is first called in the next run.
    const size_t count = _items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _items[i];
        if (!(c->_wantHooks & _bit)) continue;
        (c->*hook)();
        // The default hook has just marked itself as unused. Enabling the component again later
        // puts it back in the list, and one more call drops it again.
        if (c->_unusedHooks & _bit) {
            c->_wantHooks &= uint8_t(~_bit);
            _dirty = true;
        }
    }
    Flush();
}

void HookList::Flush() {
    if (_dirty) {
        std::erase_if(_items, [this](Component* c) {
            if (c->_wantHooks & _bit) return false;
            // Clearing this bit lets a later Add insert the component again.
            c->_inHooks &= uint8_t(~_bit);
            return true;
        });
        _dirty = false;
    }
    if (!_pending.empty()) {
        std::erase_if(_pending, [this](Component* c) {
            if (c->_wantHooks & _bit) return false;
            c->_inHooks &= uint8_t(~_bit);
            return true;
        });
        // One sort and one merge, so a scene load adding thousands at once stays n log n.
        std::sort(_pending.begin(), _pending.end(), &Scene::RunsBefore);
        const auto oldCount = std::ptrdiff_t(_items.size());
        _items.insert(_items.end(), _pending.begin(), _pending.end());
        // Both halves are sorted by now. Items with orders 0 and 5 merged with a pending 3 give 0,
        // 3, 5; equal orders fall back to the creation number.
        std::inplace_merge(_items.begin(), _items.begin() + oldCount, _items.end(), &Scene::RunsBefore);
        _pending.clear();
    }
}

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
    // Runs while this scene can still be the active one, so hooks called during teardown can look
    // it up through Active().
    Teardown();
    if (g_active == this) g_active = nullptr;
}

Scene* Scene::Active() { return g_active; }
void Scene::SetActive(Scene* scene) { g_active = scene; }
void Scene::SetRoutineStopHook(ComponentHook hook) { g_routineStopHook = hook; }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    if (_tearingDown) throw InvalidOperationError("CreateObject: the scene is being torn down");
    if (parent && &parent->GetScene() != this) throw InvalidOperationError("CreateObject: parent belongs to another scene");
    _objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *_objects.back();
    if (parent) {
        parent->GetTransform().AttachChild(&o.GetTransform(), size_t(-1));
        // Under an inactive parent the new object starts inactive, and components attached to it
        // wait for its first activation to wake.
        o._activeInHierarchy = parent->ActiveInHierarchy();
    } else {
        _roots.push_back(&o.GetTransform());
        o._activeInHierarchy = true;
    }
    return o;
}

void Scene::EndCreationBatch() {
    if (_batchDepth <= 0) throw InvalidOperationError("EndCreationBatch without BeginCreationBatch");
    // Batches nest, and only the outermost end activates: with depth 2, the first call leaves 1
    // and returns, the second reaches 0 and goes on.
    if (--_batchDepth > 0) return;
    std::vector<SceneObject*> objects;
    // The member list is emptied before hooks run, because a hook may open and end a batch of its
    // own.
    objects.swap(_batchObjects);
    // Each component attached during a batch adds its owner, so an object with three of them can
    // be listed three times. Without removing duplicates its components would be visited
    // repeatedly. The address order does not matter, since ActivateObjects sorts the components.
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    ActivateObjects(objects);
}

void Scene::CancelCreationBatch() {
    if (_batchDepth <= 0) throw InvalidOperationError("CancelCreationBatch without BeginCreationBatch");
    // An inner cancel keeps the list, which also holds objects of the outer batch.
    if (--_batchDepth == 0) _batchObjects.clear();
}

SceneObject* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // For "/A/B" the leading slash is gone, the root name is "A" and "B" is looked up below it.
    // Roots may share a name, so a failed lookup under one moves on to the next.
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (Transform* root : _roots) {
        if (root->GetSceneObject().Name() != rootName) continue;
        if (slash == std::string_view::npos) return &root->GetSceneObject();
        if (Transform* t = root->Find(path.substr(slash + 1))) return &t->GetSceneObject();
    }
    return nullptr;
}

SceneObject* Scene::FindByName(std::string_view name) const {
    // Inactive objects count here, unlike in FindWithTag, and the earliest created match wins.
    for (auto& o : _objects)
        if (o->Name() == name) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::FindWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : _objects)
        if (o->ActiveInHierarchy() && o->CompareTag(tag)) out.push_back(o.get());
    return out;
}

void Scene::AddSystem(std::unique_ptr<SceneSystem> system) { _systems.push_back(std::move(system)); }

void Scene::RunSystems(FramePhase phase) {
    // Index loop: a system may add another while running.
    for (size_t i = 0; i < _systems.size(); ++i)
        if (_systems[i]->Phases() & uint32_t(phase)) _systems[i]->RunPhase(phase);
}

// Execution order first, then creation order. Never the order objects were collected in: a
// creation batch gathers them by address, which the allocator decides.
bool Scene::RunsBefore(const Component* a, const Component* b) {
    return a->_order != b->_order ? a->_order < b->_order : a->_sequence < b->_sequence;
}

// --- Activation -----------------------------------------------------------------------------

namespace {
void CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.GetTransform().Children()) CollectSubtree(c->GetSceneObject(), out);
}

std::vector<Component*> SortedComponents(const std::vector<SceneObject*>& objects) {
    std::vector<Component*> comps;
    for (SceneObject* o : objects)
        for (auto& c : o->Components()) comps.push_back(c.get());
    std::sort(comps.begin(), comps.end(), &Scene::RunsBefore);
    return comps;
}
} // namespace

void Scene::ReparentInternal(SceneObject& object, Transform* parent) {
    Transform& t = object.GetTransform();
    if (t.Parent()) t.Parent()->DetachChild(&t);
    else std::erase(_roots, &t);
    if (parent) parent->AttachChild(&t, size_t(-1));
    else _roots.push_back(&t);
    // A move can change the destroy flag only if the object already carries it or the new parent
    // does, so other moves skip the walk.
    if (object._destroyRequested || (parent && parent->GetSceneObject()._destroyRequested))
        RefreshDestroyFlags(object);
}

// The hierarchy at the end of the frame decides what a destroyed object takes with it: a subtree
// moved out from under it before then survives, one moved in goes with it.
void Scene::RefreshDestroyFlags(SceneObject& object) {
    Transform* p = object.GetTransform().Parent();
    // An object queued itself stays doomed wherever it moves; otherwise it follows its parent. If
    // A is queued and its child B moves to the root, B and its subtree are cleared, unless one of
    // them is queued too.
    const bool self = std::find(_destroyObjects.begin(), _destroyObjects.end(), &object) != _destroyObjects.end();
    object._destroyRequested = self || (p && p->GetSceneObject()._destroyRequested);
    for (Transform* c : object.GetTransform().Children()) RefreshDestroyFlags(c->GetSceneObject());
}

void Scene::RefreshActivation(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    // Parents come before children in this list, so each child below reads its parent's new state.
    // All flags are settled before the first hook runs.
    CollectSubtree(object, subtree);
    std::vector<SceneObject*> activated, deactivated;
    for (SceneObject* o : subtree) {
        Transform* p = o->GetTransform().Parent();
        bool now = o->_activeSelf && (!p || p->GetSceneObject()._activeInHierarchy);
        if (now == o->_activeInHierarchy) continue;
        o->_activeInHierarchy = now;
        (now ? activated : deactivated).push_back(o);
    }
    if (!deactivated.empty()) DeactivateObjects(deactivated);
    if (!activated.empty()) ActivateObjects(activated);
}

void Scene::ActivateObjects(const std::vector<SceneObject*>& objects) {
    if (_batchDepth > 0) {
        _batchObjects.insert(_batchObjects.end(), objects.begin(), objects.end());
        return;
    }
    for (Component* c : SortedComponents(objects)) {
        // Earlier hooks in this pass may have deactivated or destroyed things.
        if (!c->_owner->ActiveInHierarchy() || c->_destroyHookRan) continue;
        if (!c->_woken) {
            if (c->_typeInfo && c->_typeInfo->NeedsInjection && !c->_injected)
                throw InvalidOperationError(c->TypeName() + " on '" + c->_owner->Path() +
                                            "' needs its dependencies: create it with InstantiateWithInjection");
            // Set before the call, so that an activation triggered from inside OnWake does not
            // wake the component a second time.
            c->_woken = true;
            c->OnWake();
        }
        // A disabled component still wakes but is not enabled. The object is checked again because
        // OnWake may have deactivated it.
        if (c->_enabled && !c->_enableCalled && c->_owner->ActiveInHierarchy()) EnableComponent(*c);
    }
}

void Scene::DeactivateObjects(const std::vector<SceneObject*>& objects) {
    for (Component* c : SortedComponents(objects)) {
        if (c->_enableCalled) DisableComponent(*c);
        // Deactivating the object stops routines even on components that were already disabled,
        // while disabling a single component leaves its routines alone.
        StopRoutines(*c);
    }
}

void Scene::OnComponentAttached(Component& c) {
    // Numbers are unique within the scene, so RunsBefore never leaves two attached components tied
    // and the hook order is repeatable.
    c._sequence = ++_nextSequence;
    c._order = c.ExecutionOrder();
    if (!c._owner->ActiveInHierarchy()) return;
    ActivateObjects({c._owner});
}

void Scene::OnComponentEnabledChanged(Component& c) {
    if (!c._woken || !c._owner->ActiveInHierarchy() || c._destroyHookRan) return; // the pending activation handles it
    if (c._enabled && !c._enableCalled) EnableComponent(c);
    else if (!c._enabled && c._enableCalled) DisableComponent(c);
}

void Scene::EnableComponent(Component& c) {
    c._enableCalled = true;
    c.OnEnable();
    if (!c._enableCalled) return; // disabled itself inside OnEnable
    if (!c._started) {
        // A component disabled and enabled again before its start is still queued, and this flag
        // keeps it from being listed twice.
        if (!c._startQueued) {
            c._startQueued = true;
            _pendingStarts.push_back(&c);
        }
    } else {
        AddToHooks(c);
    }
}

void Scene::DisableComponent(Component& c) {
    c._enableCalled = false;
    // The lists are left before OnDisable runs, so a component that enables itself again inside
    // that hook is added back and stays in.
    RemoveFromHooks(c);
    c.OnDisable();
}

void Scene::AddToHooks(Component& c) {
    _fixedHooks.Add(&c);
    _updateHooks.Add(&c);
    _lateHooks.Add(&c);
}

void Scene::RemoveFromHooks(Component& c) {
    _fixedHooks.Remove(&c);
    _updateHooks.Remove(&c);
    _lateHooks.Remove(&c);
}

void Scene::StopRoutines(Component& c) {
    if (c._routineCount > 0 && g_routineStopHook) g_routineStopHook(c);
}

void Scene::RunPendingStarts() {
    if (_pendingStarts.empty()) return;
    _startScratch.clear();
    // Components enabled by an OnStart hook land in the emptied queue and start at the next call,
    // not in this loop.
    _startScratch.swap(_pendingStarts);
    std::sort(_startScratch.begin(), _startScratch.end(), &Scene::RunsBefore);
    for (size_t i = 0; i < _startScratch.size(); ++i) {
        Component* c = _startScratch[i];
        if (!c) continue; // freed while queued
        c->_startQueued = false;
        // Dropping the entry is enough for a disabled component: its queued flag is already
        // cleared, so the next enable queues it again.
        if (c->_started || !c->IsActiveAndEnabled()) continue; // queued again when next enabled
        c->_started = true;
        c->OnStart();
        // OnStart may have disabled the component or deactivated its object, in which case the
        // per-frame hooks must not be called.
        if (c->IsActiveAndEnabled()) AddToHooks(*c);
    }
    _startScratch.clear();
}

// --- Destruction ------------------------------------------------------------------------------

void Scene::RequestDestroy(SceneObject& o) {
    if (_tearingDown) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(o, subtree);
    for (SceneObject* s : subtree) s->_destroyRequested = true;
    // Only the top object is queued; its descendants carry the flag and are collected when the
    // flush runs.
    _destroyObjects.push_back(&o);
}

void Scene::RequestDestroy(Component& c) {
    if (_tearingDown) return;
    c._destroyRequested = true;
    _destroyComponents.push_back(&c);
}

namespace {
void PostOrder(SceneObject& o, std::vector<SceneObject*>& out) {
    for (Transform* c : o.GetTransform().Children()) PostOrder(c->GetSceneObject(), out);
    out.push_back(&o);
}
} // namespace

void Scene::DestroyHooks(SceneObject& root) {
    std::vector<SceneObject*> order;
    PostOrder(root, order);
    // Disable hooks for the whole tree first, children first; then destroy hooks, children first.
    for (SceneObject* o : order) {
        for (auto& c : o->Components()) {
            if (c->_enableCalled) DisableComponent(*c);
            StopRoutines(*c);
        }
    }
    for (SceneObject* o : order)
        for (auto& c : o->Components()) RunDestroyHook(*c);
}

void Scene::RunDestroyHook(Component& c) {
    // A disable hook earlier in the pass may have enabled this one again (by re-activating its
    // object); every OnEnable still gets its OnDisable before OnDestroy.
    if (c._enableCalled) DisableComponent(c);
    StopRoutines(c);
    if (c._woken && !c._destroyHookRan) {
        // Components that never woke get no OnDestroy. Once set, this flag also stops
        // ActivateObjects from waking or enabling the component again.
        c._destroyHookRan = true;
        c.OnDestroy();
    }
}

void Scene::FlushHookLists() {
    _fixedHooks.Flush();
    _updateHooks.Flush();
    _lateHooks.Flush();
}

void Scene::FreeObject(SceneObject& o) {
    // This only unlinks the object from its parent or the root list; the memory is released when
    // FlushDestroyed erases it from _objects.
    Transform& t = o.GetTransform();
    if (t.Parent()) t.Parent()->DetachChild(&t);
    else std::erase(_roots, &t);
}

void Scene::FlushDestroyed() {
    // Destroy hooks may request more destruction; those are handled in the same flush.
    for (int round = 0; round < 64 && (!_destroyObjects.empty() || !_destroyComponents.empty()); ++round) {
        // Both queues are taken at once, so requests made by this round's hooks collect for the
        // next one. After 64 rounds the rest stays queued until the next flush.
        std::vector<SceneObject*> objects;
        objects.swap(_destroyObjects);
        std::vector<Component*> components;
        components.swap(_destroyComponents);

        // A request under an object that is itself destroyed is covered by that object.
        std::vector<SceneObject*> roots;
        for (SceneObject* o : objects) {
            Transform* p = o->GetTransform().Parent();
            if (!p || !p->GetSceneObject()._destroyRequested) roots.push_back(o);
        }
        // What this round frees is fixed before any hook runs: an object whose destruction a
        // hook requests now gets its own hooks in the next round, and is freed only after them.
        std::vector<SceneObject*> doomed;
        for (SceneObject* o : roots) CollectSubtree(*o, doomed);
        // Sorted by address for the binary search that picks the objects to free.
        std::sort(doomed.begin(), doomed.end());
        for (SceneObject* o : roots) DestroyHooks(*o);
        std::vector<Component*> lone;
        for (Component* c : components) {
            // DestroyHooks has already handled components whose object is going, and they are
            // freed along with it.
            if (c->_owner->_destroyRequested) continue;
            lone.push_back(c);
            if (c->_enableCalled) DisableComponent(*c);
            StopRoutines(*c);
            RunDestroyHook(*c);
        }

        // Nothing may still point at what is freed below.
        FlushHookLists();
        for (Component*& p : _pendingStarts)
            if (p->_destroyRequested || p->_owner->_destroyRequested) p = nullptr;
        std::erase(_pendingStarts, nullptr);

        for (Component* c : lone) {
            auto& list = c->_owner->_components;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (SceneObject* o : roots) FreeObject(*o);
        std::erase_if(_objects, [&doomed](const std::unique_ptr<SceneObject>& o) {
            return std::binary_search(doomed.begin(), doomed.end(), o.get());
        });
    }
}

void Scene::Teardown() {
    if (_tornDown || _tearingDown) return;
    // Called before _tearingDown is set, so a system can still create objects or request
    // destruction here.
    for (auto& s : _systems) s->OnBeforeTeardown();
    _tearingDown = true;
    // A copy is walked because hooks may reparent objects and thereby change _roots.
    std::vector<Transform*> roots = _roots;
    for (Transform* r : roots) {
        std::vector<SceneObject*> order;
        PostOrder(r->GetSceneObject(), order);
        for (SceneObject* o : order)
            for (auto& c : o->Components()) {
                if (c->_enableCalled) DisableComponent(*c);
                StopRoutines(*c);
            }
    }
    // A second walk, so that no OnDestroy runs before the disable pass has covered every root.
    for (Transform* r : roots) {
        std::vector<SceneObject*> order;
        PostOrder(r->GetSceneObject(), order);
        for (SceneObject* o : order)
            for (auto& c : o->Components()) RunDestroyHook(*c);
    }
    _pendingStarts.clear();
    _destroyObjects.clear();
    _destroyComponents.clear();
    _batchObjects.clear();
    // Free children before parents so no object outlives its components' owner chain.
    _roots.clear();
    // Components go first, while all the objects still exist, so a component's destructor can
    // still reach its owner.
    for (auto it = _objects.rbegin(); it != _objects.rend(); ++it) (*it)->_components.clear();
    _objects.clear();
    // Every system is told before the first one is destroyed; they are then removed in reverse
    // order of adding.
    for (auto& s : _systems) s->OnAfterTeardown();
    while (!_systems.empty()) _systems.pop_back();
    _tornDown = true;
}

} // namespace engine
