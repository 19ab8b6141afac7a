#pragma once
// Injection: how the scene calls a component's `Construct(...)` without knowing the container.
//
// A component type that declares one public `Construct` member function is marked as needing
// injection when it is first attached (ComponentTypeInfo::NeedsInjection) and gets a thunk that
// fetches each parameter from an Injector and calls Construct. The container (engine/di)
// implements Injector; the scene only sees this interface.
//
// Parameter forms: `X&` / `const X&` (required), `X*` (required binding; none only for an optional
// instance that is absent), `X` by value (a copy of the bound object, e.g. a std::vector).
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace engine {

class Component;

// Who asks for a dependency, for error messages: a component's Construct (Requester set) or a
// plain class's constructor (Type set), and which parameter (1-based).
struct InjectionSite {
    const Component* Requester = nullptr;
    const std::type_info* Type = nullptr;
    const char* Method = "constructor";
    int Parameter = 0;
    int ParameterCount = 0;
};

class Injector {
public:
    virtual ~Injector() = default;
    // A pointer to the object bound to `type` (already converted to that type), or null when it
    // is an absent optional instance and `allowNone`. Throws when it cannot be resolved.
    virtual void* Provide(const std::type_info& type, bool allowNone, const InjectionSite& site) = 0;
};

namespace detail {

template <class P> struct InjectedArg {
    using Value = std::remove_cvref_t<P>;
    static P Get(Injector& injector, InjectionSite site, int parameter) {
        site.Parameter = parameter;
        if constexpr (std::is_pointer_v<Value>) {
            using X = std::remove_cv_t<std::remove_pointer_t<Value>>;
            return static_cast<X*>(injector.Provide(typeid(X), true, site));
        } else {
            return *static_cast<Value*>(injector.Provide(typeid(Value), false, site));
        }
    }
};

// Resolves A... in order; `site.Parameter` numbers them after `leading` parameters the caller
// passes itself (a factory's argument).
template <class... A, size_t... I>
std::tuple<A...> InjectedArgs(Injector& injector, InjectionSite site, int leading,
                              std::index_sequence<I...>) {
    site.ParameterCount = leading + int(sizeof...(A));
    // Braced initialisation resolves the parameters left to right.
    return std::tuple<A...>{InjectedArg<A>::Get(injector, site, leading + int(I) + 1)...};
}

template <class T, class C, class... A>
void CallConstructOf(T& target, void (C::*construct)(A...), Injector& injector) {
    InjectionSite site;
    site.Requester = &target;
    site.Method = "Construct";
    std::apply([&](auto&&... args) { (target.*construct)(std::forward<decltype(args)>(args)...); },
               InjectedArgs<A...>(injector, site, 0, std::index_sequence_for<A...>{}));
}

} // namespace detail

template <class T>
concept HasConstruct = requires {
    &T::Construct;
};

template <class T> void CallConstruct(Component& component, Injector& injector) {
    detail::CallConstructOf(static_cast<T&>(component), &T::Construct, injector);
}

} // namespace engine
