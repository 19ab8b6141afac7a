#include "game/shells/WorldParts.h"

#include "game/shells/NextFrameCallback.h"

namespace game {

void MilitaryBase::Reflect(engine::TypeBuilder<MilitaryBase>& t) {
    t.Field("_flagpole", &MilitaryBase::_flagpole)
        .Field("_enterBarrier", &MilitaryBase::_enterBarrier)
        .Field("_checkpoint", &MilitaryBase::_checkpoint)
        .Field("_tankTargetPoint", &MilitaryBase::_tankTargetPoint)
        .Field("_upgradeCommanderTrigger", &MilitaryBase::_upgradeCommanderTrigger);
}

void MilitaryBase::PlayConfettiAnimation(std::function<void()> ended) {
    ++ConfettiCount;
    CallNextFrame(*this, std::move(ended)).Forget();
}

std::vector<RedArmySquad*> RedArmy::Squads() const {
    std::vector<RedArmySquad*> out;
    for (auto& s : _squads)
        if (s) out.push_back(s.Get());
    return out;
}

RedArmySquad* RedArmy::GetAliveSquad() const {
    for (auto& s : _squads)
        if (s && s->IsAlive) return s.Get();
    return nullptr;
}

} // namespace game
