#pragma once
// Container: the dependency-injection container of one scene (a SceneSystem: one per scene,
// torn down with it). See ARCHITECTURE.md, "Dependency injection".
//
// Life of a container:
//   1. Binding: installers (and tests) call Bind / BindInstance / BindFactory / BindArray. Nothing
//      resolves yet.
//   2. Start(): makes every NonLazy binding and every binding under a dispatch contract (Dispatch.h)
//      in binding order, calls Construct on every component of the scene (inactive ones too) in
//      scene order, then fills the dispatch lists in binding order. Bindings are closed from here.
//   3. Running: ticks in FramePhase::Tick, fixed ticks in FramePhase::FixedTick, whether or not
//      the objects are active; Initialize() runs the initialise list once.
//   4. Teardown: the dispose list runs while every scene object is alive (OnBeforeTeardown); the
//      scene then destroys its objects; then (OnAfterTeardown) the tasks of container-made
//      objects are dropped and those objects freed, newest first.
//
// Ownership: the container owns what it makes (single and transient alike) and instances given
// to it by shared_ptr; instances given by reference (scene components, assets) stay their
// owner's. Injected parameters are references or pointers into what the container holds.
//
// Errors: a dependency nobody bound, bound more than once, an absent optional asked for by
// reference, or a cycle throws ResolutionError naming the missing type and who asked for it.
// The container binds itself, so factories may ask for `Container&`.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/di/BindingBuilder.h"
#include "engine/di/Dispatch.h"
#include "engine/di/Factory.h"
#include "engine/di/Installer.h"
#include "engine/di/ResolutionError.h"
#include "engine/loop/TaskScheduler.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"

namespace engine::di {

class Container final : public SceneSystem, public Injector {
public:
    explicit Container(Scene& scene);
    ~Container() override;

    // --- Binding ---
    // A type the container builds (with T's Inject list); to itself until told otherwise.
    template <class T> BindingBuilder<T> Bind() {
        detail::Binding& b = NewBinding(typeid(T));
        if constexpr (!std::is_abstract_v<T>) b.Make = &detail::MakeOf<T>;
        b.Contracts = {{&typeid(T), &detail::CastTo<T, T>}};
        return BindingBuilder<T>(b);
    }
    // An object someone else owns (a scene component, an asset).
    template <class T> BindingBuilder<T> BindInstance(T& instance) { return InstanceBinding(&instance); }
    // An object the container keeps until it is torn down.
    template <class T> BindingBuilder<T> BindInstance(std::shared_ptr<T> instance) {
        if (!instance) throw ArgumentNullError("instance");
        KeepOwned(instance, MostDerived(instance.get()), typeid(*instance));
        return InstanceBinding(instance.get());
    }
    // An instance that may be absent: then pointer parameters get null and reference parameters
    // are an error.
    template <class T> BindingBuilder<T> BindOptionalInstance(T* instance) {
        return InstanceBinding(instance);
    }
    // IFactory<P, R> (and the Factory itself): Create(param) builds an Impl.
    template <class P, class R, class Impl = R> BindingBuilder<Factory<P, R, Impl>> BindFactory() {
        static_assert(std::is_base_of_v<R, Impl>, "BindFactory<P, R, Impl>: Impl must be an R");
        return Bind<Factory<P, R, Impl>>().template ToContracts<IFactory<P, R>, Factory<P, R, Impl>>();
    }
    // std::vector<T*>: one object of each listed type, resolved through its own binding, in list
    // order, on every request.
    template <class T, class... Types> void BindArray() {
        static_assert((std::is_base_of_v<T, Types> && ...), "BindArray<T, Types...>: every type must be a T");
        using Array = std::vector<T*>;
        detail::Binding& b = NewBinding(typeid(Array));
        b.Make = &MakeArray<T, Types...>;
        b.Life = detail::Lifetime::Transient;
        b.Contracts = {{&typeid(Array), &detail::CastTo<Array, Array>}};
    }

    // --- Start and dispatch ---
    // Runs the installers of the scene (scene order, inactive ones too), then Start().
    void Compose();
    void Start();
    // The initialise dispatch, once.
    void Initialize();
    bool IsStarted() const { return _started; }

    // --- Resolution ---
    template <class T> T& Resolve() {
        return *static_cast<T*>(Provide(typeid(T), false, CallSite(typeid(T))));
    }
    // Null when nothing is bound to T or T is an absent optional instance.
    template <class T> T* TryResolve() {
        if (!IsBound(typeid(T))) return nullptr;
        return static_cast<T*>(Provide(typeid(T), true, CallSite(typeid(T))));
    }
    bool IsBound(const std::type_info& type) const;

    // A new T owned by the caller: `leading` first, then T's Inject list.
    template <class T, class... Lead> std::unique_ptr<T> Instantiate(Lead&&... leading);

    // Calls Construct on a component (once; marks it injected).
    void InjectComponent(Component& component);
    // Every component of the tree, inactive ones included.
    void InjectTree(SceneObject& root);
    // Copies `source` into this scene and injects every component of the copy before any wakes.
    SceneObject& InstantiateWithInjection(const SceneObject& source, Transform* parent = nullptr,
                                          InstantiateOptions options = {});

