#pragma once
// NavSystem: the scene system that keeps the scene's NavSurfaces and NavAgents and advances the
// crowds once per frame in FramePhase::Tick. Created by the first surface or agent enabled.
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

class NavSurface;
class NavAgent;

class NavSystem final : public SceneSystem {
public:
    explicit NavSystem(Scene& scene) : SceneSystem(scene) {}
    static NavSystem& Of(Scene& scene) { return scene.EnsureSystem<NavSystem>(); }

    uint32_t Phases() const override { return uint32_t(FramePhase::Tick); }
    void RunPhase(FramePhase phase) override;

    void Add(NavSurface& s);
    void Remove(NavSurface& s);
    void Add(NavAgent& a);
    void Remove(NavAgent& a);
    const std::vector<NavSurface*>& Surfaces() const { return _surfaces; }
    const std::vector<NavAgent*>& Agents() const { return _agents; }

private:
    std::vector<NavSurface*> _surfaces;
    std::vector<NavAgent*> _agents;
};

} // namespace engine
