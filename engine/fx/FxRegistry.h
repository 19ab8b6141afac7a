#pragma once
// FxRegistry: the scene system that lists the live (enabled, active) particle systems, line
// renderers and trail renderers of its scene, so the renderer can draw them without walking the
// scene. Components add themselves when enabled and leave when disabled; it owns none of them.
// Lists keep the order the components were enabled in.
#include <vector>

#include "engine/scene/FrameSystem.h"

namespace engine {

class ParticleSystem;
class LineRenderer;
class TrailRenderer;

class FxRegistry : public SceneSystem {
public:
    using SceneSystem::SceneSystem;

    const std::vector<ParticleSystem*>& ParticleSystems() const { return _particles; }
    const std::vector<LineRenderer*>& LineRenderers() const { return _lines; }
    const std::vector<TrailRenderer*>& TrailRenderers() const { return _trails; }

    void Add(ParticleSystem* p) { AddTo(_particles, p); }
    void Remove(ParticleSystem* p) { std::erase(_particles, p); }
    void Add(LineRenderer* l) { AddTo(_lines, l); }
    void Remove(LineRenderer* l) { std::erase(_lines, l); }
    void Add(TrailRenderer* t) { AddTo(_trails, t); }
    void Remove(TrailRenderer* t) { std::erase(_trails, t); }

private:
    template <class T> static void AddTo(std::vector<T*>& list, T* item) {
        for (T* existing : list)
            if (existing == item) return;
        list.push_back(item);
    }

    std::vector<ParticleSystem*> _particles;
    std::vector<LineRenderer*> _lines;
    std::vector<TrailRenderer*> _trails;
};

} // namespace engine
