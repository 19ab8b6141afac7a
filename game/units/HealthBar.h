#pragma once
// HealthBar: the bar over a unit that shows its hit points: a front fill that jumps to the share
// of hit points left at every hit and a back fill that trails to it over _barBackFillDuration.
// After a reset (a revive, a heal to full) both fills run to the new share over
// _barFrontResetDuration. The plain bar is always visible; HidingHealthBar fades in at the first
// hit and out at death or refill. While enabled it listens to its health's Damaged and Resetted.
// The canvas group, the health and both fills are scene components of the unit's tree, all
// required (the load fails naming the field).
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace game {

class Health;

class HealthBar : public engine::Component {
public:
    // Content fields: "_canvasGroup", "_health", "_barFront", "_barBack", "_hideDuration",
    // "_showDuration", "_barBackFillDuration", "_barFrontResetDuration".
    static void Reflect(engine::TypeBuilder<HealthBar>& t);
    template <class T> static void ReflectBar(engine::TypeBuilder<T>& t) { t.template Base<HealthBar>(); }

    bool IsHidden() const { return _isHidden; }

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void RenderHealthPoints(float currentHealthPoints, float maxHealthPoints);
    virtual void OnHealthPointsResetted();
    // Fades the bar in (shown) or out over the configured time and marks it so.
    void FadeTo(bool shown);
    engine::CanvasGroup& Group() const;
    game::Health& Health() const;

    bool _isHidden = false;

private:
    void CheckLoaded();
    void OnDamaged(float);
    // The share of hit points left, in [0, 1] (0 for a health of no hit points at all).
    static float Share(float currentHealthPoints, float maxHealthPoints);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<game::Health> _health;
    engine::Ref<engine::Image> _barFront;
    engine::Ref<engine::Image> _barBack;
    float _hideDuration = 0.3f;
    float _showDuration = 0.3f;
    float _barBackFillDuration = 0.5f;
    float _barFrontResetDuration = 0.5f;
};

} // namespace game
