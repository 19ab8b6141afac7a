/*
 * Resets the tank's health points when the reward hook runs.
 */
#include "game/economy/HealPowerUp.h"

#include "game/units/BlueArmyTank.h"

namespace game {

void HealPowerUp::OnWatchedReward() {
    Tank().Health().ResetHealthPoints();
}

} // namespace game
