#pragma once
// CommanderAttackUpgrader: the commander's attack line. A level sets his attack range (then his
// zone's RangeChanged), his hand weapon's damage and then its cooldown from its tables, and gives
// his rifle a new model at levels 3, 6 and 9 (the three meshes in order). At its start it
// switches his range line off.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/render/Mesh.h"
#include "game/ads_analytics/AdPlacements.h"
#include "game/economy/Upgrader.h"

namespace game {

class Commander;

class CommanderAttackUpgrader : public Upgrader {
public:
    // Content fields: the line's, then "_commander", "_gunRanges", "_gunDamageValues" and
    // "_gunCooldowns" (one entry per level each, none negative), "_wepoonsMeshes" (three meshes).
    static void Reflect(engine::TypeBuilder<CommanderAttackUpgrader>& t);

    int GetRange(int index) const { return _gunRanges.at(size_t(index)); }
    int GetAttack(int index) const { return _gunDamageValues.at(size_t(index)); }
    float GetCooldown(int index) const { return _gunCooldowns.at(size_t(index)); }
    // The level just applied.
    engine::Event<int> LevelChanged;

protected:
    std::string TypeAd() const override { return AdPlacements::UpgradeCommanderAttack.Type; }
    std::string Placement() const override { return AdPlacements::UpgradeCommanderAttack.Placement; }
    void OnStarted() override;
    void OnUpgraded(int currentLevel) override;

private:
    void CheckLoaded();

    engine::Ref<Commander> _commander;
    std::vector<int> _gunRanges;
    std::vector<int> _gunDamageValues;
    std::vector<float> _gunCooldowns;
    std::vector<engine::Ref<engine::Mesh>> _wepoonsMeshes;
};

} // namespace game
