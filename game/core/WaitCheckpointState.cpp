/*
 * Runs the pause between two segments from events on the won segment's base. Enter starts the hint
 * countdown and its ticking routine, hides the attack zone lines and attaches the handlers; the
 * zone handlers then pause or restart the countdown. An open barrier enters PlayGameState, which
 * brings control to Exit, where the handlers are detached, the routine stopped and the lines shown
 * again.
 */
#include "game/core/WaitCheckpointState.h"

#include "engine/loop/Time.h"
#include "game/ads_analytics/AdPlacements.h"
#include "game/core/PlayGameState.h"
#include "game/core/Required.h"
#include "game/units/AttackZoneView.h"
#include "game/units/BlueArmyTank.h"
#include "game/world/TutorialArrow.h"
#include "game/world/GameEnvironment.h"
#include "game/ui/IPopUps.h"
#include "game/ui/Windows.h"

namespace game {

WaitCheckpointState::WaitCheckpointState(IGameStateMachine* stateMachine, IUiRoot* viewport,
                                         IEnvironmentSpawner* environmentFactory, IGameEngine* gameEngine,
                                         ITutorial* tutorial, IAdvertisingService* advertisingService,
                                         IAnalyticsService* analyticsService, ICommander* commander,
                                         BlueArmyTank* blueArmyTank, IInputService* inputService)
    : _stateMachine(stateMachine), _viewport(viewport), _environmentFactory(environmentFactory),
      _gameEngine(gameEngine), _tutorial(tutorial), _advertisingService(advertisingService),
      _analyticsService(analyticsService), _commander(commander), _blueArmyTank(blueArmyTank),
      _inputService(inputService),
      _tutorialWindow(&Required(tutorial->GetTutorialWindow(), "WaitCheckpointState", "_tutorial.TutorialWindow")),
      _tutorialArrow(&Required(tutorial->Arrow(), "WaitCheckpointState", "_tutorial.Arrow")),
      _popUps(&Required(viewport->PopUps(), "WaitCheckpointState", "_viewport.PopUps")) {}

// Has no end of its own: it ticks until Exit stops it through the stored handle, and a stopped
// timer simply ignores the ticks.
engine::Routine WaitCheckpointState::UpdateLoop() {
    for (;;) {
        _tutorialTimer.Tick(engine::Time::DeltaTime());
        co_await engine::NextFrame();
    }
}

void WaitCheckpointState::RestartTimer() {
    _tutorialTimer.IsStarted = true;
    _tutorialTimer.Time = WaitingTimeToShowTutorial;
    _tutorialTimer.ElapsedTime = 0;
}

void WaitCheckpointState::HideHint() {
    _tutorialWindow->HideLabel();
    _tutorialArrow->Hide();
}

void WaitCheckpointState::Enter() {
    RestartTimer();
    _inputService->Enable();
    // Exit stops the routine but keeps the handle, so a later Enter may find an old one. Two live
    // loops would tick the timer twice a frame and halve the wait.
    if (_updateLoop) _gameEngine->StopCoroutine(_updateLoop);
    _updateLoop = _gameEngine->StartCoroutine(UpdateLoop());
    _commander->AttackZoneView().HideLine();
    _blueArmyTank->AttackZoneView().HideLine();
    _zonesInside = 0;
    GameEnvironment* won = _environmentFactory->LastEnvironment();
    // Kept so that the hint and Exit use the very segment the handlers were attached to, without
    // asking the spawner again.
    _wonEnvironment = won;
    if (_analyticsService->Level() == 2) {
        // Undoes the restart made above, so the gate hint cannot replace the upgrade arrow. The
        // arrow's callback restarts the countdown, unless the commander is in a zone, in which
        // case leaving the last zone does it.
        _tutorialTimer.Stop();
        HideHint();
        _tutorialArrow->Show(won->MilitaryBase().UpgradeCommanderTrigger().GetTransform(), [this] {
            if (_zonesInside == 0) RestartTimer();
        });
    }
    // Attached before the barrier check below: an already open barrier runs Exit from inside this
    // Enter, and handlers attached after that would stay on a state already left. For the same
    // reason the check must remain the last step.
    _tutorialTimer.Completed.Add(this, &WaitCheckpointState::OnTutorialTimerCompleted);
    won->MilitaryBase().Checkpoint().BarrierOpened.Add(this, &WaitCheckpointState::OnBarrierOpened);
    won->MilitaryBase().CommanderEnteredZone.Add(this, &WaitCheckpointState::OnCommanderEnteredZone);
    won->MilitaryBase().CommanderExitZone.Add(this, &WaitCheckpointState::OnCommanderExitZone);
    // The base is open to the commander during play: a checkpoint he opened before the flag was
    // taken counts as opened now, or the wait would last for ever.
    if (won->MilitaryBase().Checkpoint().IsBarrierOpened()) OnBarrierOpened();
}

// The timer has stopped itself by now, so the hint stays up until a zone is entered or the barrier
// opens.
void WaitCheckpointState::OnTutorialTimerCompleted() {
    _tutorialWindow->ShowLabel(OpenGatesTutorialText);
    _tutorialArrow->Show(_wonEnvironment->MilitaryBase().Checkpoint().GetTransform(), nullptr);
}

void WaitCheckpointState::OnCommanderEnteredZone() {
    // Counted rather than flagged because zones may overlap: entering A and B gives 2, leaving A
    // gives 1 and the timer stays stopped, leaving B gives 0 and restarts it.
    ++_zonesInside;
    _tutorialTimer.Stop();
    HideHint();
}

void WaitCheckpointState::OnCommanderExitZone() {
    // An exit whose entry came before Enter reset the count must not take it to -1, or the next
    // entry and exit would go to 0 and back to -1 without restarting the timer.
    if (_zonesInside > 0) --_zonesInside;
    if (_zonesInside == 0) RestartTimer();
}

void WaitCheckpointState::OnBarrierOpened() {
    // The pop-up decides itself whether to show.
    Required(_popUps->GetRateUs(), "WaitCheckpointState", "_viewport.PopUps.GetRateUs()").Open();
    // The arrow goes with the label: it would otherwise point back at this base through the next level.
    HideHint();
    _stateMachine->Enter<PlayGameState>();
}

void WaitCheckpointState::Exit() {
    // At teardown nothing new starts on the scene being destroyed.
    if (!_stateMachine->IsDisposing()) {
        IInterstitialAd& interstitial = _advertisingService->Interstitial();
        if (interstitial.IsCanShow())
            interstitial.Show(AdPlacements::EnterCheckpoint.Type, AdPlacements::EnterCheckpoint.Placement);
        _blueArmyTank->MoveToWaypath(&_environmentFactory->CurrentEnvironment()->TankWaypath());
    }
    if (_updateLoop) _gameEngine->StopCoroutine(_updateLoop);
    _commander->AttackZoneView().ShowLine();
    _blueArmyTank->AttackZoneView().ShowLine();
    // If the segment is gone there is nothing to detach from, while the timer belongs to this
    // state and is always unhooked below.
    if (GameEnvironment* won = _wonEnvironment.Get()) {
        won->MilitaryBase().Checkpoint().BarrierOpened.Remove(this, &WaitCheckpointState::OnBarrierOpened);
        won->MilitaryBase().CommanderEnteredZone.Remove(this, &WaitCheckpointState::OnCommanderEnteredZone);
        won->MilitaryBase().CommanderExitZone.Remove(this, &WaitCheckpointState::OnCommanderExitZone);
    }
    _tutorialTimer.Completed.Remove(this, &WaitCheckpointState::OnTutorialTimerCompleted);
    _wonEnvironment.Reset();
}

} // namespace game
