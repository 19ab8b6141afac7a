#pragma once
// Binding shorthands installers may use (none of the scene's installers does today).
#include "engine/di/Container.h"

namespace game {

class ContainerBindingExtensions {
public:
    // Type to its interfaces and itself, created at once.
    template <class T> static void InstallElementAsSingle(engine::di::Container& c) {
        c.Bind<T>().ToInterfacesAndSelf().AsSingle().NonLazy();
    }
    // Type to its interfaces and itself, a new object per request.
    template <class T> static void InstallElementAsTransient(engine::di::Container& c) {
        c.Bind<T>().ToInterfacesAndSelf().AsTransient();
    }
    // Type to its interfaces and itself, one instance.
    template <class T> static void InstallSingleModel(engine::di::Container& c) {
        c.Bind<T>().ToInterfacesAndSelf().AsSingle();
    }
    template <class T> static void InstallModel(engine::di::Container& c) { c.Bind<T>().ToInterfacesAndSelf().AsSingle(); }
    // Interface to type, one instance, created at once.
    template <class TInterface, class TService> static void BindServiceToInterface(engine::di::Container& c) {
        c.Bind<TInterface>().template To<TService>().AsSingle().NonLazy();
    }
    // A one-parameter factory contract that builds a new TResult from the parameter.
    template <class TParam, class TResult> static void InstallDataModel(engine::di::Container& c) {
        c.BindFactory<TParam, TResult>();
    }
    // Each listed type to itself per request, plus an array of T resolved from them in list order.
    template <class T, class... Types> static void InstallTransientArray(engine::di::Container& c) {
        (c.Bind<Types>().ToSelf().AsTransient(), ...);
        c.BindArray<T, Types...>();
    }
};

} // namespace game
