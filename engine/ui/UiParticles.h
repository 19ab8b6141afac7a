#pragma once
// UiParticles: a particle effect in a UI canvas (sparkles on a reward, confetti on a button),
// simulated on game time in canvas units around the centre of its rect and drawn with the UI
// as small squares in draw order. Emits continuously at EmissionRate while playing and Burst
// particles at each Play(); particles fade out over their life.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UiParticles : public Graphic {
public:
    static void Reflect(TypeBuilder<UiParticles>& t);

    float EmissionRate = 0;  // particles per second while playing
    int Burst = 20;          // particles at each Play
    float Lifetime = 1.0f;   // seconds
    float SpeedMin = 100, SpeedMax = 300; // canvas units per second
    float Size = 16;         // canvas units
    float Gravity = -400;    // canvas units per second squared (negative pulls down)
    bool PlayOnAwake = false;
    bool Loop = false;
    float Duration = 1.0f;   // seconds of emission for a non-looping effect

    void Play();
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing || !_particles.empty(); }
    size_t ParticleCount() const { return _particles.size(); }

    struct Particle {
        Vector2 Position, Velocity;
        float Age = 0;
    };
    const std::vector<Particle>& Particles() const { return _particles; }
    // Advances the simulation by `dt` seconds (the frame's update does this on game time).
    void Simulate(float dt);

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDisable() override { _particles.clear(), _playing = false; }

private:
    void Emit(int count);
    std::vector<Particle> _particles;
    bool _playing = false;
    float _elapsed = 0, _carry = 0;
};

} // namespace engine