    // Dispatch list sizes, for tests and diagnostics.
    size_t TickableCount() const { return _tickables.size(); }
    size_t FixedTickableCount() const { return _fixedTickables.size(); }
    size_t InitializableCount() const { return _initializables.size(); }
    size_t DisposableCount() const { return _disposables.size(); }
    enum class DispatchList { Tick, FixedTick, Initialize, Dispose };
    // The run-time types in a dispatch list, in call order (demangled names), for tests.
    std::vector<std::string> DispatchTypes(DispatchList list) const;

    void* Provide(const std::type_info& type, bool allowNone, const InjectionSite& site) override;

    uint32_t Phases() const override { return uint32_t(FramePhase::Tick) | uint32_t(FramePhase::FixedTick); }
    void RunPhase(FramePhase phase) override;
    void OnBeforeTeardown() override;
    void OnAfterTeardown() override;

private:
    template <class I> struct Dispatched {
        I* Target;
        ObjectId Object; // index 0: not an engine Object, always called
        bool Alive() const { return Object.Index == 0 || Object.IsAlive(); }
    };
    struct Owned {
        std::shared_ptr<void> Object;
        std::shared_ptr<char> Token; // task ownership; released before the object is freed
        const void* Address;
    };
    struct Found {
        detail::Binding* Binding;
        const detail::Contract* Contract;
    };

    template <class T> static const void* MostDerived(T* p) {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(p);
        else
            return p;
    }
    template <class T> BindingBuilder<T> InstanceBinding(T* instance) {
        detail::Binding& b = NewBinding(typeid(T));
        b.HasInstance = true;
        b.Instance = instance;
        if constexpr (std::is_base_of_v<Object, T>)
            if (instance) b.EngineObject = static_cast<const Object*>(instance)->Id();
        b.Contracts = {{&typeid(T), &detail::CastTo<T, T>}};
        return BindingBuilder<T>(b);
    }
    template <class T, class... Types> static std::shared_ptr<void> MakeArray(Container& c) {
        auto array = std::make_shared<std::vector<T*>>();
        array->reserve(sizeof...(Types));
        InjectionSite site;
        site.Type = &typeid(std::vector<T*>);
        site.Method = "array";
        site.ParameterCount = int(sizeof...(Types));
        ((site.Parameter = int(array->size()) + 1,
          array->push_back(static_cast<Types*>(c.Provide(typeid(Types), false, site)))),
         ...);
        return array;
    }
    static InjectionSite CallSite(const std::type_info& type);

    detail::Binding& NewBinding(const std::type_info& concrete);
    void KeepOwned(std::shared_ptr<void> object, const void* address, const std::type_info& type);
    void* InstanceOf(detail::Binding& b, const InjectionSite& site);
    Found Find(const std::type_info& type, const InjectionSite& site);
    [[noreturn]] void Fail(const std::type_info& type, const InjectionSite& site,
                           const std::string& reason) const;
    std::string Describe(const InjectionSite& site) const;
    std::string Hint(const std::type_info& type) const;
    void FillDispatch();
    void FreeOwned();

    std::vector<std::unique_ptr<detail::Binding>> _bindings;
    std::unordered_map<std::type_index, std::vector<std::pair<detail::Binding*, size_t>>> _byContract;
    std::vector<Owned> _owned;
    std::vector<const detail::Binding*> _creating; // the build path, for messages
    std::vector<Dispatched<ITickable>> _tickables;
    std::vector<Dispatched<IFixedTickable>> _fixedTickables;
    std::vector<Dispatched<IInitializable>> _initializables;
    std::vector<Dispatched<IDisposable>> _disposables;
    bool _started = false;
    bool _initialized = false;
    bool _disposed = false;
};

template <class T, class... Lead> std::unique_ptr<T> Container::Instantiate(Lead&&... leading) {
    if constexpr (requires { typename T::Inject; }) {
        return [&]<class... A>(di::Inject<A...>*) {
            InjectionSite site;
            site.Type = &typeid(T);
            auto args = engine::detail::InjectedArgs<A...>(*this, site, int(sizeof...(Lead)),
                                                           std::index_sequence_for<A...>{});
            return std::apply(
                [&](auto&&... a) {
                    return std::make_unique<T>(std::forward<Lead>(leading)...,
                                               std::forward<decltype(a)>(a)...);
                },
                std::move(args));
        }(static_cast<typename T::Inject*>(nullptr));
    } else {
        static_assert(
            std::is_constructible_v<T, Lead...>,
            "the container cannot build this type: declare `using Inject = engine::di::Inject<...>;` "
            "listing its constructor's parameters");
        return std::make_unique<T>(std::forward<Lead>(leading)...);
    }
}

template <class P, class R, class Impl> std::unique_ptr<R> Factory<P, R, Impl>::Create(P param) {
    return _container->template Instantiate<Impl>(std::forward<P>(param));
}

namespace detail {
template <class U> std::shared_ptr<void> MakeOf(Container& container) {
    return std::shared_ptr<void>(container.template Instantiate<U>().release());
}
} // namespace detail

} // namespace engine::di
