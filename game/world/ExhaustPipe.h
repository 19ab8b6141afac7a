#pragma once
// ExhaustPipe: smoke that follows its unit's movement, asked once a second (see MovementPoll):
// every smoke system plays while the unit moves and stops when it stands. The smoke systems are
// parts of the pipe's model.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/fx/ParticleSystem.h"
#include "game/world/MovementPoll.h"

namespace game {

class ExhaustPipe : public MovementPoll {
public:
    static constexpr float PollSeconds = 1;
    ExhaustPipe() : MovementPoll("ExhaustPipe", PollSeconds) {}
    static void Reflect(engine::TypeBuilder<ExhaustPipe>& t);

protected:
    void Apply(bool moving) override;

private:
    std::vector<engine::Ref<engine::ParticleSystem>> _smokes;
};

} // namespace game
