#pragma once
// FxRegistry: the scene system that lists the live (enabled, active) particle systems, line
// renderers and trail renderers of its scene, so the renderer can draw them without walking the
// scene. Components add themselves when enabled and leave when disabled (each once: their own
// enable and disable pair it); it owns none of them. Lists keep the order the components were
// enabled in.
#include <algorithm>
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

    void Add(ParticleSystem* p) { _particles.push_back(p); }
    void Remove(ParticleSystem* p) { RemoveFrom(_particles, p); }
    void Add(LineRenderer* l) { _lines.push_back(l); }
    void Remove(LineRenderer* l) { RemoveFrom(_lines, l); }
    void Add(TrailRenderer* t) { _trails.push_back(t); }
    void Remove(TrailRenderer* t) { RemoveFrom(_trails, t); }

private:
    // Pooled effects come and go many times a frame: the search stops at the one listed.
    template <class T> static void RemoveFrom(std::vector<T*>& list, T* item) {
        if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
    }

    std::vector<ParticleSystem*> _particles;
    std::vector<LineRenderer*> _lines;
    std::vector<TrailRenderer*> _trails;
};

} // namespace engine
