#pragma once
#include <string>

namespace game {

// Hit points with a damage-resistance divisor, as projectiles, flames, mines and blasts see them.
class IHealth {
public:
    virtual ~IHealth() = default;
    // The sender tag given with the last two-argument Damage; empty until then.
    virtual const std::string& LastDamageSenderName() const = 0;
    virtual float DamageResistence() const = 0;
    virtual float CurrentHealthPoints() const = 0;
    // Throws ArgumentError "DamageResistance can't be less zero" for a negative value.
    virtual void ChangeDamageResistance(int damageResistance) = 0;
    // Throws ArgumentError "Value can't be less zero" for a negative value.
    virtual void Damage(float value) = 0;
    virtual void Damage(float value, const std::string& senderTag) = 0;
    virtual void ResetHealthPoints() = 0;
    // Sets current and full hit points; throws ArgumentError "Value can't be less zero".
    virtual void ChangeHealth(float value) = 0;
};

} // namespace game
