#pragma once
// CommanderHealth: the commander's Health. He refills to full hit points once _resetTime seconds
// of game time have passed since the last Damage call, but only while alive (a commander who lies
// dead waits for his revive). Every reset, by refill or revive, adds 100 to the divisor for 3 s
// of game time; overlapping resets each add and each take back their own 100.

#include "game/units/Health.h"

namespace game {

class CommanderHealth : public Health {
public:
    static void Reflect(engine::TypeBuilder<CommanderHealth>& t);

    using Health::Damage;
    void Damage(float value) override;
    void ResetHealthPoints() override;

    static constexpr float ResetBonus = 100;
    static constexpr float ResetBonusSeconds = 3;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    engine::Routine ResetBonusRoutine();

    float _resetTime = 5;
    float _lastDamageTime = 0;
    // Bonuses added and not yet taken back; a deactivation ends their routines early, so they
    // are taken back there instead.
    int _activeBonuses = 0;
};

} // namespace game
