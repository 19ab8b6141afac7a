#pragma once
// BindingBuilder<U>: the fluent form an installer uses to say how one binding is found and made.
// U is the concrete type (or, before To<Impl>(), the interface being bound).
//
//   c.BindInstance(commander).ToContracts<ICommander, di::IFixedTickable, di::ITickable>();
//   c.Bind<GameSettings>().ToInterfaces().NonLazy();
//   c.Bind<IUIViewFactory>().To<UIViewFactory>();
//   c.Bind<LoadingGameState>().AsTransient();
//
// Contracts: ToSelf (the default), ToInterfaces (U::Contracts), ToInterfacesAndSelf, or an exact
// ToContracts<...> list; each call replaces the previous choice. Lifetime: AsSingle (the default:
// one per container) or AsTransient (a new object per request; instances are always single).
// NonLazy: made when the container starts even if nothing asks for it.
#include <type_traits>

#include "engine/core/Errors.h"
#include "engine/di/Binding.h"
#include "engine/di/Contracts.h"

namespace engine::di {

template <class U> class BindingBuilder {
public:
    explicit BindingBuilder(detail::Binding& binding) : _b(&binding) {}

    BindingBuilder& ToSelf() { return ToContracts<U>(); }
    BindingBuilder& ToInterfaces() {
        SetDeclared(false);
        return *this;
    }
    BindingBuilder& ToInterfacesAndSelf() {
        SetDeclared(true);
        return *this;
    }
    template <class... C> BindingBuilder& ToContracts() {
        SetList(Contracts<C...>{}, false);
        return *this;
    }

    // Interface to type: requests for the bound interface get an Impl.
    template <class Impl> BindingBuilder<Impl> To() {
        static_assert(std::is_base_of_v<U, Impl>, "To<Impl>(): Impl must implement the bound type");
        static_assert(!std::is_abstract_v<Impl>, "To<Impl>(): Impl must be a concrete class");
        if (_b->HasInstance)
            throw InvalidOperationError("To<Impl>(): an instance binding cannot be bound to a type");
        _b->Concrete = &typeid(Impl);
        _b->Make = &detail::MakeOf<Impl>;
        _b->Contracts = {{&typeid(U), &detail::CastTo<Impl, U>}};
        return BindingBuilder<Impl>(*_b);
    }

    BindingBuilder& AsSingle() {
        _b->Life = detail::Lifetime::Single;
        return *this;
    }
    BindingBuilder& AsTransient() {
        if (_b->HasInstance)
            throw InvalidOperationError("AsTransient(): an instance binding is always single");
        _b->Life = detail::Lifetime::Transient;
        return *this;
    }
    BindingBuilder& NonLazy() {
        _b->Eager = true;
        return *this;
    }

private:
    template <class T, class = void> struct ContractsOf { using Type = void; };
    template <class T> struct ContractsOf<T, std::void_t<typename T::Contracts>> {
        using Type = typename T::Contracts;
    };
    using DeclaredContracts = typename ContractsOf<U>::Type;

    template <class... C> void SetList(Contracts<C...>, bool withSelf) {
        static_assert((std::is_base_of_v<C, U> && ...),
                      "every contract must be U itself or a base class of U");
        _b->Contracts = {detail::Contract{&typeid(C), &detail::CastTo<U, C>}...};
        if (withSelf) _b->Contracts.push_back({&typeid(U), &detail::CastTo<U, U>});
    }
    void SetDeclared(bool withSelf) {
        static_assert(!std::is_void_v<DeclaredContracts>,
                      "ToInterfaces(): declare `using Contracts = engine::di::Contracts<...>;` in the class");
        if constexpr (!std::is_void_v<DeclaredContracts>) SetList(DeclaredContracts{}, withSelf);
    }

    detail::Binding* _b;
};

} // namespace engine::di
