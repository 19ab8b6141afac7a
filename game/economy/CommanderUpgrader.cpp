/*
 * Runs the commander's upgrade station from the moment he enters a base's zone to the saving of
 * the level he buys. Construct must come before Initialize, which reads the saved record through
 * the storage fetched there. The spawner's change event hooks up the newest zone, the zone's event
 * calls Open, and a purchase comes back from the attack line as LevelChanged. The same
 * LevelChanged handler serves the start-up replay, and the replay flag tells the two apart.
 */
#include "game/economy/CommanderUpgrader.h"

#include "engine/core/Math.h"
#include "game/economy/MilitaryBase.h"
#include "game/world/EnvironmentSpawner.h"
#include "game/world/LoadChecks.h"

namespace game {

void CommanderUpgrader::Reflect(engine::TypeBuilder<CommanderUpgrader>& t) {
    t.Base<UpgradeStation>()
        .Field("_attackUpgrader", &CommanderUpgrader::_attackUpgrader)
        .Field("_environmentFactory", &CommanderUpgrader::_environmentFactory)
        .Field("_panel", &CommanderUpgrader::_panel)
        .Field("_cameraMovePoint", &CommanderUpgrader::_cameraMovePoint)
        .OnLoaded(&CommanderUpgrader::CheckLoaded);
}

void CommanderUpgrader::CheckLoaded() {
    CheckStation();
    RequireSet(*this, bool(_attackUpgrader), "_attackUpgrader");
    RequireSet(*this, bool(_environmentFactory), "_environmentFactory");
    RequireSet(*this, bool(_panel), "_panel");
    RequireSet(*this, bool(_cameraMovePoint), "_cameraMovePoint");
}

// The storage is kept as a plain pointer and belongs to the save service, which must therefore
// outlive the station's use of it.
void CommanderUpgrader::Construct(IAdvertisingService* advertising, IAnalyticsService* analyticsService,
                                  ZorvikGames::Save::ISaveLoadService* saveLoadService, ICommander* commander,
                                  ICamera* camera) {
    ConstructStation(advertising, camera, commander);
    _analyticsService = analyticsService;
    _saveStorage = &saveLoadService->GetStorage<ZorvikGames::Save::CommanderStorage>();
}

void CommanderUpgrader::OnEnable() {
    _attackUpgrader->LevelChanged.Add(this, &CommanderUpgrader::OnLevelChanged);
    // Close belongs to the base class, so the listener is registered as an UpgradeStation pointer;
    // OnDisable must name the same pointer and method to take it off.
    _panel->CloseButtonClicked.Add(static_cast<UpgradeStation*>(this), &UpgradeStation::Close);
    _environmentFactory->Changed().Add(this, &CommanderUpgrader::OnEnvironmentChanged);
}

void CommanderUpgrader::OnDisable() {
    // The line, the panel or the spawner may already be gone when the station is disabled at scene
    // teardown, so each is tested before its listener is removed.
    if (auto* line = _attackUpgrader.Get())
        line->LevelChanged.Remove(this, &CommanderUpgrader::OnLevelChanged);
    if (auto* panel = _panel.Get())
        panel->CloseButtonClicked.Remove(static_cast<UpgradeStation*>(this), &UpgradeStation::Close);
    if (auto* spawner = _environmentFactory.Get())
        spawner->Changed().Remove(this, &CommanderUpgrader::OnEnvironmentChanged);
}

void CommanderUpgrader::Initialize() {
    int& saved = _saveStorage->CommanderData().Upgrades.AttackLevel;
    // SetLevel has to stay between BeginReplay and EndReplay: the LevelChanged it causes would
    // otherwise write the record just read back to storage.
    BeginReplay();
    const int attack = ReplayableLevel(saved, *_attackUpgrader, ZorvikGames::Save::CommanderStorage::SaveKey,
                                       "Upgrades.AttackLevel");
    _attackUpgrader->SetLevel(attack);
    EndReplay();
}

// LastEnvironment is asked for at the event, not remembered, since it differs from one change to
// the next.
void CommanderUpgrader::OnEnvironmentChanged() {
    // Earlier zones are not let go: each goes with its segment.
    _environmentFactory->LastEnvironment()->MilitaryBase().UpgradeCommanderTrigger().Entered().Add(
        this, &CommanderUpgrader::Open);
}

void CommanderUpgrader::Open() {
    // One entry can call this twice if a zone was hooked up twice. The first call reaches
    // SetOpened before it returns, so the second stops here and does not raise Opened again.
    if (IsOpened()) return;
    ShowPanel(_cameraMovePoint->GetTransform());
    engine::Transform& commander = CommanderTransform();
    // He is moved to the zone of the spawner's last environment, whichever zone raised the event.
    commander.SetPosition(_environmentFactory->LastEnvironment()
                              ->MilitaryBase()
                              .UpgradeCommanderTrigger()
                              .GetTransform()
                              .Position());
    commander.SetRotation(engine::math::Euler(0, 90, 0));
    SetOpened();
    UpdateButtonsView();
    // Raised last, so listeners find the panel shown, the commander placed and the buttons up to
    // date.
    Opened.Raise();
}

void CommanderUpgrader::OnLevelChanged(int level) {
    // The replay at start-up writes nothing: the record as loaded holds the level already.
    if (!IsReplaying()) {
        // The record in memory is changed first, because Save takes no level and stores what the
        // record holds.
        _saveStorage->CommanderData().Upgrades.AttackLevel = level;
        _saveStorage->Save();
    }
    // Needed during the replay as well, so that the buttons show the restored level.
    UpdateButtonsView();
}

} // namespace game
