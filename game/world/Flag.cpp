/*
 * Moves a flag between two authored points and reports how far it still has to go. Callers invoke
 * MoveDown or MoveUp once per frame, since each call advances by a single frame's step. The
 * squared distances are meant to be divided by the maximum measured at wake.
 */
#include "game/world/Flag.h"

#include "engine/loop/Time.h"
#include "game/world/LoadChecks.h"

namespace game {

void Flag::Reflect(engine::TypeBuilder<Flag>& t) {
    t.Field("_meshRenderer", &Flag::_meshRenderer)
        .Field("_defaultPoint", &Flag::_defaultPoint)
        .Field("_downPoint", &Flag::_downPoint)
        .Field("_moveSpeed", &Flag::_moveSpeed, engine::AtLeast(0))
        .OnLoaded(&Flag::CheckLoaded);
}

void Flag::CheckLoaded() {
    RequireSet(*this, bool(_meshRenderer), "_meshRenderer");
    RequireSet(*this, bool(_defaultPoint), "_defaultPoint");
    RequireSet(*this, bool(_downPoint), "_downPoint");
}

void Flag::OnWake() {
    const engine::Vector3 span =
        _defaultPoint->GetTransform().Position() - _downPoint->GetTransform().Position();
    // Doubling makes a full trip span half the bar. With points 4 units apart the squared span is
    // 16 and the maximum 32, so the ratio runs from 0.5 to 0.
    _maxDistance = 2.0f * glm::dot(span, span);
}

void Flag::Move(engine::Transform& target) {
    const engine::Vector3 from = GetTransform().Position();
    const engine::Vector3 to = target.Position();
    const float step = _moveSpeed * engine::Time::DeltaTime();
    const float distance = glm::length(to - from);
    // At speed 10 and a 0.02 s frame the step is 0.2, so a flag 5 units away covers 0.04 of the
    // gap. The comparison also catches a distance of 0, which would otherwise be a divisor.
    GetTransform().SetPosition(distance <= step ? to : from + (to - from) * (step / distance));
}

void Flag::MoveDown() {
    Move(_downPoint->GetTransform());
}

void Flag::MoveUp() {
    Move(_defaultPoint->GetTransform());
}

void Flag::ChangeFlag(engine::Material* material) {
    _meshRenderer->SetMaterial(material);
}

float Flag::SquaredDistanceTo(const engine::SceneObject& point) const {
    const engine::Vector3 d = GetTransform().Position() - point.GetTransform().Position();
    return glm::dot(d, d);
}

float Flag::DistanceToDownPoint() const {
    return SquaredDistanceTo(*_downPoint);
}

float Flag::DistanceToDefaultPoint() const {
    return SquaredDistanceTo(*_defaultPoint);
}

} // namespace game
