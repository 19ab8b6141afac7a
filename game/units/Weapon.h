#pragma once
// Weapon: the abstract base of every gun of both armies. It carries the damage every shot gives,
// the cooldown for the weapons that time their shots by it, and the two team tags that decide
// what its shots may hurt. Each concrete weapon keeps its own ready flag: Fire clears it and
// starts the cooldown, the cooldown's end sets it again; owners test CanFire before Fire.
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/loop/Behaviour.h"
#include "game/units/IProjectileSender.h"

namespace game {

class Weapon : public engine::Behaviour, public IProjectileSender {
public:
    static void Reflect(engine::TypeBuilder<Weapon>& t);

    const std::string& SelftTag() const override { return _selfTag; }
    const std::string& EnemyTag() const override { return _enemyTag; }
    virtual bool CanFire() const = 0;
    // Fires at the target's aim position; what that means is each weapon's own.
    virtual void Fire(engine::Vector3 targetPosition) = 0;

    int CurrentDamageValue() const { return DamageValue; }
    // Both throw ArgumentError (no message) for a negative value and change nothing. A new
    // cooldown applies from the next time the weapon starts its cooldown.
    void ChangeDamage(int damageValue);
    void ChangeCooldown(float cooldown);

    int DamageValue = 15;
    float Cooldown = 1;

protected:
    std::string _enemyTag;
    std::string _selfTag = "Default";
};

} // namespace game
