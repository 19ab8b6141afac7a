#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/loop/Time.h"

namespace engine {

void AnimatorSystem::RunPhase(FramePhase) {
    const float dt = Time::DeltaTime();
    // A snapshot: an animator may leave the list while others advance; one that left is skipped.
    _scratch = _animators;
    for (Animator* a : _scratch)
        if (a->IsActiveAndEnabled()) a->Advance(dt);
}

void AnimatorSystem::Add(Animator* animator) {
    if (std::find(_animators.begin(), _animators.end(), animator) == _animators.end())
        _animators.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    std::erase(_animators, animator);
}

} // namespace engine
