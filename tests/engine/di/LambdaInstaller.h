#pragma once
// An installer whose bindings a test writes inline.
#include <functional>

#include "engine/di/Container.h"

namespace engine::test {

class LambdaInstaller : public di::Installer {
public:
    explicit LambdaInstaller(std::function<void(di::Container&)> bind) : _bind(std::move(bind)) {}
    void InstallBindings(di::Container& c) override { _bind(c); }

private:
    std::function<void(di::Container&)> _bind;
};

} // namespace engine::test
