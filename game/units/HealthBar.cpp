/*
 * Turns a health's events into fill amounts on two images. A hit goes through OnDamaged to
 * RenderHealthPoints, a reset straight to OnHealthPointsResetted; both are subscribed only between
 * enable and disable, so a change made while the bar is disabled shows at the next event. The two
 * drawing steps are virtual: a derived bar extends them and fades itself with FadeTo, sharing
 * _isHidden.
 */
#include "game/units/HealthBar.h"

#include "engine/ui/UiTweens.h"
#include "game/units/Health.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void HealthBar::Reflect(engine::TypeBuilder<HealthBar>& t) {
    t.Field("_canvasGroup", &HealthBar::_canvasGroup)
        .Field("_health", &HealthBar::_health)
        .Field("_barFront", &HealthBar::_barFront)
        .Field("_barBack", &HealthBar::_barBack)
        .Field("_hideDuration", &HealthBar::_hideDuration, engine::AtLeast(0))
        .Field("_showDuration", &HealthBar::_showDuration, engine::AtLeast(0))
        .Field("_barBackFillDuration", &HealthBar::_barBackFillDuration, engine::AtLeast(0))
        .Field("_barFrontResetDuration", &HealthBar::_barFrontResetDuration, engine::AtLeast(0))
        .OnLoaded(&HealthBar::CheckLoaded);
}

void HealthBar::CheckLoaded() {
    RequireSet(*this, bool(_canvasGroup), "_canvasGroup");
    RequireSet(*this, bool(_health), "_health");
    RequireSet(*this, bool(_barFront), "_barFront");
    RequireSet(*this, bool(_barBack), "_barBack");
}

engine::CanvasGroup& HealthBar::Group() const {
    return RequiredPart(_canvasGroup, *this, "HealthBar", "_canvasGroup");
}
game::Health& HealthBar::Health() const {
    return RequiredPart(_health, *this, "HealthBar", "_health");
}

void HealthBar::OnWake() {
    Group().Alpha = 1;
    _isHidden = false;
}

void HealthBar::OnEnable() {
    game::Health& health = Health();
    health.Damaged.Add(this, &HealthBar::OnDamaged);
    health.Resetted.Add(this, &HealthBar::OnHealthPointsResetted);
}

void HealthBar::OnDisable() {
    // Reads the reference directly instead of through Health(), since the health may already be
    // gone by now; then there is nothing to unsubscribe from.
    if (game::Health* health = _health.Get()) {
        health->Damaged.Remove(this, &HealthBar::OnDamaged);
        health->Resetted.Remove(this, &HealthBar::OnHealthPointsResetted);
    }
}

// The raw damage is ignored: the points are already reduced, resistance included, when Damaged is
// raised, so the bar reads them from the health.
void HealthBar::OnDamaged(float) {
    const game::Health& health = Health();
    RenderHealthPoints(health.CurrentHealthPoints(), health.MaxHealthPoints());
}

float HealthBar::Share(float currentHealthPoints, float maxHealthPoints) {
    // 30 points of 120 give 0.25; a maximum of 0 gives an empty bar instead of a division by zero.
    return maxHealthPoints > 0 ? currentHealthPoints / maxHealthPoints : 0.0f;
}

void HealthBar::RenderHealthPoints(float currentHealthPoints, float maxHealthPoints) {
    const float share = Share(currentHealthPoints, maxHealthPoints);
    RequiredPart(_barFront, *this, "HealthBar", "_barFront").SetFillAmount(share);
    engine::tween::FillAmount(RequiredPart(_barBack, *this, "HealthBar", "_barBack"), share,
                              _barBackFillDuration);
}

void HealthBar::OnHealthPointsResetted() {
    const game::Health& health = Health();
    const float share = Share(health.CurrentHealthPoints(), health.MaxHealthPoints());
    engine::tween::FillAmount(RequiredPart(_barFront, *this, "HealthBar", "_barFront"), share,
                              _barFrontResetDuration);
    engine::tween::FillAmount(RequiredPart(_barBack, *this, "HealthBar", "_barBack"), share,
                              _barFrontResetDuration);
}

void HealthBar::FadeTo(bool shown) {
    engine::tween::Fade(Group(), shown ? 1.0f : 0.0f, shown ? _showDuration : _hideDuration);
    // Set when the fade starts, not when it ends, so a caller that checks the flag does not start
    // the same fade again while it runs.
    _isHidden = !shown;
}

} // namespace game
