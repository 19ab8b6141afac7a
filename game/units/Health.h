#pragma once
// Health: the hit points of every unit that can be hurt. Damage is divided by the resistance;
// Damaged reports every accepted hit with its raw value, HealthPointsEnded the hit that brings
// the points to 0 or below, once per life (a dead unit takes no damage and raises nothing until
// ResetHealthPoints or ChangeHealth gives it a new life). The owning unit decides what death does.
//
// Guards against content that would make a unit immortal: a resistance of 0 or less is raised to
// 1 when content loads (with a warning naming the file and JSON path) and counts as 1 when damage
// is divided; hit points that are not a finite number count as dead.
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/loop/Behaviour.h"
#include "game/units/IHealth.h"

namespace game {

class Health : public engine::Behaviour, public IHealth {
public:
    static void Reflect(engine::TypeBuilder<Health>& t);

    const std::string& LastDamageSenderName() const override { return _lastDamageSenderName; }
    void SetLastDamageSenderName(std::string name) { _lastDamageSenderName = std::move(name); }
    float DamageResistence() const override { return _damageResistance; }
    float CurrentHealthPoints() const override { return _currentHealthPoints; }
    float MaxHealthPoints() const { return _maxHealthPoints; }
    // Alive while the hit points are a finite number above 0.
    bool IsAlive() const;

    void ChangeDamageResistance(int damageResistance) override;
    void Damage(float value) override;
    void Damage(float value, const std::string& senderTag) override;
    void ResetHealthPoints() override;
    void ChangeHealth(float value) override;

    engine::Event<> Resetted;
    engine::Event<> HealthPointsEnded;
    // The raw damage value, before division.
    engine::Event<float> Damaged;

protected:
    // The divisor damage is divided by: the resistance, or 1 when it is 0 or less.
    float EffectiveResistance() const;
    void AddResistance(float amount) { _damageResistance += amount; }

    float _currentHealthPoints = 0;
    float _maxHealthPoints = 0;
    float _damageResistance = 1;

private:
    void ValidateLoaded();

    std::string _lastDamageSenderName;
};

} // namespace game
