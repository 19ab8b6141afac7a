/*
 * Spawns, ages and moves particles held in parallel arrays, where one index means the same
 * particle in all of them. OnLateUpdate drives Simulate, which updates the living, then emits
 * through AdvanceEmission, EmitSpan and EmitOne, then checks whether the play has ended. The
 * _playing, _emitting and _paused flags steer those steps, and _stopActionPending remembers that a
 * play still owes its stop action. Positions converts local particles to world space on demand and
 * caches the result.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/FxRegistry.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
const Vector3 Gravity{0, -9.81f, 0};
// Floor for Duration and lifetimes. With a Duration of 0 a looping system would take zero-length
// steps in AdvanceEmission and never leave its loop.
constexpr float MinDuration = 0.01f;

void ClampFloor(float& v, float floor) {
    v = std::max(v, floor);
}
// Floors both ends before ordering them: with floor 0, Min 3 and Max -1 become 3 and 0, then swap
// to the range 0..3.
void ClampRange(MinMaxFloat& r, float floor) {
    ClampFloor(r.Min, floor);
    ClampFloor(r.Max, floor);
    if (r.Max < r.Min) std::swap(r.Min, r.Max);
}
} // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other) : Component(other), _settings(other._settings) {
}

void ParticleSystem::SetSettings(ParticleSettings s) {
    ClampFloor(s.Duration, MinDuration);
    ClampFloor(s.StartDelay, 0);
    ClampRange(s.StartLifetime, MinDuration);
    ClampRange(s.StartSize, 0);
    // Speed is only ordered, not floored, so a negative speed stays possible and sends particles
    // against their shape's direction.
    if (s.StartSpeed.Max < s.StartSpeed.Min) std::swap(s.StartSpeed.Min, s.StartSpeed.Max);
    s.MaxParticles = std::max(s.MaxParticles, 0);
    ClampFloor(s.RateOverTime, 0);
    for (ParticleBurst& b : s.Bursts) {
        ClampFloor(b.Time, 0);
        b.Count = std::max(b.Count, 0);
        b.Cycles = std::max(b.Cycles, 1);
        ClampFloor(b.Interval, 0);
    }
    s.ShapeAngle = math::Clamp(s.ShapeAngle, 0.0f, 90.0f);
    ClampFloor(s.ShapeRadius, 0);
    _settings = std::move(s);
    // Trims from the back of the arrays, which is not necessarily the youngest particle, since
    // RemoveAt reorders them.
    while (_positions.size() > size_t(_settings.MaxParticles))
        RemoveAt(_positions.size() - 1);
}

template <class F> void ParticleSystem::ForEachSystem(bool withChildren, F f) {
    if (!withChildren || !IsAttached()) {
        f(*this);
        return;
    }
    std::vector<ParticleSystem*> systems;
    GetComponentsInChildren(systems);
    // The child search may not report this system itself, so it is added by hand and the call
    // still reaches it.
    if (std::find(systems.begin(), systems.end(), this) == systems.end())
        systems.insert(systems.begin(), this);
    for (ParticleSystem* s : systems)
        f(*s);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& s) { s.StopSelf(behavior); });
}
void ParticleSystem::Pause(bool withChildren) {
    // A system that is not playing must not become paused, or the next Play would merely clear the
    // flag instead of starting a play.
    ForEachSystem(withChildren, [](ParticleSystem& s) { s._paused = s._playing; });
}
void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.ClearSelf(); });
}

void ParticleSystem::PlaySelf() {
    // Resuming keeps the cycle time, remaining delay, rate fraction and random sequence as they
    // were.
    if (_paused) {
        _paused = false;
        return;
    }
    if (_playing) return;
    _playing = true;
    _emitting = true;
    _stopActionPending = true;
    _time = 0;
    _delayLeft = _settings.StartDelay;
    _rateAccumulator = 0;
    _random.Seed(Random::Stream().NextU32());
}

// Leaves _stopActionPending alone, so a later Simulate can still run the stop action once the last
// particle is gone. Clearing _paused matters too: Simulate returns early while paused, which would
// freeze the survivors.
void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    _playing = false;
    _emitting = false;
    _paused = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) ClearSelf();
}

void ParticleSystem::ClearSelf() {
    _positions.clear();
    _velocities.clear();
    _ages.clear();
    _lifetimes.clear();
    _startSizes.clear();
    _sizes.clear();
    _startColors.clear();
    _colors.clear();
    _worldDirty = true;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
    // EmitOne does not mark the cache itself, so without this Positions could return an old,
    // shorter list.
    _worldDirty = true;
}

// --- Simulation ------------------------------------------------------------------------------

void ParticleSystem::Simulate(float dt) {
    if (_paused || dt <= 0) return;
    // Age the living first, so a particle born in this step starts its life at age 0 and a
    // lifetime of L seconds shows it for L seconds.
    UpdateParticles(dt);
    // Only emission depends on the flag; particles left after a stop were already aged above and
    // die out normally.
    if (_emitting) AdvanceEmission(dt);
    FinishIfDone();
}

void ParticleSystem::AdvanceEmission(float dt) {
    float remaining = dt;
    // The delay uses up the step first: 0.3 s left and a step of 0.5 s leave 0.2 s for emission.
    if (_delayLeft > 0) {
        const float d = std::min(_delayLeft, remaining);
        _delayLeft -= d;
        remaining -= d;
        if (_delayLeft > 0) return;
    }
    // The step is cut at cycle ends so each cycle's bursts fire exactly once.
    while (remaining > 0 && _emitting) {
        // With Duration 5, _time 4.9 and 0.25 s remaining, the first pass covers 4.9 to 5 and the
        // second covers 0 to 0.15 of the next cycle.
        const float step = std::min(remaining, _settings.Duration - _time);
        EmitSpan(_time, _time + step, step);
        _time += step;
        remaining -= step;
        if (_time < _settings.Duration) continue;
        if (_settings.Loop) {
            _time = 0;
        } else {
            _time = _settings.Duration;
            // Ends the loop, but _playing stays true until FinishIfDone sees that no particles are
            // left.
            _emitting = false;
        }
    }
}

void ParticleSystem::EmitSpan(float t0, float t1, float dt) {
    // Carries the fraction of a particle between steps: at rate 10 and steps of 0.016 s, 0.16 is
    // added each time, so the seventh step reaches 1.12, emits one and keeps 0.12. Particles
    // dropped by the budget are still subtracted, so they are not made up later.
    _rateAccumulator += _settings.RateOverTime * dt;
    const int fromRate = int(_rateAccumulator);
    _rateAccumulator -= float(fromRate);
    Emit(fromRate);
    for (const ParticleBurst& b : _settings.Bursts)
        for (int k = 0; k < b.Cycles; ++k) {
            const float at = b.Time + float(k) * b.Interval;
            // The span includes t0 but not t1, so a burst on the border of two steps fires only in
            // the later one, and a burst at time 0 fires in the first. A burst time at or past
            // Duration is not reached.
            if (at >= t0 && at < t1) Emit(b.Count);
        }
}

void ParticleSystem::EmitOne() {
    if (_positions.size() >= size_t(_settings.MaxParticles)) return;
    const ParticleSettings& s = _settings;
    Vector3 position{0, 0, 0}, direction{0, 0, 1};
    switch (s.Shape) {
    case ParticleShape::Cone: {
        const Vector2 disc = Vector2(_random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f));
        // Samples outside the unit disc are pulled onto its rim, so no particle starts beyond
        // ShapeRadius.
        const Vector2 p = glm::length(disc) > 1 ? glm::normalize(disc) : disc;
        position = Vector3(p * s.ShapeRadius, 0);
        // The direction leans outward with the point's distance from the axis, up to the angle.
        const float lean = std::tan(s.ShapeAngle * math::Deg2Rad);
        // At the rim the direction makes the full ShapeAngle with +z; for 25 degrees, a point
        // halfway out leans by atan(0.5 * 0.466), about 13 degrees.
        direction = math::Normalize(Vector3(p * lean, 1));
        break;
    }
    case ParticleShape::Sphere: {
        Vector3 d;
        // Redraws points outside the unit ball, and those so near the centre that normalizing them
        // would give no reliable direction.
        do
            d = Vector3(_random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f));
        while (math::SqrMagnitude(d) > 1 || math::SqrMagnitude(d) < 1e-6f);
        direction = math::Normalize(d);
        position = d * s.ShapeRadius;
        break;
    }
    case ParticleShape::Point:
        break;
    }
    Vector3 velocity = direction * s.StartSpeed.Sample(_random);
    // World-space particles are converted once, at birth, so later movement of the object does not
    // carry them along. Local ones stay in object space and are converted in Positions.
    if (s.SimulationSpace == ParticleSimulationSpace::World && IsAttached()) {
        position = GetTransform().TransformPoint(position);
        velocity = GetTransform().TransformDirection(velocity);
    }
    const float size = s.StartSize.Sample(_random);
    const Color color = s.StartColor.Sample(_random);
    _positions.push_back(position);
    _velocities.push_back(velocity);
    _ages.push_back(0);
    _lifetimes.push_back(s.StartLifetime.Sample(_random));
    _startSizes.push_back(size);
    _sizes.push_back(size);
    _startColors.push_back(color);
    _colors.push_back(color);
}

void ParticleSystem::UpdateParticles(float dt) {
    Vector3 gravity = Gravity * _settings.GravityModifier;
    // Gravity is a world direction, so for local particles it is turned into the object's frame;
    // otherwise a rotated object would make them fall sideways.
    if (_settings.SimulationSpace == ParticleSimulationSpace::Local && IsAttached())
        gravity = GetTransform().InverseTransformDirection(gravity);
    const float endSize = _settings.EndSizeMultiplier;
    const Color endColor = _settings.EndColorMultiplier;
    for (size_t i = 0; i < _positions.size();) {
        _ages[i] += dt;
        if (_ages[i] >= _lifetimes[i]) {
            // The index is not advanced, because RemoveAt moves the last particle into this slot
            // and it still needs its update.
            RemoveAt(i);
            continue;
        }
        _velocities[i] += gravity * dt;
        _positions[i] += _velocities[i] * dt;
        // With EndSizeMultiplier 0, a particle aged 2 of 5 s has t = 0.4 and is drawn at 0.6 of
        // its start size.
        const float t = _ages[i] / _lifetimes[i];
        _sizes[i] = _startSizes[i] * (1 + (endSize - 1) * t);
        const Color& c = _startColors[i];
        _colors[i] = Color(c.R * (1 + (endColor.R - 1) * t), c.G * (1 + (endColor.G - 1) * t),
                           c.B * (1 + (endColor.B - 1) * t), c.A * (1 + (endColor.A - 1) * t));
        ++i;
    }
    _worldDirty = true;
}

void ParticleSystem::RemoveAt(size_t i) {
    // Swap-remove: particle order carries no meaning.
    auto drop = [i](auto& v) {
        v[i] = v.back();
        v.pop_back();
    };
    // All eight arrays must drop the same index; a new per-particle array has to be added here, in
    // ClearSelf and in EmitOne.
    drop(_positions);
    drop(_velocities);
    drop(_ages);
    drop(_lifetimes);
    drop(_startSizes);
    drop(_sizes);
    drop(_startColors);
    drop(_colors);
    _worldDirty = true;
}

void ParticleSystem::FinishIfDone() {
    if (_playing && !_emitting && !_settings.Loop && _positions.empty()) _playing = false;
    // Also covers plays ended by Stop. The flag is set only by PlaySelf, so particles from a bare
    // Emit on a system that was never played trigger no action.
    if (_playing || !_positions.empty() || !_stopActionPending) return;
    // Cleared before acting, so the action cannot run twice for one play.
    _stopActionPending = false;
    if (!IsAttached()) return;
    switch (_settings.StopAction) {
    case ParticleStopAction::None:
        break;
    case ParticleStopAction::Disable:
        GetSceneObject().SetActive(false);
        break;
    case ParticleStopAction::Destroy:
        engine::Destroy(GetSceneObject());
        break;
    }
}

std::span<const Vector3> ParticleSystem::Positions() const {
    if (_settings.SimulationSpace == ParticleSimulationSpace::World || !IsAttached()) return _positions;
    const Transform& t = GetTransform();
    // Rebuilds only if particles changed or the object moved since the last call.
    if (_worldDirty || _worldVersion != t.WorldVersion()) {
        const Matrix4& m = t.LocalToWorld();
        _worldPositions.resize(_positions.size());
        for (size_t i = 0; i < _positions.size(); ++i)
            _worldPositions[i] = Vector3(m * Vector4(_positions[i], 1));
        _worldDirty = false;
        _worldVersion = t.WorldVersion();
    }
    return _worldPositions;
}

// --- Lifecycle -------------------------------------------------------------------------------

void ParticleSystem::OnEnable() {
    GetScene().EnsureSystem<FxRegistry>().Add(this);
    _registered = true;
    // Starts this system alone; child systems follow their own PlayOnAwake.
    if (_settings.PlayOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    if (_registered)
        if (auto* r = GetScene().GetSystem<FxRegistry>()) r->Remove(this);
    _registered = false;
    StopSelf(ParticleStopBehavior::StopEmittingAndClear);
    // Without this, a system reactivated with PlayOnAwake off would run its stop action on its
    // next Simulate.
    _stopActionPending = false;
}

void ParticleSystem::OnLateUpdate() {
    Simulate(Time::DeltaTime());
}

} // namespace engine
