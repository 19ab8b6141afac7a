#pragma once
// Flagpole: the gate that wins a level. Once its segment's red army is defeated, the commander
// captures it by standing in its zone: the flag goes down, takes the captured material at the
// bottom and goes up again, one step per frame, while the bar over the pole fills; when the flag
// is back at the top, Raised is raised, once in the flagpole's life.
//
// Rules: standing in the zone before the army falls does nothing (no bar, no movement, and
// leaving fades nothing). A commander already standing there when the army falls starts the
// capture at the next physics step that reports him, without leaving. Leaving pauses the capture
// where it stands (the bar fades out); standing again resumes it, downward or upward as it was.
// Once raised, nothing starts again. Flag, material, zone, bar, army and camera caretaker are
// required.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/loop/Behaviour.h"
#include "engine/render/Material.h"
#include "game/world/CaretakerInCamera.h"
#include "game/world/Flag.h"
#include "game/world/FlagpoleProgressBar.h"
#include "game/world/FlagpoleTrigger.h"

namespace game {

class RedArmy;

class Flagpole : public engine::Behaviour {
public:
    // Content fields: "_flag", "_targetFlag" (the captured material), "_trigger", "_progressBar",
    // "_redArmy", "_caretakerInCamera".
    static void Reflect(engine::TypeBuilder<Flagpole>& t);

    engine::Event<> Raised;
    bool IsRaised() const { return _isRaised; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void CheckLoaded();
    void OnDefeated();
    void OnStay(ICommander* commander);
    void OnExit(ICommander* commander);
    engine::Routine FlagChanging();

    engine::Ref<game::Flag> _flag;
    engine::Ref<engine::Material> _targetFlag;
    engine::Ref<FlagpoleTrigger> _trigger;
    engine::Ref<FlagpoleProgressBar> _progressBar;
    engine::Ref<RedArmy> _redArmy;
    engine::Ref<CaretakerInCamera> _caretakerInCamera;
    bool _canChange = false;
    bool _isRaised = false;
    bool _isFlagChanged = false;
    engine::RoutineHandle _flagChanging;
};

} // namespace game
