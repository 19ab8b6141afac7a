#pragma once
// HealPowerUp: the power-up that repairs the tank to full health.
#include "engine/content/TypeBuilder.h"
#include "game/economy/PowerUp.h"

namespace game {

class HealPowerUp : public PowerUp {
public:
    static void Reflect(engine::TypeBuilder<HealPowerUp>& t) { t.Base<PowerUp>(); }

protected:
    void OnWatchedReward() override;
};

} // namespace game
