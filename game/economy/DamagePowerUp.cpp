#include "game/economy/DamagePowerUp.h"

#include "game/core/Yielder.h"
#include "game/units/BlueArmyTank.h"

namespace game {

void DamagePowerUp::OnWatchedReward() {
    Tank().AddMainGunBoost(DamageFactor);
    _isBoosting = true;
    _boosting = StartRoutine(Boosting());
}

engine::Routine DamagePowerUp::Boosting() {
    co_await Yielder::WaitForSeconds(BoostSeconds);
    EndBoost();
}

void DamagePowerUp::OnDisable() {
    // The boost belongs to the power-up: it must not outlive it on the tank.
    StopRoutine(_boosting);
    EndBoost();
    PowerUp::OnDisable();
}

void DamagePowerUp::EndBoost() {
    if (!_isBoosting) return;
    _isBoosting = false;
    // At scene teardown the tank may be gone before the power-up.
    if (BlueArmyTank* tank = TankIfAlive()) tank->RemoveMainGunBoost(DamageFactor);
}

} // namespace game
