#pragma once
// TankAttackUpgrader: the tank's attack line. A level sets the tank's attack range (then its
// zone's RangeChanged) and its main gun's damage from its tables, mounts an add-on weapon at
// levels 3 and 6 (the two weapon templates in order) and spawns the drone at level 9, guarding
// the tank's attack zone. At its start it switches the tank's range line off.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "game/ads_analytics/AdPlacements.h"
#include "game/economy/Upgrader.h"

namespace game {

class BlueArmyDrone;
class BlueArmyTank;
class TankWeapon;

class TankAttackUpgrader : public Upgrader {
public:
    // Content fields: the line's, then "_tank", "_mainGunRanges" and "_mainGunDamageValue" (one
    // entry per level each, none negative), "_weapons" (two weapon templates), "_drone" (the
    // drone template).
    static void Reflect(engine::TypeBuilder<TankAttackUpgrader>& t);

    int GetRange(int index) const { return _mainGunRanges.at(size_t(index)); }
    int GetAttack(int index) const { return _mainGunDamageValue.at(size_t(index)); }
    // The level just applied.
    engine::Event<int> LevelChanged;

protected:
    std::string TypeAd() const override { return AdPlacements::UpgradeTankAttack.Type; }
    std::string Placement() const override { return AdPlacements::UpgradeTankAttack.Placement; }
    void OnStarted() override;
    void OnUpgraded(int currentLevel) override;

private:
    void CheckLoaded();

    engine::Ref<BlueArmyTank> _tank;
    std::vector<int> _mainGunRanges;
    std::vector<int> _mainGunDamageValue;
    std::vector<engine::Ref<TankWeapon>> _weapons;
    engine::Ref<BlueArmyDrone> _drone;
};

} // namespace game
