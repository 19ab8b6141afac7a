#pragma once
// TankArmorUpgrader: the tank's armor line. A level sets the tank's damage resistance from its
// table and mounts an armor plate at levels 3, 6 and 9 (the three plate templates in order).
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "game/ads_analytics/AdPlacements.h"
#include "game/economy/Upgrader.h"

namespace game {

class BlueArmyTank;
class TankArmorSkin;

class TankArmorUpgrader : public Upgrader {
public:
    // Content fields: the line's, then "_tank", "_damageResistance" (one entry per level, none
    // negative), "_skins" (three plate templates).
    static void Reflect(engine::TypeBuilder<TankArmorUpgrader>& t);

    int GetDamageResistance(int index) const { return _damageResistance.at(size_t(index)); }
    // The level just applied.
    engine::Event<int> LevelChanged;

protected:
    std::string TypeAd() const override { return AdPlacements::UpgradeTankArmor.Type; }
    std::string Placement() const override { return AdPlacements::UpgradeTankArmor.Placement; }
    void OnUpgraded(int currentLevel) override;

private:
    void CheckLoaded();

    engine::Ref<BlueArmyTank> _tank;
    std::vector<int> _damageResistance;
    std::vector<engine::Ref<TankArmorSkin>> _skins;
};

} // namespace game
