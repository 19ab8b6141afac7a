#pragma once
// ParticleSettings: the authored configuration of a ParticleSystem, validated once when set
// (ParticleSystem::SetSettings clamps what an editor would clamp). Defaults are those of a fresh
// system: 5 s looping, 10 particles per second living 5 s at speed 5, size 1, white, cone of
// 25 degrees and radius 1 along local +z, local simulation space, playing on awake, at most
// 1000 particles alive.
#include <cstdint>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

// A constant (Min == Max) or a value drawn uniformly between Min and Max for each particle.
struct MinMaxFloat {
    float Min = 0, Max = 0;
    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float value) : Min(value), Max(value) {}
    constexpr MinMaxFloat(float min, float max) : Min(min), Max(max) {}
    float Sample(RandomStream& random) const { return Min == Max ? Min : random.Range(Min, Max); }
    static void Reflect(TypeBuilder<MinMaxFloat>& t);
};

// A constant colour or one drawn between two (one random blend factor for all channels).
struct MinMaxColor {
    Color Min, Max;
    constexpr MinMaxColor() = default;
    constexpr MinMaxColor(Color value) : Min(value), Max(value) {}
    constexpr MinMaxColor(Color min, Color max) : Min(min), Max(max) {}
    Color Sample(RandomStream& random) const {
        return Min == Max ? Min : Color::Lerp(Min, Max, random.NextFloat());
    }
    static void Reflect(TypeBuilder<MinMaxColor>& t);
};

struct ParticleBurst {
    float Time = 0;         // seconds into each cycle of the system's duration
    int Count = 30;         // particles per burst
    int Cycles = 1;         // repeats of the burst within one duration
    float Interval = 0.01f; // seconds between repeats
    static void Reflect(TypeBuilder<ParticleBurst>& t);
};

enum class ParticleSimulationSpace { Local, World };
// What the system does to its object once it has stopped and its last particle has died.
enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleShape { Cone, Sphere, Point };

struct ParticleSettings {
    // Main
    float Duration = 5;
    bool Loop = true;
    float StartDelay = 0;
    MinMaxFloat StartLifetime{5};
    MinMaxFloat StartSpeed{5};
    MinMaxFloat StartSize{1};
    MinMaxColor StartColor{Color(1, 1, 1, 1)};
    float GravityModifier = 0; // multiplies (0, -9.81, 0)
    ParticleSimulationSpace SimulationSpace = ParticleSimulationSpace::Local;
    bool PlayOnAwake = true;
    int MaxParticles = 1000;
    ParticleStopAction StopAction = ParticleStopAction::None;
    // Emission
    float RateOverTime = 10; // particles per second while emitting
    std::vector<ParticleBurst> Bursts;
    // Shape
    ParticleShape Shape = ParticleShape::Cone;
    float ShapeAngle = 25; // cone half-angle in degrees
    float ShapeRadius = 1;
    // Over lifetime: size and colour are multiplied by a factor going linearly from 1 at birth
    // to these values at death.
    float EndSizeMultiplier = 1;
    Color EndColorMultiplier{1, 1, 1, 1};

    // Content: an object of the fields above by their names; ranges as {"Min": a, "Max": b}.
    static void Reflect(TypeBuilder<ParticleSettings>& t);
};

} // namespace engine
