#pragma once
// Declarations a class places next to its definition so the container can bind and build it
// without a hand-written factory (C++ has no reflection):
//
//   class Player : public IPlayer, public engine::di::IFixedTickable {
//   public:
//       using Contracts = engine::di::Contracts<IPlayer, engine::di::IFixedTickable>;
//       using Inject = engine::di::Inject<ICommander&, IInputService&>;
//       Player(ICommander& commander, IInputService& input);
//   };
//
// Contracts: the interfaces "to its interfaces" bindings use. Inject: the constructor's
// parameters, in order (a class without one is default-constructed). Parameter forms are those
// of engine/scene/Injection.h. Components declare neither an Inject list nor a constructor
// with parameters: they receive their dependencies through one public `Construct(...)` method.
namespace engine::di {

template <class... C> struct Contracts {};
template <class... A> struct Inject {};

} // namespace engine::di
