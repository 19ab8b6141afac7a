#pragma once
// HelicopterIdleState: the helicopter hangs still and level with its rotors stopped and its
// engine sound paused; leaving it starts both again. The level-out tween is not stopped on exit.
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/IState.h"

namespace engine {
class Transform;
}

namespace game {

class AudioPlayer;
class Movement;
class Rotator;

class HelicopterIdleState : public IState {
public:
    static constexpr float LevelOutDuration = 0.5f;

    HelicopterIdleState(Movement& movement, engine::Transform& bodyTransform,
                        const std::vector<engine::Ref<Rotator>>& rotators, AudioPlayer& audio);
    void Enter() override;
    void Exit() override;

private:
    void SetRotatorsEnabled(bool enabled);

    Movement& _movement;
    engine::Transform& _bodyTransform;
    const std::vector<engine::Ref<Rotator>>& _rotators;
    AudioPlayer& _audio;
};

} // namespace game
