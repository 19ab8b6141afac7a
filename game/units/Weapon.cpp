#include "game/units/Weapon.h"

#include "engine/core/Errors.h"

namespace game {

void Weapon::Reflect(engine::TypeBuilder<Weapon>& t) {
    t.Field("DamageValue", &Weapon::DamageValue, engine::AtLeast(0))
        .Field("Cooldown", &Weapon::Cooldown, engine::Above(0))
        .Field("_enemyTag", &Weapon::_enemyTag)
        .Field("_selfTag", &Weapon::_selfTag);
}

void Weapon::ChangeDamage(int damageValue) {
    if (damageValue < 0) throw engine::ArgumentError("");
    DamageValue = damageValue;
}

void Weapon::ChangeCooldown(float cooldown) {
    if (cooldown < 0) throw engine::ArgumentError("");
    Cooldown = cooldown;
}

} // namespace game
