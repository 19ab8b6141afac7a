/*
 * Keeps the list of playing voices and sums them into interleaved stereo. Mix is the one place
 * where voices advance: the open device pulls it, AdvanceSilent runs it and discards the result,
 * and Render hands the result to its caller. The voice list, output gain and pause flag are read
 * and written under _mutex.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Errors.h"

namespace engine {

AudioEngine& AudioEngine::Instance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::~AudioEngine() {
    CloseDevice();
}

// --- Backend ---------------------------------------------------------------------------------

std::string AudioEngine::OpenDevice(int sampleRate, int bufferFrames) {
    CloseDevice();
    std::string error;
    auto device = std::make_unique<SdlAudioDevice>(*this, sampleRate, bufferFrames, error);
    if (!error.empty()) return error;
    {
        // MixVoice derives its step from this rate, so the device's own rate is stored before
        // playback starts.
        std::lock_guard lock(_mutex);
        _sampleRate = device->SampleRate();
    }
    _device = std::move(device);
    _device->Start();
    return {};
}

void AudioEngine::CloseDevice() {
    // Destroyed outside the lock: closing waits for the callback, which takes it.
    std::unique_ptr<SdlAudioDevice> device = std::move(_device);
    device.reset();
}

void AudioEngine::AdvanceSilent(double seconds) {
    if (_device || seconds <= 0) return;
    // Carries the fraction of a frame to the next call so time does not drift. At 48000 Hz, 0.0167
    // s is 801.6 frames: 801 are mixed now, and the next equal call reaches 802.2 and mixes 802.
    _silentCarry += seconds * _sampleRate;
    const int frames = int(_silentCarry);
    _silentCarry -= frames;
    if (frames <= 0) return;
    _scratch.resize(size_t(frames) * 2);
    Mix(_scratch.data(), frames);
}

// --- Voices ----------------------------------------------------------------------------------

VoiceId AudioEngine::Start(std::shared_ptr<const ClipData> data, const VoiceParams& params,
                           double startSeconds) {
    // MixVoice reads at least one frame and wraps by the frame count, so an empty clip must never
    // become a voice.
    if (!data || data->Frames() == 0) return 0;
    std::lock_guard lock(_mutex);
    const VoiceId id = _nextId++;
    // Skips 0 when the counter wraps, because 0 means no voice.
    if (_nextId == 0) _nextId = 1;
    // Counted in clip frames, not output frames: 0.5 s into a 44100 Hz clip is 22050. A start past
    // the end wraps if the voice loops, else the next mix drops it.
    const double position = std::max(0.0, startSeconds) * data->SampleRate;
    _voices.push_back({id, std::move(data), position, params});
    return id;
}

// The caller holds _mutex and uses the pointer only while holding it, since adding or erasing
// voices can move them.
const AudioEngine::Voice* AudioEngine::FindLocked(VoiceId id) const {
    for (const Voice& v : _voices)
        if (v.Id == id) return &v;
    return nullptr;
}

AudioEngine::Voice* AudioEngine::FindLocked(VoiceId id) {
    for (Voice& v : _voices)
        if (v.Id == id) return &v;
    return nullptr;
}

void AudioEngine::Stop(VoiceId voice) {
    std::lock_guard lock(_mutex);
    std::erase_if(_voices, [voice](const Voice& v) { return v.Id == voice; });
}

void AudioEngine::Set(VoiceId voice, const VoiceParams& params) {
    std::lock_guard lock(_mutex);
    if (Voice* v = FindLocked(voice)) v->Params = params;
}

bool AudioEngine::IsActive(VoiceId voice) const {
    std::lock_guard lock(_mutex);
    return voice != 0 && FindLocked(voice) != nullptr;
}

double AudioEngine::Position(VoiceId voice) const {
    std::lock_guard lock(_mutex);
    const Voice* v = FindLocked(voice);
    return v ? v->Position / v->Data->SampleRate : 0.0;
}

size_t AudioEngine::ActiveVoices() const {
    std::lock_guard lock(_mutex);
    return _voices.size();
}

void AudioEngine::StopAll() {
    std::lock_guard lock(_mutex);
    _voices.clear();
}

void AudioEngine::SetOutputGain(float gain) {
    std::lock_guard lock(_mutex);
    _outputGain = std::max(gain, 0.0f);
}
float AudioEngine::OutputGain() const {
    std::lock_guard lock(_mutex);
    return _outputGain;
}
void AudioEngine::SetPaused(bool paused) {
    std::lock_guard lock(_mutex);
    _paused = paused;
}
bool AudioEngine::IsPaused() const {
    std::lock_guard lock(_mutex);
    return _paused;
}

// --- Mixing ----------------------------------------------------------------------------------

void AudioEngine::Mix(float* out, int frames) {
    // Cleared before the pause check, so a paused engine delivers silence and not old buffer
    // contents.
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    std::lock_guard lock(_mutex);
    if (_paused) return;
    // A paused voice is neither mixed nor erased, so it resumes where it stood.
    std::erase_if(_voices, [&](Voice& v) { return !v.Params.Paused && !MixVoice(v, out, frames); });
    // Gain applies to the sum before clamping: two voices at 0.8 with gain 0.5 give 0.8,
    // unclipped.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i] * _outputGain, -1.0f, 1.0f);
}

bool AudioEngine::MixVoice(Voice& v, float* out, int frames) const {
    const ClipData& d = *v.Data;
    const size_t n = d.Frames();
    // Clip frames per output frame: a 24000 Hz clip on 48000 Hz output steps by 0.5, or by 1 at
    // pitch 2. A negative pitch counts as 0 and holds the position.
    const double step = double(d.SampleRate) / double(_sampleRate) * std::max(v.Params.Pitch, 0.0f);
    const float gain = v.Params.Gain;
    const float* s = d.Samples.data();
    for (int f = 0; f < frames; ++f) {
        if (v.Position >= double(n)) {
            if (!v.Params.Loop) return false;
            // The remainder handles steps longer than the clip: position 250 in 100 frames becomes
            // 50.
            v.Position = std::fmod(v.Position, double(n));
        }
        const size_t i0 = size_t(v.Position);
        // The last frame blends into frame 0 when looping, which avoids a jump at the seam;
        // otherwise it blends with itself.
        const size_t i1 = i0 + 1 < n ? i0 + 1 : (v.Params.Loop ? 0 : i0);
        const float t = float(v.Position - double(i0));
        if (d.Channels == 1) {
            const float x = (s[i0] + (s[i1] - s[i0]) * t) * gain;
            out[2 * f] += x;
            out[2 * f + 1] += x;
        } else {
            out[2 * f] += (s[2 * i0] + (s[2 * i1] - s[2 * i0]) * t) * gain;
            out[2 * f + 1] += (s[2 * i0 + 1] + (s[2 * i1 + 1] - s[2 * i0 + 1]) * t) * gain;
        }
        v.Position += step;
    }
    // Reports the end in the block that reaches it, so IsActive turns false without waiting for
    // another mix.
    return v.Params.Loop || v.Position < double(n);
}

std::vector<float> AudioEngine::Render(int frames) {
    if (_device)
        throw InvalidOperationError(
            "AudioEngine::Render: the SDL device is open; close it to render by hand");
    std::vector<float> out(size_t(std::max(frames, 0)) * 2);
    Mix(out.data(), frames);
    return out;
}

void AudioEngine::Reset() {
    // Must come before the lock: closing waits for the callback, which may itself be waiting for
    // _mutex.
    CloseDevice();
    std::lock_guard lock(_mutex);
    _voices.clear();
    _sampleRate = DefaultSampleRate;
    _outputGain = 1;
    _paused = false;
    _autoAdvance = true;
    _silentCarry = 0;
}

} // namespace engine
