/*
 * Simulates short-lived particles that start at the origin and fly outwards in random directions.
 * Play emits the burst and starts continuous emission; each update then calls Simulate, which
 * moves, expires and finally emits. Stopping only ends emission, so live particles finish their
 * life.
 */
#include "engine/ui/UiParticles.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Time.h"

namespace engine {

void UiParticles::Reflect(TypeBuilder<UiParticles>& t) {
    t.Base<Graphic>()
        .Field("EmissionRate", &UiParticles::EmissionRate, Between(0, 100000))
        .Field("Burst", &UiParticles::Burst, Between(0, 10000))
        .Field("Lifetime", &UiParticles::Lifetime, AtLeast(0))
        .Field("SpeedMin", &UiParticles::SpeedMin)
        .Field("SpeedMax", &UiParticles::SpeedMax)
        .Field("Size", &UiParticles::Size)
        .Field("Gravity", &UiParticles::Gravity)
        .Field("PlayOnAwake", &UiParticles::PlayOnAwake)
        .Field("Loop", &UiParticles::Loop)
        .Field("Duration", &UiParticles::Duration);
}

void UiParticles::OnWake() {
    // Drawn by the UI but never a hit target.
    RaycastTarget = false;
    if (PlayOnAwake) Play();
}

// Particles still alive from an earlier Play are kept, so replaying adds to them.
void UiParticles::Play() {
    _playing = true;
    _elapsed = 0;
    _carry = 0;
    Emit(Burst);
}

void UiParticles::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        float angle = Random::Range(0.0f, 2 * math::Pi);
        float speed = Random::Range(SpeedMin, SpeedMax);
        _particles.push_back({{0, 0}, Vector2(std::cos(angle), std::sin(angle)) * speed, 0});
    }
}

void UiParticles::Simulate(float dt) {
    for (Particle& p : _particles) {
        p.Age += dt;
        p.Velocity.y += Gravity * dt;
        p.Position += p.Velocity * dt;
    }
    // Expiry comes before emission, so new particles keep age 0 until the next step.
    std::erase_if(_particles, [this](const Particle& p) { return p.Age >= Lifetime; });
    if (!_playing) return;
    _elapsed += dt;
    // The fraction carries over so slow rates still emit: 30 per second at 0.016 s adds 0.48 a
    // step, giving 0.48, 0.96, 1.44, so the third step emits one and keeps 0.44.
    _carry += EmissionRate * dt;
    int whole = int(_carry);
    _carry -= float(whole);
    Emit(whole);
    // Checked after emitting, so the step that reaches Duration still emits its full share.
    if (!Loop && _elapsed >= Duration) _playing = false;
}

void UiParticles::OnUpdate() { Simulate(Time::DeltaTime()); }

} // namespace engine
