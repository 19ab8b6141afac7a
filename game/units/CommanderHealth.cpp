/*
 * Stamps the time of each hit and gives every reset a temporary resistance bonus through a
 * routine. The timed refill and a revive share ResetHealthPoints, so both earn the bonus, and
 * OnDisable settles those whose routines it cuts short.
 */
#include "game/units/CommanderHealth.h"

#include "engine/loop/Time.h"
#include "game/core/Yielder.h"

namespace game {

void CommanderHealth::Reflect(engine::TypeBuilder<CommanderHealth>& t) {
    t.Base<Health>();
    t.Field("_resetTime", &CommanderHealth::_resetTime, engine::AtLeast(0));
}

void CommanderHealth::Damage(float value) {
    // Taken before anything is tested: a hit on the dead commander restarts the wait too.
    _lastDamageTime = float(engine::Time::GameTime());
    Health::Damage(value);
}

void CommanderHealth::ResetHealthPoints() {
    StartRoutine(ResetBonusRoutine());
    Health::ResetHealthPoints();
}

engine::Routine CommanderHealth::ResetBonusRoutine() {
    // Two resets one second apart give 100, then 200, drop to 100 at 3 s and to 0 at 4 s.
    AddResistance(ResetBonus);
    ++_activeBonuses;
    co_await Yielder::WaitForSeconds(ResetBonusSeconds);
    --_activeBonuses;
    AddResistance(-ResetBonus);
}

void CommanderHealth::OnUpdate() {
    if (_currentHealthPoints == _maxHealthPoints || !IsAlive()) return;
    // With the default 5 s, a hit at 10 s refills on the first update past 15 s; another hit at 12
    // s moves that to 17 s.
    if (engine::Time::GameTime() > double(_lastDamageTime) + _resetTime) ResetHealthPoints();
}

void CommanderHealth::OnDisable() {
    StopAllRoutines();
    // The stopped routines can no longer take back their share, so two running bonuses are removed
    // here as 200. Zeroing the count keeps a second disable from removing them again.
    AddResistance(-ResetBonus * float(_activeBonuses));
    _activeBonuses = 0;
}

} // namespace game
