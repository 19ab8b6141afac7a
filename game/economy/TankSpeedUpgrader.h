#pragma once
// TankSpeedUpgrader: the tank's speed line. A level sets the tank's movement speed from its table
// and mounts a speed part at levels 3 and 6 (the two part templates in order).
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "game/ads_analytics/AdPlacements.h"
#include "game/economy/Upgrader.h"

namespace game {

class BlueArmyTank;
class TankSpeedSkin;

class TankSpeedUpgrader : public Upgrader {
public:
    // Content fields: the line's, then "_tank", "_speed" (one entry per level, none negative),
    // "_skins" (two part templates).
    static void Reflect(engine::TypeBuilder<TankSpeedUpgrader>& t);

    int GetSpeed(int index) const { return _speed.at(size_t(index)); }
    // The level just applied.
    engine::Event<int> LevelChanged;

protected:
    std::string TypeAd() const override { return AdPlacements::UpgradeTankSpeed.Type; }
    std::string Placement() const override { return AdPlacements::UpgradeTankSpeed.Placement; }
    void OnUpgraded(int currentLevel) override;

private:
    void CheckLoaded();

    engine::Ref<BlueArmyTank> _tank;
    std::vector<int> _speed;
    std::vector<engine::Ref<TankSpeedSkin>> _skins;
};

} // namespace game
