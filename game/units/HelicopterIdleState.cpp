/*
 * Shuts the helicopter down on entry and restarts the rotators and sound on exit. The movement is
 * not restarted, so the next state has to command it. The rotator list is held by reference and
 * must outlive this state.
 */
#include "game/units/HelicopterIdleState.h"

#include "engine/tween/Tweens.h"
#include "game/units/Movement.h"
#include "game/world/AudioPlayer.h"
#include "game/world/Rotator.h"

namespace game {

HelicopterIdleState::HelicopterIdleState(Movement& movement, engine::Transform& bodyTransform,
                                         const std::vector<engine::Ref<Rotator>>& rotators,
                                         AudioPlayer& audio)
    : _movement(movement), _bodyTransform(bodyTransform), _rotators(rotators), _audio(audio) {
}

void HelicopterIdleState::Enter() {
    _movement.Stop();
    SetRotatorsEnabled(false);
    _audio.Pause();
    // The target is zero on all three axes, so the heading turns to 0 too, not just the tilt.
    engine::tween::Rotate(_bodyTransform, engine::Vector3{0, 0, 0}, LevelOutDuration);
}

void HelicopterIdleState::Exit() {
    SetRotatorsEnabled(true);
    _audio.Play();
}

void HelicopterIdleState::SetRotatorsEnabled(bool enabled) {
    for (const engine::Ref<Rotator>& rotator : _rotators)
        rotator->SetEnabled(enabled);
}

} // namespace game
