#pragma once
// TankSheild: the shield of the player's side, a trigger around the tank that swallows hostile
// shots. A shot entering it passes when it is aimed at the red army (its enemy tag, copied when
// it was sent, is _enemyTag), so a shot whose sender has died since is judged the same; every
// other shot, an ally's with another enemy tag included, is ended there and counts as a hit: the
// hit effect plays where the shot was and the shaker shakes once. At the _hitBeforeHide-th hit
// the shield drops: the count starts over, the shield effect stops, the collider is switched off
// and a cooldown of _cooldown seconds runs on the shield's own frame clock (so it waits while
// the tank's object is inactive); its end brings the shield up again with a fresh count.
//
// The shield sits on a child object of the tank with no team tag and no IHealth, so the shots it
// lets through fly on; it starts in the state its content gives. Its collider, effects and
// shaker are parts of that child, required when it is hit or comes up (NullReferenceError
// naming the object and the field).
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "game/core/TimedComponent.h"

namespace game {

class Shaker;

class TankSheild : public TimedComponent {
public:
    static void Reflect(engine::TypeBuilder<TankSheild>& t);

    bool NeedHide() const { return _hitsCount >= _hitBeforeHide; }
    int HitsCount() const { return _hitsCount; }

protected:
    void OnTimerEnded() override;
    void OnTriggerBegin(engine::Collider& other) override;

private:
    void ValidateLoaded();
    void Hide();

    std::string _enemyTag = "RedTeam";
    int _hitBeforeHide = 15;
    float _cooldown = 60;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::ParticleSystem> _sheildVFX;
    engine::Ref<engine::ParticleSystem> _hitVFX;
    float _shakeDuration = 0.5f;
    engine::Ref<Shaker> _shaker;
    int _hitsCount = 0;
};

} // namespace game
