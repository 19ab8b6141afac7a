/*
 * Turns WAV bytes, or samples handed over by code, into clips of interleaved float samples.
 * LoadWav reads the whole file into memory and passes it to ParseWav, which walks the RIFF chunks
 * in file order, keeps the latest fmt chunk and returns at the first data chunk. Bad content comes
 * back as a null clip with a reason, while bad arguments to FromSamples throw.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Errors.h"
#include "engine/core/FileText.h"

namespace engine {

namespace {

// Builds the little-endian value byte by byte, so host byte order and pointer alignment do not
// matter: 0x44 0xAC reads as 0xAC44, 44100.
uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
// Each byte is widened before its shift, since a top byte of 0x80 or more shifted as an int would
// reach the sign bit.
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

AudioClipLoad Fail(const std::string& file, const std::string& reason) {
    return {nullptr, file + ": " + reason};
}

std::string StemOf(const std::string& file) {
    return std::filesystem::path(file).stem().string();
}

struct Format {
    bool Found = false;
    uint16_t Tag = 0, Channels = 0, Bits = 0, BlockAlign = 0;
    uint32_t Rate = 0;
};

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatExtensible = 0xFFFE;

// The reason a fmt chunk cannot be played, or "".
std::string CheckFormat(const Format& f) {
    if (f.Tag != FormatPcm)
        return "unsupported encoding (format tag " + std::to_string(f.Tag) + "); only PCM is read";
    if (f.Bits != 16)
        return "unsupported sample size " + std::to_string(f.Bits) + " bits; only 16-bit PCM is read";
    if (f.Channels != 1 && f.Channels != 2)
        return std::to_string(f.Channels) + " channels; only mono and stereo are read";
    if (f.Rate < 1000 || f.Rate > 384000) return "implausible sample rate " + std::to_string(f.Rate);
    // Frames must be packed, 2 bytes for mono and 4 for stereo, because ParseWav steps through the
    // samples 2 bytes at a time.
    if (f.BlockAlign != f.Channels * 2)
        return "block alignment " + std::to_string(f.BlockAlign) + " does not fit the format";
    return {};
}

} // namespace

AudioClip::AudioClip(std::string name, std::shared_ptr<const ClipData> data)
    : _name(std::move(name)), _data(std::move(data)) {
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<float> samples) {
    if (channels != 1 && channels != 2)
        throw ArgumentError("AudioClip '" + name + "': channels must be 1 or 2");
    if (sampleRate <= 0) throw ArgumentError("AudioClip '" + name + "': sample rate must be positive");
    auto data = std::make_shared<ClipData>();
    data->SampleRate = sampleRate;
    data->Channels = channels;
    data->Samples = std::move(samples);
    // Drops a trailing partial frame: 5 stereo samples make 2 frames, so 4 are kept.
    data->Samples.resize(data->Frames() * size_t(channels));
    return std::make_unique<AudioClip>(std::move(name), std::move(data));
}

AudioClipLoad AudioClip::LoadWav(const std::string& path) {
    // Far above any clip the game plays (under 10 MB).
    std::string bytes;
    if (std::string why = ReadFileText(path, 256u << 20, bytes); !why.empty()) return Fail(path, why);
    return ParseWav(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), path);
}

AudioClipLoad AudioClip::ParseWav(std::span<const uint8_t> b, const std::string& file) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return Fail(file, "not a RIFF/WAVE file");
    Format fmt;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + at;
        const uint32_t size = U32(chunk + 4);
        const size_t body = at + 8;
        // Compares with the bytes left instead of adding size to body, so a huge size cannot
        // overflow. The loop condition keeps body within the buffer, so the subtraction cannot
        // wrap.
        if (size > b.size() - body)
            return Fail(file, "chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                                  "' runs past the end of the file (truncated?)");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return Fail(file, "fmt chunk too short");
            const uint8_t* f = b.data() + body;
            // The values follow the member order of Format, which is why Bits at offset 14 comes
            // before BlockAlign at 12.
            fmt = {true, U16(f), U16(f + 2), U16(f + 14), U16(f + 12), U32(f + 4)};
            // WAVE_FORMAT_EXTENSIBLE carries the real tag in the first two bytes of its sub-format.
            if (fmt.Tag == FormatExtensible && size >= 26) fmt.Tag = U16(f + 24);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!fmt.Found) return Fail(file, "data chunk before any fmt chunk");
            // The format is judged only once there is data to decode, so a later fmt chunk can
            // still replace an earlier one.
            if (std::string why = CheckFormat(fmt); !why.empty()) return Fail(file, why);
            auto data = std::make_shared<ClipData>();
            data->SampleRate = int(fmt.Rate);
            data->Channels = fmt.Channels;
            const size_t samples = size / 2;
            // Keeps whole frames only: 11 bytes of stereo give 5 samples, of which 4 stay.
            data->Samples.resize(samples - samples % fmt.Channels);
            const uint8_t* s = b.data() + body;
            // The int16_t cast restores the sign: 0x8000 becomes -32768 and so -1.0, while 32767
            // stays just below 1.
            for (size_t i = 0; i < data->Samples.size(); ++i)
                data->Samples[i] = float(int16_t(U16(s + 2 * i))) / 32768.0f;
            return {std::make_unique<AudioClip>(StemOf(file), std::move(data)), {}};
        }
        // A 5-byte chunk advances by 6. If the pad byte is absent at the end of the file, the loop
        // simply stops.
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    return Fail(file, fmt.Found ? "no data chunk" : "no fmt chunk");
}

} // namespace engine
