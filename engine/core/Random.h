#pragma once
// The seeded random source every game system draws from, so a run is repeatable for a seed.
// One global stream (xoshiro128**); `Random::Seed` resets it. Distributions are our own so the
// sequence is the same on every standard library.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform in [0, 1).
    float NextFloat();
    // Uniform in [min, max] for floats; [min, max) for ints (min when max <= min).
    float Range(float min, float max);
    int Range(int min, int maxExclusive);

private:
    uint32_t _s[4];
};

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    static RandomStream& Stream();

    static float Value(); // [0, 1]
    static float Range(float min, float max);
    static int Range(int min, int maxExclusive);
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Vector2 InsideUnitCircle();
    static Quaternion Rotation();
};

} // namespace engine
