#pragma once
// ParticleSystem: a CPU-simulated emitter of billboard particles on its object. It is advanced
// once per frame in its late update (after tweens, on game time), so it sees where its object
// was moved to during the frame. The renderer reads the billboards through Positions(), Sizes()
// and Colors() (parallel, ParticleCount() long; positions in world space) and never writes.
//
// Lifecycle of one play:
//   Play()  starts emitting from cycle time 0 (after StartDelay). Playing a playing system does
//           nothing; playing a paused one resumes it.
//   cycle   RateOverTime particles per second plus the bursts; a looping system starts a new
//           cycle every Duration seconds, a non-looping one stops emitting at the end of it.
//   Stop()  stops emitting at once; the live particles finish their lives unless the stop also
//           clears them. IsPlaying() reads false from then on.
//   end     a non-looping system stops playing when its cycle is over and its last particle has
//           died. Once a played system has stopped and has no particle left, its StopAction
//           runs (deactivate or destroy its object), once per play.
// Deactivating the object clears the system silently; activating it plays it again when
// PlayOnAwake is set (so pooled effects replay on reuse).
//
// At most Settings().MaxParticles particles live at once; emission beyond that is dropped.
// Each play draws its own seed from engine::Random, so runs repeat for a seed.
#include <span>
#include <vector>

#include "engine/fx/ParticleSettings.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings) { SetSettings(std::move(settings)); }
    // A copy has the source's settings and nothing playing.
    ParticleSystem(const ParticleSystem& other);

    const ParticleSettings& Settings() const { return _settings; }
    // Validates and takes the settings: durations and lifetimes below 0.01 s become 0.01, negative
    // rates, counts and budgets become 0. Live particles are kept (trimmed to the new budget).
    void SetSettings(ParticleSettings settings);

    // withChildren: also every ParticleSystem below this object (active ones), as effects made of
    // several systems expect.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes every live particle; playing and emitting are unchanged.
    void Clear(bool withChildren = true);
    // Emits `count` particles now (within the budget), playing or not.
    void Emit(int count);

    bool IsPlaying() const { return _playing && !_paused; }
    bool IsEmitting() const { return _emitting && !_paused; }
    bool IsPaused() const { return _paused; }
    bool IsStopped() const { return !_playing && _positions.empty(); }
    // Playing, or particles still alive.
    bool IsAlive() const { return _playing || !_positions.empty(); }
    // Seconds into the current cycle.
    float CycleTime() const { return _time; }
    size_t ParticleCount() const { return _positions.size(); }

    // Billboard data for the renderer, valid until the next simulation step.
    std::span<const Vector3> Positions() const;
    std::span<const float> Sizes() const { return _sizes; }
    std::span<const Color> Colors() const { return _colors; }
    std::span<const float> Ages() const { return _ages; }

    // One simulation step of `deltaTime` seconds (the late update calls it with the frame's
    // scaled delta). Runs the stop action when due.
    void Simulate(float deltaTime);

    // Content field: "Settings" (a ParticleSettings object), checked as SetSettings does.
    static void Reflect(TypeBuilder<ParticleSystem>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void ValidateLoaded() { SetSettings(_settings); }
    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    void ClearSelf();
    void AdvanceEmission(float dt);
    void EmitSpan(float t0, float t1, float dt);
    void EmitOne();
    void UpdateParticles(float dt);
    void RemoveAt(size_t i);
    void FinishIfDone();
    template <class F> void ForEachSystem(bool withChildren, F f);

    ParticleSettings _settings;
    RandomStream _random{1};
    bool _playing = false;
    bool _emitting = false;
    bool _paused = false;
    bool _stopActionPending = false; // a played system that has not yet run its stop action
    bool _registered = false;
    float _time = 0;
    float _delayLeft = 0;
    float _rateAccumulator = 0;
    // Parallel particle arrays; positions and velocities in simulation space.
    std::vector<Vector3> _positions, _velocities;
    std::vector<float> _ages, _lifetimes, _startSizes, _sizes;
    std::vector<Color> _startColors, _colors;
    mutable std::vector<Vector3> _worldPositions;
    mutable bool _worldDirty = true;
    mutable uint64_t _worldVersion = 0;
};

} // namespace engine
