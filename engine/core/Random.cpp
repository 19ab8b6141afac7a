/*
 * Turns one 32-bit generator into floats, bounded integers, points and rotations. The Random
 * functions draw from a single shared stream, so each draw moves the sequence on for later
 * callers, including those using the reference from Stream(). Seeding expands one 64-bit value
 * into the four state words.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Both start from 1, so CurrentSeed is right even before Random::Seed is called.
RandomStream g_stream(1);
uint64_t g_seed = 1;
} // namespace

void RandomStream::Seed(uint64_t seed) {
    uint64_t x = seed;
    // SplitMix advances x through its reference, so the two calls give different words.
    uint64_t a = SplitMix(x), b = SplitMix(x);
    _s[0] = uint32_t(a);
    _s[1] = uint32_t(a >> 32);
    _s[2] = uint32_t(b);
    _s[3] = uint32_t(b >> 32);
}

uint32_t RandomStream::NextU32() {
    uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

float RandomStream::NextFloat() { return float(NextU32() >> 8) * (1.0f / 16777216.0f); }

float RandomStream::Range(float min, float max) {
    // Dividing by 2^24 - 1 lets v reach exactly 1, unlike NextFloat, whose divisor of 2^24 keeps
    // it below 1.
    float v = float(NextU32() >> 8) * (1.0f / 16777215.0f);
    return min + (max - min) * v;
}

int RandomStream::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint32_t span = uint32_t(int64_t(maxExclusive) - min);
    // The high half of the 64-bit product scales the draw to [0, span): with span 10, a draw of
    // 0x80000000 gives 5.
    return min + int(uint64_t(NextU32()) * span >> 32);
}

void Random::Seed(uint64_t seed) {
    g_seed = seed;
    g_stream.Seed(seed);
}
uint64_t Random::CurrentSeed() { return g_seed; }
RandomStream& Random::Stream() { return g_stream; }
float Random::Value() { return g_stream.Range(0.0f, 1.0f); }
float Random::Range(float min, float max) { return g_stream.Range(min, max); }
int Random::Range(int min, int maxExclusive) { return g_stream.Range(min, maxExclusive); }

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Points in the cube but outside the sphere are redrawn, so the number of draws taken from
        // the stream varies per call.
        if (math::SqrMagnitude(v) <= 1.0f) return v;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 v = InsideUnitSphere();
        float sq = math::SqrMagnitude(v);
        // Points very near the centre are redrawn, since dividing by a length close to zero would
        // give a poor direction.
        if (sq > 1e-6f) return v / std::sqrt(sq);
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.x * v.x + v.y * v.y <= 1.0f) return v;
    }
}

Quaternion Random::Rotation() {
    return math::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

} // namespace engine
