#include "game/units/Health.h"

#include <cmath>

#include "engine/content/LoadCheck.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace game {

void Health::Reflect(engine::TypeBuilder<Health>& t) {
    t.Field("_currentHealthPoints", &Health::_currentHealthPoints, engine::AtLeast(0))
        .Field("_maxHealthPoints", &Health::_maxHealthPoints, engine::Above(0))
        .Field("_damageResistance", &Health::_damageResistance)
        .OnLoaded(&Health::ValidateLoaded);
}

// What the editor keeps consistent: current at most full, a divisor above 0.
void Health::ValidateLoaded() {
    if (_currentHealthPoints > _maxHealthPoints) _currentHealthPoints = _maxHealthPoints;
    if (!(_damageResistance > 0)) {
        engine::Log::Warning(
            "{0}._damageResistance: a damage resistance of {1} would make the unit immortal or "
            "divide by zero; raised to 1",
            engine::LoadCheckLocation(), _damageResistance);
        _damageResistance = 1;
    }
}

bool Health::IsAlive() const {
    return std::isfinite(_currentHealthPoints) && _currentHealthPoints > 0;
}

float Health::EffectiveResistance() const {
    return _damageResistance > 0 ? _damageResistance : 1.0f;
}

void Health::ChangeDamageResistance(int damageResistance) {
    if (damageResistance < 0) throw engine::ArgumentError("DamageResistance can't be less zero");
    _damageResistance = float(damageResistance);
}

void Health::Damage(float value) {
    if (!(value >= 0)) throw engine::ArgumentError("Value can't be less zero");
    if (!IsAlive()) return;
    _currentHealthPoints -= value / EffectiveResistance();
    Damaged.Raise(value);
    // Read again: a Damaged handler that refills the points prevents the death.
    if (!IsAlive()) HealthPointsEnded.Raise();
}

void Health::Damage(float value, const std::string& senderTag) {
    _lastDamageSenderName = senderTag;
    Damage(value);
}

void Health::ResetHealthPoints() {
    _currentHealthPoints = _maxHealthPoints;
    Resetted.Raise();
}

void Health::ChangeHealth(float value) {
    // NaN is refused with the negatives: it would make a unit that can never be hurt nor die.
    if (!(value >= 0)) throw engine::ArgumentError("Value can't be less zero");
    _currentHealthPoints = value;
    _maxHealthPoints = value;
}

} // namespace game
