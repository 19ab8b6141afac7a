#pragma once
// Weapon: the base of every gun of both armies. It carries the damage every shot gives, the
// cooldown for the weapons that time their shots by it, and the two team tags that decide what its
// shots may hurt; and it runs the cycle every gun shares and the muzzle sequence of the guns that
// aim their shots. Owners test CanFire before Fire.
//
// The cycle: a weapon is ready (CanFire) until a firing calls StartCooldown, which clears the flag
// and starts the cooldown timer; the timer runs on the weapon's frame clock (ticked each frame
// while the weapon is enabled) and its end sets the flag again. The end is heard only while the
// weapon is enabled, so a disabled weapon stays cooling down until it is enabled and a cooldown
// completes. Weapons that override OnEnable, OnDisable or OnUpdate call these.
//
// The muzzle sequence (SendAimed): a projectile of the weapon's type from the scene's projectile
// pool, placed at the muzzle, turned along the normalised offset from the muzzle to the target
// (left unturned when the two are at most 1e-5 apart, which looks along no axis), given the
// weapon's bullet speed and sent along its own forward axis (0, 0, 1) with DamageValue and this
// weapon as the sender. The weapons that do not turn their shots (SendUnturned) place the
// projectile at the muzzle as the pool hands it out, give it their bullet speed when they have one
// and send it with a world point (ballistic shells turn to it) or a world direction. Whoever fires
// checks the pools it needs first (ProjectilePool), so a shot the scene cannot make leaves the
// weapon ready.
//
// What a weapon's projectile type may be follows from how it sends (ShotSending): the content load
// refuses a weapon whose type's pool entries cannot fly as it sends them (CheckShotType).
#include <optional>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/loop/Behaviour.h"
#include "game/core/Timer.h"
#include "game/units/IProjectileSender.h"
#include "game/units/ProjectileObjectInPool.h"
#include "game/units/ProjectileType.h"

namespace game {

class Projectile;
class ProjectilesObjectPool;

class Weapon : public engine::Behaviour, public IProjectileSender {
public:
    static void Reflect(engine::TypeBuilder<Weapon>& t);

    const std::string& SelftTag() const override { return _selfTag; }
    const std::string& EnemyTag() const override { return _enemyTag; }
    // Ready: not cooling down since the last firing.
    virtual bool CanFire() const { return _canFire; }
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
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    // The end of a firing: not ready until `seconds` of the weapon's frame clock have passed.
    void StartCooldown(float seconds);
    // The scene's projectile pool; InvalidOperationError naming the weapon when there is none.
    ProjectilesObjectPool& ProjectilePool() const;
    // The muzzle sequence above, from `muzzle` toward `target` at `speed`; returns the shot sent.
    Projectile& SendAimed(ProjectileType type, const engine::Vector3& muzzle, const engine::Vector3& target,
                          float speed);
    // The unturned sequence above: `argument` is handed to Send as it is; no speed leaves the
    // projectile's own.
    Projectile& SendUnturned(ProjectileType type, const engine::Vector3& muzzle,
                             const engine::Vector3& argument, std::optional<float> speed);
    // A content-load check: fails naming `field` when `type` does not suit `sending`.
    void CheckShotType(ShotSending sending, ProjectileType type, const char* field) const;

    std::string _enemyTag;
    std::string _selfTag = "Default";

private:
    void OnCooldownEnded() { _canFire = true; }

    bool _canFire = true;
    Timer _timer;
};

} // namespace game
