#pragma once
// A one-parameter factory the container hands out: Create(param) builds a new R, passing `param`
// as the first constructor argument and resolving the rest from R's Inject list. The caller owns
// what it creates. Bind with Container::BindFactory<P, R>() and ask for IFactory<P, R>&.
#include <memory>

#include "engine/di/Contracts.h"

namespace engine::di {

class Container;

template <class P, class R> class IFactory {
public:
    virtual ~IFactory() = default;
    virtual std::unique_ptr<R> Create(P param) = 0;
};

template <class P, class R, class Impl = R> class Factory final : public IFactory<P, R> {
public:
    using Inject = engine::di::Inject<Container&>;
    explicit Factory(Container& container) : _container(&container) {}
    std::unique_ptr<R> Create(P param) override; // defined in Container.h

private:
    Container* _container;
};

} // namespace engine::di
