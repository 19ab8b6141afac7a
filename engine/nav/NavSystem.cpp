/*
 * Drives navigation once per Tick from lists of raw pointers that surfaces and agents enter and
 * leave themselves. Each Tick first seats agents that have no surface, then steps the crowds, then
 * lets seated agents advance, so that they follow the crowd's newest result.
 */
#include "engine/nav/NavSystem.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSurface.h"

namespace engine {

void NavSystem::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Tick) return;
    const float dt = Time::DeltaTime();
    for (size_t i = 0; i < _agents.size(); ++i)
        if (!_agents[i]->Surface()) _agents[i]->TryAttach();
    // Seating comes before this test, so agents still find a surface while time stands still.
    if (dt <= 0) return;
    for (NavSurface* s : _surfaces)
        if (s->Data()) s->Data()->Crowd->update(dt, nullptr);
    // Index loop: an agent's owner may react to its move by adding or removing agents.
    for (size_t i = 0; i < _agents.size(); ++i)
        if (_agents[i]->Surface()) _agents[i]->Advance(dt);
}

// A surface listed twice would have its crowd stepped twice per Tick.
void NavSystem::Add(NavSurface& s) {
    if (std::find(_surfaces.begin(), _surfaces.end(), &s) == _surfaces.end()) _surfaces.push_back(&s);
}

void NavSystem::Remove(NavSurface& s) {
    for (NavAgent* a : _agents)
        if (a->Surface() == &s) a->Detach();
    std::erase(_surfaces, &s);
}

void NavSystem::Add(NavAgent& a) {
    if (std::find(_agents.begin(), _agents.end(), &a) == _agents.end()) _agents.push_back(&a);
}

void NavSystem::Remove(NavAgent& a) {
    a.Detach();
    std::erase(_agents, &a);
}

} // namespace engine
