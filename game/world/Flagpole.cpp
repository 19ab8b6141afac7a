/*
 * Runs the capture as a routine that trigger events start and stop. The defeat of the army unlocks
 * it, a stay report starts it and an exit stops it. Progress lives in the flag's position and in
 * _isFlagChanged rather than in the routine, so a fresh routine picks up where the stopped one
 * left off. The camera caretaker is ticked every frame, whatever the state of the capture.
 */
#include "game/world/Flagpole.h"

#include "engine/loop/Time.h"
#include "engine/platform/Haptics.h"
#include "game/units/RedArmy.h"
#include "game/world/LoadChecks.h"

namespace game {
namespace {
// Squared distance within which the flag counts as arrived: 0.1 units.
constexpr float Arrived = 0.01f;
} // namespace

void Flagpole::Reflect(engine::TypeBuilder<Flagpole>& t) {
    t.Field("_flag", &Flagpole::_flag)
        .Field("_targetFlag", &Flagpole::_targetFlag)
        .Field("_trigger", &Flagpole::_trigger)
        .Field("_progressBar", &Flagpole::_progressBar)
        .Field("_redArmy", &Flagpole::_redArmy)
        .Field("_caretakerInCamera", &Flagpole::_caretakerInCamera)
        .OnLoaded(&Flagpole::CheckLoaded);
}

void Flagpole::CheckLoaded() {
    RequireSet(*this, bool(_flag), "_flag");
    RequireSet(*this, bool(_targetFlag), "_targetFlag");
    RequireSet(*this, bool(_trigger), "_trigger");
    RequireSet(*this, bool(_progressBar), "_progressBar");
    RequireSet(*this, bool(_redArmy), "_redArmy");
    RequireSet(*this, bool(_caretakerInCamera), "_caretakerInCamera");
}

void Flagpole::OnEnable() {
    _trigger->Stay().Add(this, &Flagpole::OnStay);
    _trigger->Exit().Add(this, &Flagpole::OnExit);
    _redArmy->Defeated().Add(this, &Flagpole::OnDefeated);
}

void Flagpole::OnDisable() {
    // The trigger or the army may already be gone when the flagpole is disabled, so each is
    // checked before its handlers are removed.
    if (FlagpoleTrigger* trigger = _trigger.Get()) {
        trigger->Stay().Remove(this, &Flagpole::OnStay);
        trigger->Exit().Remove(this, &Flagpole::OnExit);
    }
    if (RedArmy* army = _redArmy.Get()) army->Defeated().Remove(this, &Flagpole::OnDefeated);
}

void Flagpole::OnUpdate() {
    _caretakerInCamera->Tick(engine::Time::DeltaTime());
}

void Flagpole::OnDefeated() {
    _canChange = true;
}

void Flagpole::OnStay(ICommander*) {
    // Stay is reported repeatedly while the commander stands in the zone; the running check keeps
    // later reports from starting a second routine that would move the flag twice per frame.
    if (_isRaised || !_canChange || IsRoutineRunning(_flagChanging)) return;
    _flagChanging = StartRoutine(FlagChanging());
    _progressBar->Fade(1.0f);
}

void Flagpole::OnExit(ICommander*) {
    if (!_canChange) return;
    StopRoutine(_flagChanging);
    // Clearing the handle leaves nothing that refers to the stopped routine; the next stay report
    // starts a new one.
    _flagChanging = {};
    _progressBar->Fade(0.0f);
}

engine::Routine Flagpole::FlagChanging() {
    Flag& flag = *_flag;
    FlagpoleProgressBar& bar = *_progressBar;
    while (!_isRaised) {
        if (!_isFlagChanged) {
            // The distance is squared, so it is compared with the squared threshold. The bar is
            // filled after the move and thus shows the flag's new position.
            while (flag.DistanceToDownPoint() > Arrived) {
                flag.MoveDown();
                bar.FillFirstHalf(flag.DistanceToDownPoint(), flag.MaxDistance());
                co_await engine::NextFrame();
            }
            flag.ChangeFlag(_targetFlag.Get());
            // Remembered across pauses: a routine started after this point goes straight to the
            // upward half and does not lower the flag again.
            _isFlagChanged = true;
        } else {
            while (flag.DistanceToDefaultPoint() > Arrived) {
                flag.MoveUp();
                bar.FillSecondHalf(flag.DistanceToDefaultPoint(), flag.MaxDistance());
                co_await engine::NextFrame();
            }
            // Set before Raised goes out, so a listener that asks IsRaised already gets true, and
            // the outer loop ends.
            _isRaised = true;
            bar.Fade(0.0f);
            engine::platform::Haptics::Success();
            Raised.Raise();
        }
        co_await engine::NextFrame();
    }
}

} // namespace game
