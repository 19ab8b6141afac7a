#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioEngine.h"

namespace engine {

SdlAudioDevice::SdlAudioDevice(AudioEngine& engine, int sampleRate, int bufferFrames, std::string& error)
    : _engine(&engine) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio could not start: ") + SDL_GetError();
        return;
    }
    _subsystem = true;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = Uint16(bufferFrames);
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Any rate the device prefers is fine (the mixer resamples); format and channels SDL converts.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (_device == 0) {
        error = std::string("no audio output device: ") + SDL_GetError();
        return;
    }
    _sampleRate = have.freq;
}

void SdlAudioDevice::Start() const {
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing waits for a running callback, which may hold the engine's lock: never call this
    // with that lock held.
    if (_device != 0) SDL_CloseAudioDevice(_device);
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* user, unsigned char* stream, int bytes) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    self->_engine->Mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

} // namespace engine
