/*
 * Adds fading to the base bar. The drawing overrides update the fills first, then fade only if
 * _isHidden shows a change is due; OnWake replaces the base version.
 */
#include "game/units/HidingHealthBar.h"

namespace game {

void HidingHealthBar::OnWake() {
    Group().Alpha = 0;
    _isHidden = true;
}

void HidingHealthBar::RenderHealthPoints(float currentHealthPoints, float maxHealthPoints) {
    HealthBar::RenderHealthPoints(currentHealthPoints, maxHealthPoints);
    if (currentHealthPoints > 0 && _isHidden)
        FadeTo(true);
    else if (currentHealthPoints <= 0 && !_isHidden)
        FadeTo(false);
}

void HidingHealthBar::OnHealthPointsResetted() {
    HealthBar::OnHealthPointsResetted();
    if (!_isHidden) FadeTo(false);
}

} // namespace game
