#pragma once
// WearponSkinDopelganger: a weapon model inside the tank's own model that stands for another main
// gun. Every time its object becomes active it makes _wearpon the tank's main gun (slot 0 of the
// tank attack's weapons); nothing switches the gun back when it is hidden again. Placed among the
// pieces of an in-model part, it swaps the main gun when that part is shown. Both references are
// required when the content loads (the error names the field).
#include "engine/core/Ref.h"
#include "game/economy/WeaponSkin.h"

namespace game {

class BlueArmyTank;
class TankWeapon;

class WearponSkinDopelganger : public WeaponSkin {
public:
    // Content fields: the skin's, then "_tank", "_wearpon".
    static void Reflect(engine::TypeBuilder<WearponSkinDopelganger>& t);

protected:
    void OnEnable() override;

private:
    void ValidateLoaded();

    engine::Ref<BlueArmyTank> _tank;
    engine::Ref<TankWeapon> _wearpon;
};

} // namespace game
