#pragma once
// Checkpoint: the exit gate of a military base. The commander opens it by standing in its zone
// until its radial timer completes: entering begins the wait from zero, leaving stops it, and the
// completed wait opens the exit barrier, gives one success tap and raises BarrierOpened. Once the
// barrier is open, entering and leaving do nothing; it never closes again.
//
// The checkpoint is live from the moment its segment is built: the base is open to the commander
// during play, so the barrier may already be open when the level flow comes to wait for it
// (IsBarrierOpened tells). Zone, barrier, timer and camera caretaker are required; the wait's
// length is configuration.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/loop/Behaviour.h"
#include "game/world/CaretakerInCamera.h"
#include "game/world/CheckpointTrigger.h"
#include "game/world/ExitBarrier.h"

namespace game {

class RadianTimer;

class Checkpoint : public engine::Behaviour {
public:
    // Content fields: "_trigger", "_barrier", "_timer", "_secondsBeforeOpenBarrier" (at least 0),
    // "_caretakerInCamera".
    static void Reflect(engine::TypeBuilder<Checkpoint>& t);

    bool IsBarrierOpened() const;
    engine::Event<> BarrierOpened;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void CheckLoaded();
    void OnEntered(ICommander* commander);
    void OnExit(ICommander* commander);
    void OnTimerCompleted();

    engine::Ref<CheckpointTrigger> _trigger;
    engine::Ref<ExitBarrier> _barrier;
    engine::Ref<RadianTimer> _timer;
    float _secondsBeforeOpenBarrier = 0.0f;
    engine::Ref<CaretakerInCamera> _caretakerInCamera;
};

} // namespace game
