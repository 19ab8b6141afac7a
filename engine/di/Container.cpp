/*
 * Builds and owns the objects bound for a scene, injects them into its components and calls them
 * through the frame. Compose runs the scene's installers, then Start closes the bindings, indexes
 * them by contract, creates eager and dispatched objects, injects scene components and fills the
 * dispatch lists. Requests go from Provide through Find to InstanceOf, which may recurse while an
 * object's dependencies are built. Teardown has two steps: OnBeforeTeardown disposes while the
 * objects still exist, and OnAfterTeardown frees them.
 */
#include "engine/di/Container.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/di/Installer.h"
#include "engine/scene/SceneObject.h"

namespace engine::di {
namespace {

// Depth-first from the roots, each object's components before its children: the order an
// editor shows the scene in.
template <class F> void ForEachInTree(SceneObject& object, F& f) {
    for (auto& c : object.Components())
        f(*c);
    for (Transform* child : object.GetTransform().Children())
        ForEachInTree(child->GetSceneObject(), f);
}
template <class F> void ForEachInScene(Scene& scene, F f) {
    // The roots are held in a local vector, so a root added by the visitor neither disturbs this
    // loop nor gets visited.
    std::vector<Transform*> roots = scene.RootTransforms();
    for (Transform* r : roots)
        ForEachInTree(r->GetSceneObject(), f);
}

std::string Quote(const std::type_info& type) {
    std::string quoted(1, '\'');
    quoted += DemangledName(type);
    quoted += '\'';
    return quoted;
}

// Looks at the listed contracts, not at inheritance: a class that implements ITickable but is
// bound only to itself is not ticked.
template <class I> bool Has(const detail::Binding& b) {
    for (auto& c : b.Contracts)
        if (*c.Type == typeid(I)) return true;
    return false;
}
bool IsDispatched(const detail::Binding& b) {
    return Has<ITickable>(b) || Has<IFixedTickable>(b) || Has<IInitializable>(b) || Has<IDisposable>(b);
}
template <class I> const detail::Contract* ContractFor(const detail::Binding& b) {
    for (auto& c : b.Contracts)
        if (*c.Type == typeid(I)) return &c;
    return nullptr;
}

} // namespace

Container::Container(Scene& scene) : SceneSystem(scene) {
    BindInstance(*this);
}

Container::~Container() {
    // Covers a container destroyed without a teardown; after one, the lists are already empty.
    FreeOwned();
}

detail::Binding& Container::NewBinding(const std::type_info& concrete) {
    if (_started)
        throw InvalidOperationError("di: cannot bind " + Quote(concrete) +
                                    ": bindings are closed once the container has started");
    // Each binding has its own allocation because builders and the contract index hold pointers to
    // it, which must survive growth of the vector.
    _bindings.push_back(std::make_unique<detail::Binding>());
    _bindings.back()->Concrete = &concrete;
    return *_bindings.back();
}

void Container::KeepOwned(std::shared_ptr<void> object, const void* address, const std::type_info& type) {
    // The token is separate from the object so that FreeOwned can drop it, and the tasks tied to
    // it, while the object still exists.
    auto token = std::make_shared<char>(0);
    TaskScheduler::Instance().RegisterOwner(address, token, type);
    _owned.push_back({std::move(object), std::move(token), address});
}

void Container::Compose() {
    if (_started)
        throw InvalidOperationError("di: the container of scene '" + GetScene().Name() +
                                    "' is already composed");
    std::vector<Installer*> installers;
    ForEachInScene(GetScene(), [&](Component& c) {
        if (auto* i = dynamic_cast<Installer*>(&c)) installers.push_back(i);
    });
    // All installers run before Start, so one may bind what another's classes need. Their order
    // still matters: it sets the binding order, which creation and dispatch follow.
    for (Installer* i : installers)
        i->InstallBindings(*this);
    Start();
}

void Container::Start() {
    if (_started) throw InvalidOperationError("di: the container has already started");
    // Indexed only now because builder calls may replace a binding's contracts until the container
    // starts. A binding with three contracts is entered under three types.
    for (auto& b : _bindings)
        for (size_t i = 0; i < b->Contracts.size(); ++i)
            _byContract[std::type_index(*b->Contracts[i].Type)].push_back({b.get(), i});
    // Must be set before the loop below, since building an object resolves its dependencies
    // through Find, which throws until then.
    _started = true;
    for (auto& b : _bindings) {
        if (!b->Eager && !IsDispatched(*b)) continue;
        InjectionSite site;
        site.Type = b->Concrete;
        site.Method = IsDispatched(*b) ? "dispatch binding" : "NonLazy binding";
        // For a transient dispatched binding this is the one object the lists call; later requests
        // get other objects.
        b->Dispatched = InstanceOf(*b, site);
    }
    ForEachInScene(GetScene(), [this](Component& c) { InjectComponent(c); });
    FillDispatch();
}

void Container::FillDispatch() {
    auto add = [](auto& list, const detail::Binding& b, const detail::Contract* c) {
        // Dispatched is null for an absent optional instance, which is simply left out.
        if (!c || !b.Dispatched) return;
        using Target = std::remove_pointer_t<decltype(list.front().Target)>;
        // The contract's cast is required: with several base classes, each interface can sit at a
        // different address inside the object.
        list.push_back({static_cast<Target*>(c->Cast(b.Dispatched)), b.EngineObject});
    };
    for (auto& b : _bindings) {
        add(_tickables, *b, ContractFor<ITickable>(*b));
        add(_fixedTickables, *b, ContractFor<IFixedTickable>(*b));
        add(_initializables, *b, ContractFor<IInitializable>(*b));
        add(_disposables, *b, ContractFor<IDisposable>(*b));
    }
}

void Container::Initialize() {
    if (!_started || _initialized) return;
    // Set before the calls, so a nested Initialize returns at once instead of running the list
    // again.
    _initialized = true;
    for (size_t i = 0; i < _initializables.size(); ++i)
        if (_initializables[i].Alive()) _initializables[i].Target->Initialize();
}

bool Container::IsBound(const std::type_info& type) const {
    // The index is empty until Start, so an installer's question is answered from the bindings
    // made so far and depends on installer order.
    if (!_started) {
        for (auto& b : _bindings)
            for (auto& c : b->Contracts)
                if (*c.Type == type) return true;
        return false;
    }
    auto it = _byContract.find(std::type_index(type));
    return it != _byContract.end() && !it->second.empty();
}

InjectionSite Container::CallSite(const std::type_info& type) {
    InjectionSite site;
    site.Type = &type;
    site.Method = "Resolve";
    return site;
}

Container::Found Container::Find(const std::type_info& type, const InjectionSite& site) {
    if (!_started)
        throw InvalidOperationError("di: " + Quote(type) + " was asked for by " + Describe(site) +
                                    " before the container started (installers only bind)");
    auto it = _byContract.find(std::type_index(type));
    if (it == _byContract.end() || it->second.empty())
        Fail(type, site, "nothing is bound to it" + Hint(type));
    // Sharing a contract is an error only when that type is asked for singly; many bindings may
    // list ITickable, since dispatch never goes through here.
    if (it->second.size() > 1) {
        std::string names;
        for (auto& [b, i] : it->second)
            names += (names.empty() ? "" : ", ") + DemangledName(*b->Concrete);
        Fail(type, site, "it is bound " + std::to_string(it->second.size()) + " times (" + names + ")");
    }
    auto [b, i] = it->second.front();
    return {b, &b->Contracts[i]};
}

void* Container::Provide(const std::type_info& type, bool allowNone, const InjectionSite& site) {
    Found f = Find(type, site);
    void* object = InstanceOf(*f.Binding, site);
    if (!object) {
        // allowNone covers only an optional instance bound as null; a type with no binding has
        // already failed in Find.
        if (allowNone) return nullptr;
        Fail(type, site,
             "it is bound as an optional instance that is absent (ask for a pointer to accept none)");
    }
    // The pointer is adjusted to the requested type here, so the caller must treat the void* as
    // that type and not as the concrete class.
    return f.Contract->Cast(object);
}

void* Container::InstanceOf(detail::Binding& b, const InjectionSite& site) {
    if (b.HasInstance) {
        // Index 0 marks an instance that is not an engine Object; its lifetime cannot be checked,
        // so it is returned as given.
        if (b.EngineObject.Index != 0 && !b.EngineObject.IsAlive())
            Fail(*b.Concrete, site, "the bound instance has been destroyed");
        return b.Instance;
    }
    if (b.Life == detail::Lifetime::Single && b.Instance) return b.Instance;
    if (!b.Make) Fail(*b.Concrete, site, "it is an interface bound to no type (use To<Impl>())");
    // If A needs B and B needs A, the second request for A arrives while A is still marked, and
    // the error path reads A -> B. Transients are caught the same way, where recursion would
    // otherwise not end.
    if (b.Creating) Fail(*b.Concrete, site, "it depends on itself");
    // The destructor undoes both marks even when Make throws; otherwise a later request would be
    // misreported as a cycle. Builds nest strictly, so the last entry is this binding.
    struct Guard {
        Container& C;
        detail::Binding& B;
        Guard(Container& c, detail::Binding& b) : C(c), B(b) {
            B.Creating = true;
            C._creating.push_back(&b);
        }
        ~Guard() {
            B.Creating = false;
            C._creating.pop_back();
        }
    } guard(*this, b);
    std::shared_ptr<void> made = b.Make(*this);
    void* object = made.get();
    // Dependencies were created inside Make and so are already in _owned, ahead of this object;
    // FreeOwned relies on that order. Transients are kept too and live until the container frees
    // them.
    KeepOwned(std::move(made), object, *b.Concrete);
    if (b.Life == detail::Lifetime::Single) b.Instance = object;
    return object;
}

std::string Container::Describe(const InjectionSite& site) const {
    std::string who;
    if (site.Requester)
        who = Quote(typeid(*site.Requester)) +
              (site.Requester->IsAttached() ? " on '" + site.Requester->GetSceneObject().Path() + "'" : "");
    else if (site.Type)
        who = Quote(*site.Type);
    else
        who = "a caller";
    // Parameters count from 1; 0 means the request did not come from a parameter.
    if (site.Parameter > 0)
        who += " (" + std::string(site.Method) + " parameter " + std::to_string(site.Parameter) + " of " +
               std::to_string(site.ParameterCount) + ")";
    else
        who += " (" + std::string(site.Method) + ")";
    return who;
}

std::string Container::Hint(const std::type_info& type) const {
    for (auto& b : _bindings) {
        // Catches a class asked for by its own type but bound only to interfaces: if Foo is bound
        // as IFoo, the error for Foo says so. Only the first such binding is reported.
        if (*b->Concrete != type) continue;
        std::string as;
        for (auto& c : b->Contracts)
            as += (as.empty() ? "" : ", ") + DemangledName(*c.Type);
        return "; " + Quote(type) + " is bound only as " + (as.empty() ? std::string("nothing") : as);
    }
    return {};
}

void Container::Fail(const std::type_info& type, const InjectionSite& site, const std::string& reason) const {
    std::string requester = Describe(site);
    std::string message = "di: cannot resolve " + Quote(type) + " for " + requester + ": " + reason;
    if (!_creating.empty()) {
        std::string path;
        for (const detail::Binding* b : _creating)
            path += (path.empty() ? "" : " -> ") + DemangledName(*b->Concrete);
        message += " [while building " + path + "]";
    }
    // Every path ends in a throw, and callers depend on it: Find uses its iterator right after the
    // checks.
    throw ResolutionError(message, DemangledName(type), requester);
}

void Container::InjectComponent(Component& component) {
    // The mark keeps Construct from running twice on a component reached by both the scene walk
    // and InjectTree. It is set after Construct, so a throw leaves the component unmarked.
    if (component.IsInjected()) return;
    const ComponentTypeInfo* info = component.TypeInfo();
    if (info && info->Construct) info->Construct(component, *this);
    component.MarkInjected();
}

void Container::InjectTree(SceneObject& root) {
    auto inject = [this](Component& c) { InjectComponent(c); };
    ForEachInTree(root, inject);
}

SceneObject& Container::InstantiateWithInjection(const SceneObject& source, Transform* parent,
                                                 InstantiateOptions options) {
    if (!_started)
        throw InvalidOperationError("InstantiateWithInjection: the container of scene '" + GetScene().Name() +
                                    "' has not started");
    // Moved out first because the next statement replaces the hook. The wrapper injects before
    // calling it, so the caller's hook sees injected components; it captures this local by
    // reference and must not outlive the call.
    auto after = std::move(options.BeforeWake);
    options.BeforeWake = [this, &after](SceneObject& root) {
        InjectTree(root);
        if (after) after(root);
    };
    return InstantiateInto(GetScene(), source, parent, options);
}

void Container::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Tick) {
        // The size is read again on each step, so the loop ends if a Tick causes the list to be
        // cleared.
        for (size_t i = 0; i < _tickables.size(); ++i)
            if (_tickables[i].Alive()) _tickables[i].Target->Tick();
    } else if (phase == FramePhase::FixedTick) {
        for (size_t i = 0; i < _fixedTickables.size(); ++i)
            if (_fixedTickables[i].Alive()) _fixedTickables[i].Target->FixedTick();
    }
}

