#pragma once
// AudioSystem: the scene system that, once per frame at render time, pushes every playing
// SoundSource's volume, pitch and mixer-group values to its voices, applies the listener switch,
// and (silent backend with auto-advance) moves the voices on by the frame's real delta.
// Sources join it when they play or are enabled and leave when disabled; it owns none.
#include <vector>

#include "engine/scene/FrameSystem.h"

namespace engine {

class SoundSource;

class AudioSystem : public SceneSystem {
public:
    using SceneSystem::SceneSystem;
    uint32_t Phases() const override { return uint32_t(FramePhase::Render); }
    void RunPhase(FramePhase phase) override;

    void Add(SoundSource* source);
    void Remove(SoundSource* source);

private:
    std::vector<SoundSource*> _sources;
};

} // namespace engine
