/*
 * Runs a mine from waiting to over as a race between two timers: the explosion routine, started by
 * a detection, and the radial defuse timer, started by a defuser's entry. Whichever finishes first
 * sets _isOver, which the zone and timer handlers test before acting, and stops the other. The
 * handlers are subscribed while the component is enabled. An explosion destroys the object at
 * once, while a defused mine lives on until its view has shrunk away.
 */
#include "game/units/Mine.h"

#include "engine/loop/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/SceneObject.h"
#include "game/ads_analytics/IAdvertisingService.h"
#include "game/core/Yielder.h"
#include "game/economy/TokensHolder.h"
#include "game/ui/RadianTimer.h"
#include "game/units/MineDetectZone.h"
#include "game/units/MineDetectZoneView.h"
#include "game/units/Particle.h"
#include "game/units/RequiredPart.h"
#include "game/world/CaretakerInCamera.h"
#include "game/world/Flasher.h"
#include "game/world/LoadChecks.h"

namespace game {

namespace {

constexpr engine::Color DefusedLamp{0, 1, 0, 1};

// Whether an effect detached from its mine goes away by itself once it has played.
bool RemovesItself(const engine::ParticleSystem* vfx, const engine::SceneObject& effect) {
    return PlaysOnceThen(vfx, effect, engine::ParticleStopAction::Destroy);
}

// Takes an effect off its mine, where it stands, so it outlives the mine.
void Detach(engine::SceneObject& effect) {
    effect.GetTransform().SetParent(nullptr, true);
}

} // namespace

void Mine::Reflect(engine::TypeBuilder<Mine>& t) {
    t.Field("_secondsBeforeExplode", &Mine::_secondsBeforeExplode, engine::AtLeast(0))
        .Field("_secondsToDefuse", &Mine::_secondsToDefuse, engine::AtLeast(0))
        .Field("_damageValue", &Mine::_damageValue, engine::AtLeast(0))
        .Field("_detectZoneView", &Mine::_detectZoneView)
        .Field("_detectZone", &Mine::_detectZone)
        .Field("_explosionVFX", &Mine::_explosionVFX)
        .Field("_defusedVFX", &Mine::_defusedVFX)
        .Field("_defuseTimer", &Mine::_defuseTimer)
        .Field("_flasher", &Mine::_flasher)
        .Field("_tokensHolder", &Mine::_tokensHolder)
        .Field("_caretakerInCamera", &Mine::_caretakerInCamera)
        .OnLoaded(&Mine::CheckLoaded);
}

void Mine::CheckLoaded() {
    RequireSet(*this, bool(_detectZoneView), "_detectZoneView");
    RequireSet(*this, bool(_detectZone), "_detectZone");
    RequireSet(*this, bool(_explosionVFX), "_explosionVFX");
    RequireSet(*this, bool(_defusedVFX), "_defusedVFX");
    RequireSet(*this, bool(_defuseTimer), "_defuseTimer");
    RequireSet(*this, bool(_flasher), "_flasher");
    RequireSet(*this, bool(_tokensHolder), "_tokensHolder");
    const char* why =
        "the effect outlives its mine, so it must remove itself once played: a particle system on "
        "its own object that does not loop and whose StopAction is Destroy";
    // These checks reach through the two effect references, so they must come after the RequireSet
    // calls above.
    if (!RemovesItself(_explosionVFX->Vfx(), _explosionVFX->GetSceneObject()))
        FailLoadCheck(*this, "_explosionVFX", why);
    if (!RemovesItself(_defusedVFX.Get(), _defusedVFX->GetSceneObject()))
        FailLoadCheck(*this, "_defusedVFX", why);
}

// Must be called before the mine can be defused, because OnHidden uses the advertising service as
// a given.
void Mine::Construct(IAdvertisingService* advertising, IAnalyticsService* analyticsService) {
    _advertisingService = advertising;
    _analyticsService = analyticsService;
}

MineDetectZone& Mine::Zone() const {
    return RequiredPart(_detectZone, *this, "Mine", "_detectZone");
}
MineDetectZoneView& Mine::View() const {
    return RequiredPart(_detectZoneView, *this, "Mine", "_detectZoneView");
}
RadianTimer& Mine::DefuseTimer() const {
    return RequiredPart(_defuseTimer, *this, "Mine", "_defuseTimer");
}

// Asks the routine itself, so there is no separate flag to keep in step. The handle is empty until
// a detection and again after defusing.
bool Mine::IsCountingDown() const {
    return IsRoutineRunning(_waitSecondsBeforeExplode);
}

// Each subscription made here is removed in OnDisable; keep the two lists matched, or switching
// the mine off and on would leave a handler registered twice.
void Mine::OnEnable() {
    MineDetectZone& zone = Zone();
    zone.Detected.Add(this, &Mine::OnTargetDetected);
    zone.DefuserEnter().Add(this, &Mine::OnDefuserEnter);
    zone.DefuserExit().Add(this, &Mine::OnDefuserExit);
    DefuseTimer().Completed.Add(this, &Mine::OnDefused);
}

void Mine::OnDisable() {
    // The parts may already be gone when the scene is torn down.
    if (MineDetectZone* zone = _detectZone.Get()) {
        zone->Detected.Remove(this, &Mine::OnTargetDetected);
        zone->DefuserEnter().Remove(this, &Mine::OnDefuserEnter);
        zone->DefuserExit().Remove(this, &Mine::OnDefuserExit);
    }
    if (RadianTimer* timer = _defuseTimer.Get()) timer->Completed.Remove(this, &Mine::OnDefused);
}

void Mine::OnUpdate() {
    // The caretaker is the one part CheckLoaded does not demand, so a mine without one skips the
    // tick.
    if (CaretakerInCamera* caretaker = _caretakerInCamera.Get()) caretaker->Tick(engine::Time::DeltaTime());
}

// --- Setting off -------------------------------------------------------------------------------

void Mine::OnTargetDetected(IMineridden* mineridden) {
    if (_isOver || IsCountingDown()) return;
    View().StartBlincking();
    // The routine receives the visitor's health as a Ref, since the visitor may be destroyed
    // before the wait ends.
    _waitSecondsBeforeExplode = StartRoutine(WaitSecondsBeforeExplode(&mineridden->Health()));
}

engine::Routine Mine::WaitSecondsBeforeExplode(engine::Ref<IHealth> health) {
    co_await Yielder::WaitForSeconds(_secondsBeforeExplode);
    // An empty Ref skips only the damage; the mine still explodes. With the default values, 50
    // damage lands 2 seconds after the detection.
    if (IHealth* target = health.Get()) target->Damage(_damageValue);
    Explode();
}

// Called at the end of the countdown routine, so that routine needs no stopping here. _isOver is
// set first, so an event raised by the later steps finds the mine finished.
void Mine::Explode() {
    _isOver = true;
    DefuseTimer().Stop();
    Particle& explosion = RequiredPart(_explosionVFX, *this, "Mine", "_explosionVFX");
    // Must come before the Destroy below, or the effect would go with the mine instead of being
    // seen.
    Detach(explosion.GetSceneObject());
    explosion.PlayIn(GetTransform().Position());
    engine::Destroy(GetSceneObject());
}

// --- Defusing ----------------------------------------------------------------------------------

void Mine::OnDefuserEnter(IDefuser*) {
    if (!_isOver) DefuseTimer().Begin(_secondsToDefuse);
}

void Mine::OnDefuserExit(IDefuser*) {
    if (!_isOver) DefuseTimer().Stop();
}

void Mine::OnDefused() {
    if (_isOver) return;
    _isOver = true;
    // The handle is empty when the mine is defused without having been set off. Otherwise the
    // routine must be stopped here, because Explode does not test _isOver and would still run.
    if (_waitSecondsBeforeExplode) StopRoutine(_waitSecondsBeforeExplode);
    _waitSecondsBeforeExplode = {};
    RequiredPart(_tokensHolder, *this, "Mine", "_tokensHolder").Drop();
    engine::platform::Haptics::Success();
    RequiredPart(_flasher, *this, "Mine", "_flasher").ChangeColor(DefusedLamp);
    Zone().SetEnabled(false);
    engine::ParticleSystem& defused = RequiredPart(_defusedVFX, *this, "Mine", "_defusedVFX");
    Detach(defused.GetSceneObject());
    defused.Play();
    // The callback captures this mine, so the object has to stay alive until the shrink completes;
    // that is why it is destroyed in OnHidden and not here.
    View().Hide([this] { OnHidden(); });
}

void Mine::OnHidden() {
    // The advertising service is still read from this mine after the call, so this order relies on
    // Destroy taking effect later.
    engine::Destroy(GetSceneObject());
    IInterstitialAd& ad = _advertisingService->Interstitial();
    if (ad.IsCanShow()) ad.Show(AdPlacements::MineDefused.Type, AdPlacements::MineDefused.Placement);
}

} // namespace game