void Container::OnBeforeTeardown() {
    if (_disposed) return;
    // Set first so that Dispose runs at most once per object, even if teardown is entered again
    // from inside it.
    _disposed = true;
    // One failing Dispose must not keep the others from saving and unhooking.
    for (auto& d : _disposables) {
        if (!d.Alive()) continue;
        try {
            d.Target->Dispose();
        } catch (const std::exception& e) {
            Log::Error("di: Dispose of {0} failed: {1}", DemangledName(typeid(*d.Target)), e.what());
        }
    }
}

void Container::OnAfterTeardown() {
    FreeOwned();
}

void Container::FreeOwned() {
    // The dispatch lists hold raw pointers into the owned objects, so they go first.
    _tickables.clear();
    _fixedTickables.clear();
    _initializables.clear();
    _disposables.clear();
    auto& tasks = TaskScheduler::Instance();
    for (auto& o : _owned) {
        tasks.UnregisterOwner(o.Address);
        // All tokens are dropped before DropDeadOwners and before any object is freed, because a
        // task of one object may point at another.
        o.Token.reset();
    }
    tasks.DropDeadOwners(); // their frames go while what they point at still exists
    // Freed from the back, newest first, so an object goes before the dependencies built for it;
    // clear() would not promise that order.
    while (!_owned.empty())
        _owned.pop_back();
    for (auto& b : _bindings) {
        b->Dispatched = nullptr;
        // Cached pointers to freed objects must not be handed out again. Given instances stay, as
        // the container does not own them.
        if (!b->HasInstance) b->Instance = nullptr;
    }
}

std::vector<std::string> Container::DispatchTypes(DispatchList list) const {
    std::vector<std::string> out;
    auto names = [&out](const auto& entries) {
        // Dereferencing inside typeid gives the dynamic type, so the list names concrete classes
        // in call order and not the interface.
        for (const auto& e : entries) out.push_back(DemangledName(typeid(*e.Target)));
    };
    switch (list) {
    case DispatchList::Tick: names(_tickables); break;
    case DispatchList::FixedTick: names(_fixedTickables); break;
    case DispatchList::Initialize: names(_initializables); break;
    case DispatchList::Dispose: names(_disposables); break;
    }
    return out;
}

} // namespace engine::di
