#pragma once
// TankWeapon: the weapons mounted on the player's tank, each with a visible model part (its
// Skin) that the tank's visual model reads when it mounts the weapon. It adds no firing rule of
// its own: CanFire and Fire stay each weapon's. Destroy removes the weapon's object (at the end of
// the frame), as the visual model does when it takes a weapon off.
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/WeaponSkin.h"
#include "game/units/Weapon.h"

namespace game {

class TankWeapon : public Weapon {
public:
    static void Reflect(engine::TypeBuilder<TankWeapon>& t) {
        t.Base<Weapon>();
        t.Field("_skin", &TankWeapon::_skin);
    }

    WeaponSkin* Skin() const { return _skin.Get(); }
    void Destroy() { engine::Destroy(GetSceneObject()); }

protected:
    engine::Ref<WeaponSkin> _skin;
};

} // namespace game
