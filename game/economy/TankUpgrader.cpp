/*
 * Runs the tank's upgrade station: entering the trigger starts a timer, whose end opens the panel,
 * and level changes of the three lines are written to the save. Construct must come before
 * Initialize, since it fetches the storage that holds the levels. Initialize then replays the
 * saved levels through the lines; the same LevelChanged handlers run as for a later upgrade, with
 * writing held back by the replay state. While the panel is open, a routine refreshes its views.
 */
#include "game/economy/TankUpgrader.h"

#include "game/core/TransformExtensions.h"
#include "game/core/Yielder.h"
#include "game/ui/RadianTimer.h"
#include "game/world/LoadChecks.h"

namespace game {
namespace {
// Seconds between two refreshes of the views while the panel is open.
constexpr float RefreshInterval = 2.0f;
} // namespace

void TankUpgrader::Reflect(engine::TypeBuilder<TankUpgrader>& t) {
    t.Base<UpgradeStation>()
        .Field("_armorUpgrader", &TankUpgrader::_armorUpgrader)
        .Field("_attackUpgrader", &TankUpgrader::_attackUpgrader)
        .Field("_speedUpgrader", &TankUpgrader::_speedUpgrader)
        .Field("_trigger", &TankUpgrader::_trigger)
        .Field("_timer", &TankUpgrader::_timer)
        .Field("_panel", &TankUpgrader::_panel)
        .Field("_cameraOpenPosition", &TankUpgrader::_cameraOpenPosition)
        .Field("_waitTime", &TankUpgrader::_waitTime, engine::AtLeast(0))
        .OnLoaded(&TankUpgrader::CheckLoaded);
}

void TankUpgrader::CheckLoaded() {
    CheckStation();
    RequireSet(*this, bool(_armorUpgrader), "_armorUpgrader");
    RequireSet(*this, bool(_attackUpgrader), "_attackUpgrader");
    RequireSet(*this, bool(_speedUpgrader), "_speedUpgrader");
    RequireSet(*this, bool(_trigger), "_trigger");
    RequireSet(*this, bool(_timer), "_timer");
    RequireSet(*this, bool(_panel), "_panel");
    RequireSet(*this, bool(_cameraOpenPosition), "_cameraOpenPosition");
}

void TankUpgrader::Construct(IAdvertisingService* advertising,
                             ZorvikGames::Save::ISaveLoadService* saveLoadService, ICamera* camera,
                             ICommander* commander) {
    ConstructStation(advertising, camera, commander);
    _saveStorage = &saveLoadService->GetStorage<ZorvikGames::Save::TankUpgradeStorage>();
}

void TankUpgrader::OnEnable() {
    _armorUpgrader->LevelChanged.Add(this, &TankUpgrader::OnArmorLevelChanged);
    _attackUpgrader->LevelChanged.Add(this, &TankUpgrader::OnAttackLevelChanged);
    _speedUpgrader->LevelChanged.Add(this, &TankUpgrader::OnSpeedLevelChanged);
    // Close belongs to the base class, so the listener is registered under the base pointer;
    // OnDisable must remove it with the same one.
    _panel->CloseButtonClicked.Add(static_cast<UpgradeStation*>(this), &UpgradeStation::Close);
    _timer->Completed.Add(this, &TankUpgrader::Open);
    _trigger->Entered().Add(this, &TankUpgrader::OnEntered);
    _trigger->Exit().Add(this, &TankUpgrader::OnExit);
}

void TankUpgrader::OnDisable() {
    if (auto* line = _armorUpgrader.Get())
        line->LevelChanged.Remove(this, &TankUpgrader::OnArmorLevelChanged);
    if (auto* line = _attackUpgrader.Get())
        line->LevelChanged.Remove(this, &TankUpgrader::OnAttackLevelChanged);
    if (auto* line = _speedUpgrader.Get())
        line->LevelChanged.Remove(this, &TankUpgrader::OnSpeedLevelChanged);
    if (auto* panel = _panel.Get())
        panel->CloseButtonClicked.Remove(static_cast<UpgradeStation*>(this), &UpgradeStation::Close);
    if (auto* timer = _timer.Get()) timer->Completed.Remove(this, &TankUpgrader::Open);
    if (auto* trigger = _trigger.Get()) {
        trigger->Entered().Remove(this, &TankUpgrader::OnEntered);
        trigger->Exit().Remove(this, &TankUpgrader::OnExit);
    }
}

void TankUpgrader::Initialize() {
    _trigger->Disable();
    ZorvikGames::SaveModels::TankUpgrade& saved = _saveStorage->Upgrades();
    const std::string& record = ZorvikGames::Save::TankUpgradeStorage::SaveKey;
    // The levels are set between BeginReplay and EndReplay because SetLevel leads to LevelChanged,
    // and WriteLevel would otherwise save during start-up.
    BeginReplay();
    const int armor = ReplayableLevel(saved.ArmorLevel, *_armorUpgrader, record, "ArmorLevel");
    const int attack = ReplayableLevel(saved.AttackLevel, *_attackUpgrader, record, "AttackLevel");
    const int speed = ReplayableLevel(saved.SpeedLevel, *_speedUpgrader, record, "SpeedLevel");
    _armorUpgrader->SetLevel(armor);
    _attackUpgrader->SetLevel(attack);
    _speedUpgrader->SetLevel(speed);
    EndReplay();
}

void TankUpgrader::Save() {
    _saveStorage->Save();
}

void TankUpgrader::Show() {
    // Hides are counted: after two Hide calls the first Show leaves the object off and the second
    // turns it on. A Show without a Hide keeps the count at zero.
    if (_hidden > 0) --_hidden;
    if (_hidden == 0) GetSceneObject().SetActive(true);
}

void TankUpgrader::Hide() {
    ++_hidden;
    // Hiding also closes the panel, so a later Show brings back the station but not the panel.
    Close();
    GetSceneObject().SetActive(false);
}

// Returns the speed the table holds for the current level, not the level number: with a table of
// 4, 5, 6 and level 2 the result is 6.
int TankUpgrader::SpeedLevel() const {
    return _speedUpgrader->GetSpeed(_speedUpgrader->CurrentLevel());
}

int TankUpgrader::HealthResistance() const {
    return _armorUpgrader->GetDamageResistance(_armorUpgrader->CurrentLevel());
}

int TankUpgrader::Range() const {
    return _attackUpgrader->GetRange(_attackUpgrader->CurrentLevel());
}

int TankUpgrader::Damage() const {
    return _attackUpgrader->GetAttack(_attackUpgrader->CurrentLevel());
}

void TankUpgrader::OnEntered(ICommander*) {
    _timer->Begin(_waitTime);
}

void TankUpgrader::OnExit(ICommander*) {
    _timer->Stop();
}

void TankUpgrader::Open() {
    engine::Transform& viewPoint = _cameraOpenPosition->GetTransform();
    ShowPanel(viewPoint);
    TransformExtensions::LookAtXZ(CommanderTransform(), viewPoint.Position());
    // The opened flag must be up before the routine starts, as its loop ends at the first test
    // that finds it down.
    SetOpened();
    StartRoutine(RefreshViews());
    Opened.Raise();
}

// The first refresh comes without a wait. A close is noticed at the next test, so the loop can
// outlast the panel by up to one interval.
engine::Routine TankUpgrader::RefreshViews() {
    while (IsOpened()) {
        UpdateButtonsView();
        co_await Yielder::WaitForSeconds(RefreshInterval);
    }
}

void TankUpgrader::OnArmorLevelChanged(int level) {
    WriteLevel(_saveStorage->Upgrades().ArmorLevel, level);
}

void TankUpgrader::OnAttackLevelChanged(int level) {
    WriteLevel(_saveStorage->Upgrades().AttackLevel, level);
}

void TankUpgrader::OnSpeedLevelChanged(int level) {
    WriteLevel(_saveStorage->Upgrades().SpeedLevel, level);
}

void TankUpgrader::WriteLevel(int& field, int level) {
    // The replay at start-up writes nothing: the record as loaded holds every level already.
    if (!IsReplaying()) {
        // The field is a reference into the saved record itself, so the Save that follows stores
        // the new level.
        field = level;
        Save();
    }
    // Runs in the replay as well, so the views follow the replayed levels.
    UpdateButtonsView();
}

} // namespace game
