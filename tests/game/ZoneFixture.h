#pragma once
// What the trigger zones and dispensers meet in tests: a commander double (the zones look up an
// ICommander on the touching collider's object; it records the tokens handed to it and when),
// walkers with a kinematic body and a capsule, with or without one, and the log lines written.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "CombatFixture.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/units/ICommander.h"

namespace combat_test {

class TestCommander : public engine::Component, public game::ICommander {
public:
    struct Received {
        double At;
        game::Token* Token;
    };
    std::vector<Received> Tokens;

    void AddResource(game::Token* token) override { Tokens.push_back({engine::Time::GameTime(), token}); }

    engine::Transform& GetTransform() const override { return Component::GetTransform(); }
    engine::Transform& CameraTargetTransform() override { return Component::GetTransform(); }
    game::AttackZoneView& AttackZoneView() override { throw Unused(); }
    game::Movement& Movement() override { throw Unused(); }
    game::ITokensStack& TokensStack() override { throw Unused(); }
    game::CommanderUpgrader& Upgrader() override { throw Unused(); }
    game::SoldierAnimation& Animation() override { throw Unused(); }
    engine::Event<>& Killed() override { return _none; }
    engine::Event<>& OnNormalRevive() override { return _none; }
    engine::Event<>& OnBetterRevive() override { return _none; }
    bool IsDead() const override { return false; }
    bool IsAlive() const override { return true; }
    void Move(engine::Vector3) override {}
    void StopMovement() override {}
    void Save() override {}
    void NormalRevive() override {}
    void BetterRevive() override {}

private:
    static std::logic_error Unused() { return std::logic_error("not used by the zones"); }
    engine::Event<> _none;
};

// Someone standing at `at`: a kinematic body with a capsule of radius 0.4, 2 high.
inline engine::CapsuleCollider& Walker(engine::SceneObject& o, engine::Vector3 at) {
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::RigidBody>().SetIsKinematic(true);
    auto& capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule.Center = {0, 1, 0};
    capsule.Radius = 0.4f;
    return capsule;
}

// The error lines written while it lives.
class ErrorLines {
public:
    ErrorLines() { engine::Log::SetSink(&ErrorLines::Sink, this); }
    ~ErrorLines() { engine::Log::SetSink(nullptr, nullptr); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;
    std::vector<std::string> Lines;

private:
    static void Sink(engine::LogLevel level, std::string_view line, void* self) {
        if (level == engine::LogLevel::Error) static_cast<ErrorLines*>(self)->Lines.emplace_back(line);
    }
};

} // namespace combat_test
