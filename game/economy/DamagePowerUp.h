#pragma once
// DamagePowerUp: the power-up that doubles the tank's main gun for 50 s of game time. The boost is
// the tank's (BlueArmyTank::AddMainGunBoost): it holds over every drive step while it runs, and it
// ends after its 50 s, or earlier when the power-up goes (its segment freed, its object disabled),
// whatever the tank does meanwhile. The clock stands still at time scale 0.
#include "engine/content/TypeBuilder.h"
#include "game/economy/PowerUp.h"

namespace game {

class DamagePowerUp : public PowerUp {
public:
    static void Reflect(engine::TypeBuilder<DamagePowerUp>& t) { t.Base<PowerUp>(); }
    static constexpr int DamageFactor = 2;
    static constexpr float BoostSeconds = 50;

    // A boost of this power-up is running.
    bool IsBoosting() const { return _isBoosting; }

protected:
    void OnDisable() override;
    void OnWatchedReward() override;

private:
    engine::Routine Boosting();
    void EndBoost();

    bool _isBoosting = false;
    engine::RoutineHandle _boosting;
};

} // namespace game
