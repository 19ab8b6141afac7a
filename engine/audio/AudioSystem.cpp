/*
 * Once per frame refreshes the voices of the registered sources, then the listener, and only then
 * advances the silent engine, so it moves on with this frame's values.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/loop/Time.h"

namespace engine {

void AudioSystem::RunPhase(FramePhase) {
    for (SoundSource* s : _sources)
        s->SyncVoices();
    AudioListener::Apply();
    AudioEngine& engine = AudioEngine::Instance();
    if (engine.AutoAdvance()) engine.AdvanceSilent(Time::UnscaledDeltaTime());
}

void AudioSystem::Add(SoundSource* source) {
    // A source listed twice would be synced twice per frame.
    if (std::find(_sources.begin(), _sources.end(), source) == _sources.end()) _sources.push_back(source);
}

void AudioSystem::Remove(SoundSource* source) {
    std::erase(_sources, source);
}

} // namespace engine
