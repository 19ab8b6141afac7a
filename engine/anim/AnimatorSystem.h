#pragma once
// AnimatorSystem: the scene system that advances every active, enabled Animator once per frame
// in the Tick phase (after update hooks and container ticks, before routines), on scaled game
// time. Animators join it when enabled and leave it when disabled; it never owns them.
#include <vector>

#include "engine/scene/FrameSystem.h"

namespace engine {

class Animator;

class AnimatorSystem : public SceneSystem {
public:
    using SceneSystem::SceneSystem;
    uint32_t Phases() const override { return uint32_t(FramePhase::Tick); }
    void RunPhase(FramePhase phase) override;

    void Add(Animator* animator);
    void Remove(Animator* animator);
    const std::vector<Animator*>& Animators() const { return _animators; }

private:
    std::vector<Animator*> _animators;
    std::vector<Animator*> _scratch;
};

} // namespace engine
