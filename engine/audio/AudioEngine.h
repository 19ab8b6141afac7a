#pragma once
// AudioEngine: the process-wide voice mixer behind every SoundSource. A voice plays one clip's
// data at a gain and pitch (resampled linearly to the output rate), looping or once; the engine
// sums the voices into a stereo float stream, scaled by the output gain (the listener switch).
//
// Backends:
// - silent (the default; headless runs and tests): nothing is heard. With auto-advance on (the
//   default) the scene's audio system advances the voices by each frame's real delta, so clips
//   end on time; tests turn it off and call Render to get the mixed samples themselves.
// - SDL (OpenDevice): an SDL audio device whose callback pulls Mix on the audio thread.
//   SDL_AUDIODRIVER=dummy opens one with no sound card.
//
// Threading: every public call is safe from the main thread while the device thread mixes; one
// mutex guards the voices, held for one mixed block at a time.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = uint32_t; // 0 is "none"

struct VoiceParams {
    float Gain = 1;
    float Pitch = 1;
    bool Loop = false;
    bool Paused = false;
};

class SdlAudioDevice;

class AudioEngine {
public:
    static constexpr int DefaultSampleRate = 48000;

    static AudioEngine& Instance();
    ~AudioEngine();

    // Opens the SDL output; "" on success, else the reason (the engine then stays silent).
    [[nodiscard]] std::string OpenDevice(int sampleRate = DefaultSampleRate, int bufferFrames = 1024);
    // Back to the silent backend; voices keep playing there.
    void CloseDevice();
    bool IsDeviceOpen() const { return _device != nullptr; }
    int SampleRate() const { return _sampleRate; }

    bool AutoAdvance() const { return _autoAdvance; }
    void SetAutoAdvance(bool on) { _autoAdvance = on; }
    // Silent backend: mixes and discards `seconds` of output (the audio system calls it per frame).
    void AdvanceSilent(double seconds);

    VoiceId Start(std::shared_ptr<const ClipData> data, const VoiceParams& params, double startSeconds = 0);
    void Stop(VoiceId voice);
    void Set(VoiceId voice, const VoiceParams& params);
    // True until the voice has been stopped or has played to its end.
    bool IsActive(VoiceId voice) const;
    // Seconds into the voice's clip; 0 for a voice that is not active.
    double Position(VoiceId voice) const;
    size_t ActiveVoices() const;
    void StopAll();

    // Scales the whole output: 0 silences everything while voices keep advancing.
    void SetOutputGain(float gain);
    float OutputGain() const;
    // Paused: nothing advances and nothing is heard.
    void SetPaused(bool paused);
    bool IsPaused() const;

    // Sums `frames` stereo frames into `out` (2 × frames floats, overwritten) and advances.
    void Mix(float* out, int frames);
    // Mix into a new buffer, for tests; refused (InvalidOperationError) while the device is open,
    // since the device thread owns the stream then.
    std::vector<float> Render(int frames);

    // Stops every voice, closes the device and restores the defaults (tests and shutdown).
    void Reset();

private:
    struct Voice {
        VoiceId Id;
        std::shared_ptr<const ClipData> Data;
        double Position; // in clip frames
        VoiceParams Params;
    };
    AudioEngine() = default;
    const Voice* FindLocked(VoiceId id) const;
    Voice* FindLocked(VoiceId id);
    // Adds one voice into `out`; false when it reached its end.
    bool MixVoice(Voice& v, float* out, int frames) const;

    mutable std::mutex _mutex;
    std::vector<Voice> _voices;
    VoiceId _nextId = 1;
    int _sampleRate = DefaultSampleRate;
    float _outputGain = 1;
    bool _paused = false;
    bool _autoAdvance = true;
    double _silentCarry = 0;
    std::vector<float> _scratch;
    std::unique_ptr<SdlAudioDevice> _device;
};

} // namespace engine
