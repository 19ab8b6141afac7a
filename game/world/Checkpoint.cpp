/*
 * Turns the commander's presence in a zone into an opened barrier. The trigger's enter and exit
 * events start and stop the timer, and the timer's completion opens the barrier and notifies
 * listeners. The barrier's own opened state is the only record of progress, so the checkpoint
 * keeps no flag that could disagree with it.
 */
#include "game/world/Checkpoint.h"

#include "engine/loop/Time.h"
#include "engine/platform/Haptics.h"
#include "game/ui/RadianTimer.h"
#include "game/world/LoadChecks.h"

namespace game {

void Checkpoint::Reflect(engine::TypeBuilder<Checkpoint>& t) {
    t.Field("_trigger", &Checkpoint::_trigger)
        .Field("_barrier", &Checkpoint::_barrier)
        .Field("_timer", &Checkpoint::_timer)
        .Field("_secondsBeforeOpenBarrier", &Checkpoint::_secondsBeforeOpenBarrier, engine::AtLeast(0))
        .Field("_caretakerInCamera", &Checkpoint::_caretakerInCamera)
        .OnLoaded(&Checkpoint::CheckLoaded);
}

void Checkpoint::CheckLoaded() {
    RequireSet(*this, bool(_trigger), "_trigger");
    RequireSet(*this, bool(_barrier), "_barrier");
    RequireSet(*this, bool(_timer), "_timer");
    RequireSet(*this, bool(_caretakerInCamera), "_caretakerInCamera");
}

bool Checkpoint::IsBarrierOpened() const {
    // Dereferenced without a test: CheckLoaded has already required the reference.
    return _barrier->IsOpened();
}

void Checkpoint::OnEnable() {
    _trigger->Entered().Add(this, &Checkpoint::OnEntered);
    _trigger->Exit().Add(this, &Checkpoint::OnExit);
    _timer->Completed.Add(this, &Checkpoint::OnTimerCompleted);
}

void Checkpoint::OnDisable() {
    // The parts are tested here, unlike in OnEnable, because they may be destroyed before the
    // checkpoint is disabled.
    if (CheckpointTrigger* trigger = _trigger.Get()) {
        trigger->Entered().Remove(this, &Checkpoint::OnEntered);
        trigger->Exit().Remove(this, &Checkpoint::OnExit);
    }
    if (RadianTimer* timer = _timer.Get()) timer->Completed.Remove(this, &Checkpoint::OnTimerCompleted);
}

void Checkpoint::OnUpdate() {
    _caretakerInCamera->Tick(engine::Time::DeltaTime());
}

void Checkpoint::OnEntered(ICommander*) {
    if (!IsBarrierOpened()) _timer->Begin(_secondsBeforeOpenBarrier);
}

void Checkpoint::OnExit(ICommander*) {
    if (!IsBarrierOpened()) _timer->Stop();
}

void Checkpoint::OnTimerCompleted() {
    // The barrier opens before the event is raised, so a listener that asks IsBarrierOpened gets
    // true.
    _barrier->Open();
    engine::platform::Haptics::Success();
    BarrierOpened.Raise();
}

} // namespace game
