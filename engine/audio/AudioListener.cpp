/*
 * Folds a process-wide count of enabled listeners and a volume into the engine's output gain. Each
 * change to either runs Apply, which sends 0 while the count is zero. The volume is kept meanwhile
 * and returns with the next listener.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"

namespace engine {

namespace {
int g_enabled = 0;
float g_volume = 1;
} // namespace

void AudioListener::SetPause(bool paused) {
    AudioEngine::Instance().SetPaused(paused);
}
bool AudioListener::IsPaused() {
    return AudioEngine::Instance().IsPaused();
}

void AudioListener::SetVolume(float volume) {
    g_volume = std::clamp(volume, 0.0f, 1.0f);
    Apply();
}
float AudioListener::Volume() {
    return g_volume;
}
int AudioListener::EnabledCount() {
    return g_enabled;
}

void AudioListener::Apply() {
    AudioEngine::Instance().SetOutputGain(g_enabled > 0 ? g_volume : 0.0f);
}

void AudioListener::OnEnable() {
    ++g_enabled;
    Apply();
}

void AudioListener::OnDisable() {
    --g_enabled;
    Apply();
}

} // namespace engine
