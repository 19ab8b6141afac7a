/*
 * Binds the navigation components' fields to their content names and corrects loaded values.
 * Correction belongs to loading: values that code assigns directly to a surface's public fields do
 * not pass through it.
 */
#include "engine/nav/NavTypes.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"

namespace engine {

void NavSurface::Reflect(TypeBuilder<NavSurface>& t) {
    t.Field("AgentRadius", &NavSurface::AgentRadius)
        .Field("AgentHeight", &NavSurface::AgentHeight)
        .Field("MaxClimb", &NavSurface::MaxClimb)
        .Field("MaxSlope", &NavSurface::MaxSlope)
        .Field("CellSize", &NavSurface::CellSize)
        .Field("CellHeight", &NavSurface::CellHeight)
        .OnLoaded(&NavSurface::ValidateLoaded);
}

void NavSurface::ValidateLoaded() {
    // A default-constructed surface supplies the fallbacks, so the numbers live only in the
    // class's initializers.
    const NavSurface defaults;
    auto positive = [](float& v, float fallback) {
        // Written as a negated test so that NaN, which fails every comparison, is replaced too,
        // like 0 or -1.
        if (!(v > 0)) v = fallback;
    };
    positive(AgentRadius, defaults.AgentRadius);
    positive(AgentHeight, defaults.AgentHeight);
    positive(CellSize, defaults.CellSize);
    positive(CellHeight, defaults.CellHeight);
    // Zero is a valid climb, so negatives stop there instead of returning to the default.
    MaxClimb = std::max(0.0f, MaxClimb);
    MaxSlope = std::clamp(MaxSlope, 0.0f, 90.0f);
}

void NavAgent::Reflect(TypeBuilder<NavAgent>& t) {
    t.Field("Speed", &NavAgent::_speed)
        .Field("AngularSpeed", &NavAgent::_angularSpeed)
        .Field("Acceleration", &NavAgent::_acceleration)
        .Field("StoppingDistance", &NavAgent::_stoppingDistance)
        .Field("Radius", &NavAgent::_radius)
        .Field("Height", &NavAgent::_height)
        .OnLoaded(&NavAgent::ValidateLoaded);
}

void NavAgent::ValidateLoaded() {
    for (float* v : {&_speed, &_angularSpeed, &_acceleration, &_stoppingDistance, &_radius})
        *v = std::max(0.0f, *v);
    // Height has a floor above zero, unlike the fields before it: a loaded 0 becomes 0.01.
    _height = std::max(0.01f, _height);
    // Comes last so that the parameters are pushed with corrected values.
    PushParameters();
}

void RegisterNavTypes(TypeRegistry& r) {
    r.RegisterComponent<NavSurface>();
    r.RegisterComponent<NavAgent>();
}

} // namespace engine
