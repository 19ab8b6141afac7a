#pragma once
// TaskOwner: what a task lives for (see Task.h). Copyable; Alive() is cheap enough to check
// before every resume.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

class Component;

// Who keeps a task alive: a component (checked by its generation-checked id), a container-made
// object (a weak token the container releases at teardown), or nobody (the process).
class TaskOwner {
public:
    TaskOwner() = default;
    static TaskOwner ForComponent(const Component& component);
    static TaskOwner ForToken(std::weak_ptr<void> token, const std::type_info& type);

    bool Alive() const {
        switch (_kind) {
        case Kind::Component:
            return _component.IsAlive();
        case Kind::Token:
            return !_token.expired();
        case Kind::None:
            return true;
        }
        return true;
    }
    bool IsNone() const { return _kind == Kind::None; }
    // "game::Commander on 'Player/Commander'", "a container-made game::SaveLoadService", ...
    std::string Describe() const;

private:
    enum class Kind : uint8_t { None, Component, Token };
    Kind _kind = Kind::None;
    ObjectId _component;
    std::weak_ptr<void> _token;
    const std::type_info* _type = nullptr;
};

} // namespace engine
