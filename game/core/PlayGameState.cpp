#include "game/core/PlayGameState.h"

#include "game/core/ChangeLevelState.h"
#include "game/units/ITarget.h"
#include "game/shells/ServiceShells.h"
#include "game/shells/UiShells.h"
#include "game/shells/CommanderShells.h"
#include "game/shells/IndicatorShells.h"
#include "game/shells/UnitShells.h"
#include "game/units/BlueArmyTank.h"
#include "game/shells/WorldShells.h"
#include "game/units/RedArmySquad.h"
#include "game/world/GameEnvironment.h"
#include "game/ui/Windows.h"

namespace game {

PlayGameState::PlayGameState(IGameStateMachine* stateMachine, IUiRoot* viewport, IEnvironmentSpawner* environmentSpawner,
                             ITutorial* tutorial, IAnalyticsService* analyticsService,
                             ITargetFinderService* targetFinderService, BlueArmyTank* blueArmyTank,
                             ICommander* commander, IInputService* inputService, AudioPlayer* bgPlayer)
    : _stateMachine(stateMachine), _viewport(viewport), _environmentSpawner(environmentSpawner), _tutorial(tutorial),
      _analyticsService(analyticsService), _targetFinderService(targetFinderService), _blueArmyTank(blueArmyTank),
      _commander(commander), _inputService(inputService), _bgPlayer(bgPlayer) {}

void PlayGameState::FillTargets() {
    _targetFinderService->ClearAll();
    std::vector<ITarget*> enemies;
    for (RedArmySquad* squad : _environmentSpawner->CurrentEnvironment()->RedArmy().Squads())
        for (ITarget* t : squad->GetAllTargets()) enemies.push_back(t);
    _targetFinderService->AddEnemyArmy(enemies);
    // The commander is never a registered target: the player's army is the tank alone.
    std::vector<ITarget*> players;
    if (auto* tank = dynamic_cast<ITarget*>(_blueArmyTank)) players.push_back(tank);
    _targetFinderService->AddPlayerArmy(players);
}

void PlayGameState::Enter() {
    FillTargets();
    if (_bgPlayer) _bgPlayer->Play();
    if (LevelProgressView* progress = _viewport->LevelProgress()) progress->Show();
    _inputService->Enable();
    GameEnvironment* current = _environmentSpawner->CurrentEnvironment();
    _subscribed = current;
    current->MilitaryBase().Flagpole().Raised.Add(this, &PlayGameState::OnFlagpoleRaised);
    current->RedArmy().Defeated().Add(this, &PlayGameState::OnRedArmyDefeated);
    _blueArmyTank->Destroyed.Add(this, &PlayGameState::OnTankDestroyed);
    _commander->OnNormalRevive().Add(this, &PlayGameState::OnCommanderNormalRevive);
    // A tank whose health ran out while play was not the current state reported its loss to no
    // one: it comes back now rather than standing alive with no hit points, immune to damage. No
    // lost level is reported for it: that report would also count a level finish.
    if (!_blueArmyTank->Health().IsAlive()) {
        _blueArmyTank->Explode();
        ReviveTank();
    }
}

void PlayGameState::Exit() {
    if (_bgPlayer) _bgPlayer->Pause();
    if (LevelProgressView* progress = _viewport->LevelProgress()) progress->Hide();
    _inputService->Disable();
    if (GameEnvironment* subscribed = _subscribed.Get()) {
        subscribed->MilitaryBase().Flagpole().Raised.Remove(this, &PlayGameState::OnFlagpoleRaised);
        subscribed->RedArmy().Defeated().Remove(this, &PlayGameState::OnRedArmyDefeated);
    }
    _blueArmyTank->Destroyed.Remove(this, &PlayGameState::OnTankDestroyed);
    _commander->OnNormalRevive().Remove(this, &PlayGameState::OnCommanderNormalRevive);
    _subscribed.Reset();
}

void PlayGameState::OnFlagpoleRaised() {
    _analyticsService->SendLevelFinish(true);
    if (auto* offers = OffersNotificationManager::Instance()) offers->RemoveAll();
    if (TutorialWindow* window = _tutorial->GetTutorialWindow()) window->HideLabel();
    _commander->Save();
    if (TankUpgrader* station = _blueArmyTank->Upgrader()) station->Save();
    _blueArmyTank->ResetGoldenTank();
    _environmentSpawner->CurrentEnvironment()->MilitaryBase().PlayConfettiAnimation(
        [this] { _stateMachine->Enter<ChangeLevelState>(); });
}

void PlayGameState::OnRedArmyDefeated() {
    if (TutorialWindow* window = _tutorial->GetTutorialWindow()) window->ShowLabel(CaptureFlagTutorialText);
    if (TutorialArrow* arrow = _tutorial->Arrow())
        arrow->Show(&_environmentSpawner->CurrentEnvironment()->MilitaryBase().Flagpole().GetTransform(), nullptr);
}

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
    if (RedArmySquad* squad = current->RedArmy().GetAliveSquad()) squad->SquadClearTargets();
    ReviveTank();
}

void PlayGameState::ReviveTank() {
    GameEnvironment* current = _environmentSpawner->CurrentEnvironment();
    _blueArmyTank->GetTransform().SetPosition(RevivePoint().Position());
    _blueArmyTank->Show();
    _blueArmyTank->AttackZoneView().ShowLine();
    current->TankWaypath().ResetWaypath();
    _blueArmyTank->MoveToWaypath(&current->TankWaypath());
    _blueArmyTank->Health().ResetHealthPoints();
}

void PlayGameState::OnCommanderNormalRevive() { _commander->GetTransform().SetPosition(RevivePoint().Position()); }

} // namespace game
