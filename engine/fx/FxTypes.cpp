/*
 * Describes the particle, line and trail effect components, and the value types they carry, as
 * named fields. Each Reflect ties a string to a member pointer, with limits attached to the field
 * they apply to, and RegisterFxTypes enters the enums and components in the type registry. The
 * strings are independent of the C++ member names, so renaming a member does not change the name
 * its data goes by.
 */
#include "engine/fx/FxTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"

namespace engine {

void MinMaxFloat::Reflect(TypeBuilder<MinMaxFloat>& t) {
    t.Field("Min", &MinMaxFloat::Min).Field("Max", &MinMaxFloat::Max);
}
void MinMaxColor::Reflect(TypeBuilder<MinMaxColor>& t) {
    t.Field("Min", &MinMaxColor::Min).Field("Max", &MinMaxColor::Max);
}

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& t) {
    // Count and Cycles are capped separately: a burst at both limits describes 10000 * 1000 =
    // 10,000,000 particles. Time and Interval carry no limit here.
    t.Field("Time", &ParticleBurst::Time)
        .Field("Count", &ParticleBurst::Count, AtMost(10000))
        .Field("Cycles", &ParticleBurst::Cycles, AtMost(1000))
        .Field("Interval", &ParticleBurst::Interval);
}

void ParticleSettings::Reflect(TypeBuilder<ParticleSettings>& t) {
    using S = ParticleSettings;
    // MaxParticles and RateOverTime are the only settings limited here, both at 100000.
    t.Field("Duration", &S::Duration)
        .Field("Loop", &S::Loop)
        .Field("StartDelay", &S::StartDelay)
        .Field("StartLifetime", &S::StartLifetime)
        .Field("StartSpeed", &S::StartSpeed)
        .Field("StartSize", &S::StartSize)
        .Field("StartColor", &S::StartColor)
        .Field("GravityModifier", &S::GravityModifier)
        .Field("SimulationSpace", &S::SimulationSpace)
        .Field("PlayOnAwake", &S::PlayOnAwake)
        .Field("MaxParticles", &S::MaxParticles, AtMost(100000))
        .Field("StopAction", &S::StopAction)
        .Field("RateOverTime", &S::RateOverTime, AtMost(100000))
        .Field("Bursts", &S::Bursts)
        .Field("Shape", &S::Shape)
        .Field("ShapeAngle", &S::ShapeAngle)
        .Field("ShapeRadius", &S::ShapeRadius)
        .Field("EndSizeMultiplier", &S::EndSizeMultiplier)
        .Field("EndColorMultiplier", &S::EndColorMultiplier);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    // The settings stay nested under one "Settings" field instead of being flattened into the
    // component, and ValidateLoaded is hooked to loading, so it deals with the component as a
    // whole.
    t.Field("Settings", &ParticleSystem::_settings).OnLoaded(&ParticleSystem::ValidateLoaded);
}

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
    // "Positions" is the outward name of _points; the two must stay paired by hand.
    t.Field("Positions", &LineRenderer::_points)
        .Field("UseWorldSpace", &LineRenderer::_useWorldSpace)
        .Field("Loop", &LineRenderer::_loop)
        .Field("StartWidth", &LineRenderer::_startWidth)
        .Field("EndWidth", &LineRenderer::_endWidth)
        .Field("WidthMultiplier", &LineRenderer::_widthMultiplier)
        .Field("StartColor", &LineRenderer::_startColor)
        .Field("EndColor", &LineRenderer::_endColor);
}

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
    // Zero is accepted for both limited fields and negative values are not; the widths have no
    // limit here.
    t.Field("Time", &TrailRenderer::_time, AtLeast(0))
        .Field("MinVertexDistance", &TrailRenderer::_minVertexDistance, AtLeast(0))
        .Field("Emitting", &TrailRenderer::_emitting)
        .Field("StartWidth", &TrailRenderer::_startWidth)
        .Field("EndWidth", &TrailRenderer::_endWidth)
        .Field("StartColor", &TrailRenderer::_startColor)
        .Field("EndColor", &TrailRenderer::_endColor);
}

void RegisterFxTypes(TypeRegistry& r) {
    // Enum values are paired with names explicitly, so reordering the enumerators keeps the names
    // right, but a new enumerator has no name until it is added to its list.
    r.RegisterEnum<ParticleSimulationSpace>(
        {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}});
    r.RegisterEnum<ParticleStopAction>({{"None", ParticleStopAction::None},
                                        {"Disable", ParticleStopAction::Disable},
                                        {"Destroy", ParticleStopAction::Destroy}});
    r.RegisterEnum<ParticleShape>(
        {{"Cone", ParticleShape::Cone}, {"Sphere", ParticleShape::Sphere}, {"Point", ParticleShape::Point}});
    // Only the three components are registered by type; the structs with a Reflect of their own
    // get no entry in this function.
    r.RegisterComponent<ParticleSystem>();
    r.RegisterComponent<LineRenderer>();
    r.RegisterComponent<TrailRenderer>();
}

} // namespace engine
