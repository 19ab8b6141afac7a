#pragma once
// Mine: a hazard on the tank's route. Its detect zone reports two kinds of visitor: the player's
// tank (an IMineridden) sets it off, the commander (an IDefuser) defuses it by standing in it.
//
// Set off: the zone's outline blinks and a countdown of _secondsBeforeExplode seconds of game time
// runs; at its end the tank that set it off takes _damageValue through its health, wherever it
// is by then, and the mine explodes: the defuse countdown stops (its fill fades, nothing is
// dropped), the explosion effect is detached and played where the mine lies, and the mine's
// object is destroyed. A mine counts down once: a second detection while the countdown runs
// starts nothing.
//
// Defused: the radial countdown of _secondsToDefuse seconds runs while a defuser stands in the
// zone and starts from zero at each entry; a defuser who leaves (or whose collider goes off in
// the zone: a dead commander) loses its progress. When it completes, the countdown to the
// explosion is stopped, the tokens are thrown, one success tap is felt, the lamp turns green, the
// zone is switched off, the defused effect is detached and played, and the zone's drawing
// shrinks away; then the mine's object is destroyed and an interstitial may show
// ("interstitial.mine.defused", "mine_defused").
//
// Exploded or defused, the mine is over and ignores every later report of its zone (they reach
// the zone even once it is switched off). The two effects it detaches remove themselves once
// played (the load refuses effects that would not), so mines leave nothing behind. Its parts are
// components of its own tree, all required; the advertising service is injected.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/loop/Behaviour.h"
#include "game/ads_analytics/AdPlacements.h"
#include "game/ads_analytics/IAdvertisingService.h"
#include "game/ads_analytics/IAnalyticsService.h"
#include "game/units/IDefuser.h"
#include "game/units/IHealth.h"
#include "game/units/IMineridden.h"

namespace game {

class CaretakerInCamera;
class Flasher;
class MineDetectZone;
class MineDetectZoneView;
class Particle;
class RadianTimer;
class TokensHolder;

class Mine : public engine::Behaviour {
public:
    // Content fields: "_secondsBeforeExplode", "_secondsToDefuse", "_damageValue",
    // "_detectZoneView", "_detectZone", "_explosionVFX", "_defusedVFX", "_defuseTimer",
    // "_flasher", "_tokensHolder", "_caretakerInCamera".
    static void Reflect(engine::TypeBuilder<Mine>& t);
    void Construct(IAdvertisingService* advertising, IAnalyticsService* analyticsService);

    // Set off and counting down to the explosion.
    bool IsCountingDown() const;
    // Exploded or defused.
    bool IsOver() const { return _isOver; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void CheckLoaded();
    void OnTargetDetected(IMineridden* mineridden);
    void OnDefuserEnter(IDefuser*);
    void OnDefuserExit(IDefuser*);
    void OnDefused();
    void OnHidden();
    engine::Routine WaitSecondsBeforeExplode(engine::Ref<IHealth> health);
    void Explode();

    MineDetectZone& Zone() const;
    MineDetectZoneView& View() const;
    RadianTimer& DefuseTimer() const;

    float _secondsBeforeExplode = 2;
    float _secondsToDefuse = 2;
    float _damageValue = 50;
    engine::Ref<MineDetectZoneView> _detectZoneView;
    engine::Ref<MineDetectZone> _detectZone;
    engine::Ref<Particle> _explosionVFX;
    engine::Ref<engine::ParticleSystem> _defusedVFX;
    engine::Ref<RadianTimer> _defuseTimer;
    engine::Ref<Flasher> _flasher;
    engine::Ref<TokensHolder> _tokensHolder;
    engine::Ref<CaretakerInCamera> _caretakerInCamera;
    IAdvertisingService* _advertisingService = nullptr;
    IAnalyticsService* _analyticsService = nullptr;
    engine::RoutineHandle _waitSecondsBeforeExplode;
    bool _isOver = false;
};

} // namespace game
