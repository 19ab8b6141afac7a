#pragma once

namespace game {

// The key of the effect pool.
enum class ParticleType {
    ExplosionMedium = 0,
    ExplosionLarge = 1,
    ExplosionSmall = 2,
    Confetti = 3,
    Fire = 4,
    BulletExplosion = 5
};

// The member's name ("ExplosionMedium"), or "ParticleType(?)" for a value outside the list.
const char* ToString(ParticleType type);

} // namespace game
