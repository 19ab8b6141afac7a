#include "game/economy/StackAudio.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Random.h"
#include "game/core/Yielder.h"
#include "game/world/LoadChecks.h"

namespace game {

namespace {

constexpr float PitchStep = 0.05f;

// Writes `parameter` of the sound's mixer; a sound without a group has no mixer to write to (its
// load said so).
void SetPitch(const ZorvikGames::Settings::SoundSettings& sound, const char* parameter, float pitch) {
    if (engine::AudioMixerGroup* group = sound.MixerGroup()) group->Mixer().SetFloat(parameter, pitch);
}

bool Exposes(const ZorvikGames::Settings::SoundSettings& sound, const char* parameter) {
    const engine::AudioMixerGroup* group = sound.MixerGroup();
    return !group || group->Mixer().HasParameter(parameter);
}

} // namespace

void StackAudio::Reflect(engine::TypeBuilder<StackAudio>& t) {
    t.Base<BaseAudio>();
    t.Field("_delayBeforeResetPitch", &StackAudio::_delayBeforeResetPitch, engine::AtLeast(0))
        .Field("_maxAddToStackPitch", &StackAudio::_maxAddToStackPitch)
        .Field("_addToStackSound", &StackAudio::_addToStackSound)
        .Field("_removeFromStackSound", &StackAudio::_removeFromStackSound)
        .OnLoaded(&StackAudio::CheckLoaded);
}

void StackAudio::CheckLoaded() {
    if (!Exposes(_addToStackSound, AddToStackPitch))
        FailLoadCheck(*this, "_addToStackSound",
                      std::string("its mixer exposes no parameter ") + AddToStackPitch);
    if (!Exposes(_removeFromStackSound, RemoveFromStackPitch))
        FailLoadCheck(*this, "_removeFromStackSound",
                      std::string("its mixer exposes no parameter ") + RemoveFromStackPitch);
}

void StackAudio::PlayAddToStackSound() {
    // Once a reset wait has been started (every pick-up but the scene's first), each pick-up
    // plays a step higher than the pitch it finds.
    if (_resetPitchCoroutine) {
        StopRoutine(_resetPitchCoroutine);
        if (_addToStackPitch < _maxAddToStackPitch) _addToStackPitch += PitchStep;
    }
    SetPitch(_addToStackSound, AddToStackPitch, _addToStackPitch);
    Play(_addToStackSound);
    _resetPitchCoroutine = StartRoutine(ResetPitch());
}

engine::Routine StackAudio::ResetPitch() {
    co_await Yielder::WaitForSeconds(_delayBeforeResetPitch);
    _addToStackPitch = 1;
}

void StackAudio::PlayRemoveFromStackSound() {
    SetPitch(_removeFromStackSound, RemoveFromStackPitch, engine::Random::Range(0.95f, 1.06f));
    Play(_removeFromStackSound);
}

} // namespace game
