#pragma once
// HidingHealthBar: the health bar of red units. It starts invisible, fades in at the first hit
// that leaves the unit alive, fades out at the killing hit and when the unit is healed to full.
#include "game/units/HealthBar.h"

namespace game {

class HidingHealthBar : public HealthBar {
public:
    // Content fields: the health bar's.
    static void Reflect(engine::TypeBuilder<HidingHealthBar>& t) { ReflectBar(t); }

protected:
    void OnWake() override;
    void RenderHealthPoints(float currentHealthPoints, float maxHealthPoints) override;
    void OnHealthPointsResetted() override;
};

} // namespace game
