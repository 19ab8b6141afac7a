#pragma once
// SdlAudioDevice: the SDL output of the AudioEngine. Its callback asks the engine to mix each
// block on SDL's audio thread. SDL stays private to this file's .cpp; nothing here names it.
#include <string>

namespace engine {

class AudioEngine;

class SdlAudioDevice {
public:
    // Opens the default output device (stereo float). On failure `error` says why.
    SdlAudioDevice(AudioEngine& engine, int sampleRate, int bufferFrames, std::string& error);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsOpen() const { return _device != 0; }
    // Unpauses the device: the callback starts pulling blocks.
    void Start() const;
    // The rate SDL granted.
    int SampleRate() const { return _sampleRate; }

private:
    static void Callback(void* user, unsigned char* stream, int bytes);

    AudioEngine* _engine;
    unsigned _device = 0;
    int _sampleRate = 0;
    bool _subsystem = false;
};

} // namespace engine
