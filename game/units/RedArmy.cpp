/*
 * Fans each frame and physics step out to a list of squads and folds their separate destruction
 * events into one army-wide event. Waking fixes the total, enabling and disabling attach and
 * detach the handlers, and each squad's event then moves a counter towards that total.
 */
#include "game/units/RedArmy.h"

#include "engine/loop/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/units/RedArmySquad.h"
#include "game/world/LoadChecks.h"

namespace game {

void RedArmy::Reflect(engine::TypeBuilder<RedArmy>& t) {
    t.Field("_squads", &RedArmy::_squads).OnLoaded(&RedArmy::CheckLoaded);
}

void RedArmy::CheckLoaded() {
    // The defeat test runs only inside a squad's event, so with an empty list it would never run,
    // not even to find 0 == 0.
    if (_squads.empty()) FailLoadCheck(*this, "_squads", "an army with no squads can never be defeated");
}

std::vector<RedArmySquad*> RedArmy::Squads() const {
    std::vector<RedArmySquad*> out;
    for (const auto& s : _squads)
        if (s) out.push_back(s.Get());
    return out;
}

RedArmySquad* RedArmy::GetAliveSquad() const {
    for (const auto& s : _squads)
        if (s && s->IsAlive()) return s.Get();
    return nullptr;
}

void RedArmy::Hide() {
    GetSceneObject().SetActive(false);
}
void RedArmy::Show() {
    GetSceneObject().SetActive(true);
}

void RedArmy::Tick(float) {
    // Squads() builds a fresh list of pointers, so the loop does not walk _squads itself while
    // squad code runs.
    for (RedArmySquad* squad : Squads())
        squad->Tick(engine::Time::DeltaTime());
}

void RedArmy::FixedTick() {
    for (RedArmySquad* squad : Squads())
        squad->FixedTick();
}

void RedArmy::OnWake() {
    _armyUnitsCount = int(_squads.size());
}

void RedArmy::OnEnable() {
    for (RedArmySquad* squad : Squads())
        squad->Destroyed.Add(this, &RedArmy::OnSquadDestroyed);
}

void RedArmy::OnDisable() {
    for (RedArmySquad* squad : Squads())
        squad->Destroyed.Remove(this, &RedArmy::OnSquadDestroyed);
}

void RedArmy::OnSquadDestroyed(RedArmySquad*) {
    // A squad raises Destroyed once, so the count passes the total only by reaching it.
    if (++_destroyedUnitsCount == _armyUnitsCount) _defeated.Raise();
}

} // namespace game
