#pragma once
// AudioClip: decoded sound samples (float, interleaved, mono or stereo, at the file's own rate;
// the mixer resamples to the device rate while playing). Clips load from 16-bit PCM WAV files;
// any other content is refused with an error naming the file and what is wrong with it.
//
// The sample data is shared with the voices playing it, so freeing a clip while it plays is
// safe: the voices keep the data until they end.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct ClipData {
    int SampleRate = 0;
    int Channels = 1;           // 1 or 2
    std::vector<float> Samples; // interleaved, in [-1, 1]
    size_t Frames() const { return Channels > 0 ? Samples.size() / size_t(Channels) : 0; }
};

class AudioClip;

// The outcome of a load: a clip, or an error "<file>: <reason>".
struct [[nodiscard]] AudioClipLoad {
    std::unique_ptr<AudioClip> Clip;
    std::string Error;
    explicit operator bool() const { return Clip != nullptr; }
};

class AudioClip : public Object {
public:
    AudioClip(std::string name, std::shared_ptr<const ClipData> data);

    // Reads and decodes a WAV file. The clip is named after the file without folder and extension.
    static AudioClipLoad LoadWav(const std::string& path);
    // Decodes WAV bytes; `file` names the source in errors.
    static AudioClipLoad ParseWav(std::span<const uint8_t> bytes, const std::string& file);
    // A clip made in code (tests, tools); `channels` must be 1 or 2 (ArgumentError otherwise).
    static std::unique_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<float> samples);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _data->SampleRate; }
    int Channels() const { return _data->Channels; }
    size_t Frames() const { return _data->Frames(); }
    // Seconds.
    float Length() const { return float(double(Frames()) / double(SampleRate())); }
    const std::shared_ptr<const ClipData>& Data() const { return _data; }

private:
    std::string _name;
    std::shared_ptr<const ClipData> _data;
};

} // namespace engine
