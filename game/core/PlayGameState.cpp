/*
 * Runs one stretch of play between Enter and Exit, which must come in pairs because Exit undoes
 * the event subscriptions Enter makes. Enter rebuilds the target lists, turns on music, progress
 * bar and input, then attaches the handlers to the current segment, the tank and the commander.
 * From there the events drive everything: a raised flag leads to ChangeLevelState, while a
 * destroyed tank is revived without leaving this state. The current segment must exist before
 * Enter, since it is dereferenced without a test.
 */
#include "game/core/PlayGameState.h"

#include "engine/scene/Scene.h"
#include "game/core/ChangeLevelState.h"
#include "game/core/Required.h"
#include "game/units/ITarget.h"
#include "game/economy/TankUpgrader.h"
#include "game/ui/LevelProgressView.h"
#include "game/units/AttackZoneView.h"
#include "game/world/AudioPlayer.h"
#include "game/world/TutorialArrow.h"
#include "game/units/BlueArmyTank.h"
#include "game/ui/offers/OffersNotificationManager.h"
#include "game/units/RedArmySquad.h"
#include "game/world/GameEnvironment.h"
#include "game/ui/Windows.h"

namespace game {

// The initialiser list calls into tutorial and blueArmyTank, so both must be non-null. A missing
// part makes Required throw, so no partly built state is left behind.
PlayGameState::PlayGameState(IGameStateMachine* stateMachine, IUiRoot* viewport, IEnvironmentSpawner* environmentSpawner,
                             ITutorial* tutorial, IAnalyticsService* analyticsService,
                             ITargetFinderService* targetFinderService, BlueArmyTank* blueArmyTank,
                             ICommander* commander, IInputService* inputService, AudioPlayer* bgPlayer)
    : _stateMachine(stateMachine), _viewport(viewport), _environmentSpawner(environmentSpawner), _tutorial(tutorial),
      _analyticsService(analyticsService), _targetFinderService(targetFinderService), _blueArmyTank(blueArmyTank),
      _commander(commander), _inputService(inputService), _bgPlayer(bgPlayer),
      _tutorialWindow(&Required(tutorial->GetTutorialWindow(), "PlayGameState", "_tutorial.TutorialWindow")),
      _tutorialArrow(&Required(tutorial->Arrow(), "PlayGameState", "_tutorial.Arrow")),
      _tankUpgrader(&Required(blueArmyTank->Upgrader(), "PlayGameState", "_blueArmyTank.Upgrader")),
      // Its static instance is published only when it wakes, after the composition: the same
      // object, found in the scene the tank plays in.
      _offers(&Required(blueArmyTank->GetScene().FindObjectOfType<OffersNotificationManager>(), "PlayGameState",
                        "the scene's OffersNotificationManager")) {}

void PlayGameState::FillTargets() {
    // Clearing comes first so that targets registered on an earlier entry do not mix with those of
    // the current segment.
    _targetFinderService->ClearAll();
    std::vector<ITarget*> enemies;
    for (RedArmySquad* squad : _environmentSpawner->CurrentEnvironment()->RedArmy().Squads())
        for (ITarget* t : squad->GetAllTargets()) enemies.push_back(t);
    _targetFinderService->AddEnemyArmy(enemies);
    // The commander is never a registered target: the player's army is the tank alone.
    _targetFinderService->AddPlayerArmy({_blueArmyTank});
}

void PlayGameState::Enter() {
    FillTargets();
    if (_bgPlayer) _bgPlayer->Play();
    _viewport->LevelProgress().Show();
    _inputService->Enable();
    GameEnvironment* current = _environmentSpawner->CurrentEnvironment();
    // Remembered so that Exit detaches from this very segment, even if CurrentEnvironment()
    // returns another one by then.
    _subscribed = current;
    current->MilitaryBase().Flagpole().Raised.Add(this, &PlayGameState::OnFlagpoleRaised);
    current->RedArmy().Defeated().Add(this, &PlayGameState::OnRedArmyDefeated);
    _blueArmyTank->Destroyed.Add(this, &PlayGameState::OnTankDestroyed);
    _commander->OnNormalRevive().Add(this, &PlayGameState::OnCommanderNormalRevive);
    // A tank whose health ran out while play was not the current state reported its loss to no
    // one: it comes back now rather than standing alive with no hit points, immune to damage. No
    // lost level is reported for it: that report would also count a level finish.
    if (!_blueArmyTank->Health().IsAlive()) {
        // Same order as in OnTankDestroyed: ReviveTank expects a tank that has already exploded.
        _blueArmyTank->Explode();
        ReviveTank();
    }
}

void PlayGameState::Exit() {
    if (_bgPlayer) _bgPlayer->Pause();
    _viewport->LevelProgress().Hide();
    _inputService->Disable();
    // An empty reference skips only the segment's two events; the tank and commander handlers are
    // removed either way.
    if (GameEnvironment* subscribed = _subscribed.Get()) {
        subscribed->MilitaryBase().Flagpole().Raised.Remove(this, &PlayGameState::OnFlagpoleRaised);
        subscribed->RedArmy().Defeated().Remove(this, &PlayGameState::OnRedArmyDefeated);
    }
    _blueArmyTank->Destroyed.Remove(this, &PlayGameState::OnTankDestroyed);
    _commander->OnNormalRevive().Remove(this, &PlayGameState::OnCommanderNormalRevive);
    _subscribed.Reset();
}

// Handles a win. Commander and tank upgrades are saved before the level change begins. Play stays
// the current state, with its handlers attached, until the confetti callback enters
// ChangeLevelState; that callback captures this, so the state must outlive the animation.
void PlayGameState::OnFlagpoleRaised() {
    _analyticsService->SendLevelFinish(true);
    _offers->RemoveAll();
    _tutorialWindow->HideLabel();
    _commander->Save();
    _tankUpgrader->Save();
    _blueArmyTank->ResetGoldenTank();
    _environmentSpawner->CurrentEnvironment()->MilitaryBase().PlayConfettiAnimation(
        [this] { _stateMachine->Enter<ChangeLevelState>(); });
}

// Beating the army does not win the level; the flag does. The label shown here is hidden again by
// OnFlagpoleRaised.
void PlayGameState::OnRedArmyDefeated() {
    _tutorialWindow->ShowLabel(CaptureFlagTutorialText);
    _tutorialArrow->Show(_environmentSpawner->CurrentEnvironment()->MilitaryBase().Flagpole().GetTransform(), nullptr);
}

// Having no previous segment is recognised by two equal pointers, not by null. With A as both last
// and current, the result is A's respawn point; with A last and B current, it is the tank target
// point of A's base.
engine::Transform& PlayGameState::RevivePoint() const {
    GameEnvironment* current = _environmentSpawner->CurrentEnvironment();
    GameEnvironment* last = _environmentSpawner->LastEnvironment();
    if (last == current) return current->TankRespawnPoint();
    return last->MilitaryBase().TankTargetPoint();
}

void PlayGameState::OnTankDestroyed() {
    _blueArmyTank->Explode();
    _analyticsService->SendLevelFinish(false);
    GameEnvironment* current = _environmentSpawner->CurrentEnvironment();
    // There may be no squad left alive, so the result is tested; a living squad drops its targets
    // before the tank returns.
    if (RedArmySquad* squad = current->RedArmy().GetAliveSquad()) squad->SquadClearTargets();
    ReviveTank();
}

void PlayGameState::ReviveTank() {
    GameEnvironment* current = _environmentSpawner->CurrentEnvironment();
    // The tank is moved before it is shown, so it does not reappear where it was lost.
    _blueArmyTank->GetTransform().SetPosition(RevivePoint().Position());
    _blueArmyTank->Show();
    _blueArmyTank->AttackZoneView().ShowLine();
    // The route is reset before the tank is sent along it, so the run does not resume from old
    // progress.
    current->TankWaypath().ResetWaypath();
    _blueArmyTank->MoveToWaypath(&current->TankWaypath());
    // Without this refill, a tank revived from Enter's check would be shown and moving but still
    // fail IsAlive().
    _blueArmyTank->Health().ResetHealthPoints();
}

// Only the position changes here; sharing RevivePoint keeps commander and tank returning to the
// same place.
void PlayGameState::OnCommanderNormalRevive() { _commander->GetTransform().SetPosition(RevivePoint().Position()); }

} // namespace game
