#pragma once
// SceneGameEngine: the scene component that runs routines on behalf of plain objects (game
// states, presenters). Routines run on its own object and end with the scene.
#include "engine/content/TypeBuilder.h"
#include "engine/di/Contracts.h"
#include "engine/loop/Behaviour.h"
#include "game/core/ICoroutineRunner.h"

namespace game {

class SceneGameEngine : public engine::Behaviour, public IGameEngine {
public:
    static void Reflect(engine::TypeBuilder<SceneGameEngine>&) {}
    engine::RoutineHandle StartCoroutine(engine::Routine routine) override { return StartRoutine(std::move(routine)); }
    void StopCoroutine(engine::RoutineHandle handle) override { StopRoutine(handle); }
};

} // namespace game
