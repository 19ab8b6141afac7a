#pragma once
// CommanderWeaponSkin: a weapon that carries a visible model part (its Skin), as the tank's add-on
// weapons do; abstract, and no weapon of the game derives from it.
#include "engine/core/Ref.h"
#include "game/economy/WeaponSkin.h"
#include "game/units/Weapon.h"

namespace game {

class CommanderWeaponSkin : public Weapon {
public:
    static void Reflect(engine::TypeBuilder<CommanderWeaponSkin>& t) {
        t.Base<Weapon>();
        t.Field("_skin", &CommanderWeaponSkin::_skin);
    }

    WeaponSkin* Skin() const { return _skin.Get(); }

protected:
    engine::Ref<WeaponSkin> _skin;
};

} // namespace game
