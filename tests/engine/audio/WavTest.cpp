/*
 * Checks the WAV reader against files built in memory byte by byte, and then against real files on
 * disk. Make turns a WavLayout into the bytes of a file; its defaults describe a valid one, and a
 * test changes single fields to get a variant or a fault. The parser's results carry either a clip
 * or an error text, and the error cases compare that text in full. The last test runs the reader
 * over the project's own clips when their folder is given.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/audio/AudioClip.h"

using namespace engine;

namespace {

// Shifting puts the low byte first whatever the host's byte order: 0x1234 becomes 0x34, 0x12.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, uint16_t(v));
    Put16(b, uint16_t(v >> 16));
}
// Reads exactly four characters, so a short tag has to be padded, as in "fmt " with its trailing
// space.
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(tag[i]));
}

struct WavLayout {
    uint16_t Tag = 1, Channels = 1, Bits = 16;
    uint32_t Rate = 22050;
    // The values sit at the ends and middle of the range: divided by 32768, 16384 becomes 0.5 and
    // -32768 becomes -1.
    std::vector<int16_t> Samples{0, 16384, -32768, 32767};
    bool WithFmt = true, WithData = true, ExtraChunk = false;
    int32_t DataSizeDelta = 0; // lies about the data size
};

std::vector<uint8_t> Make(const WavLayout& s) {
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    // The RIFF size stays 0 in every file made here, so the successful cases also show that the
    // reader does not depend on it.
    Put32(b, 0);
    PutTag(b, "WAVE");
    if (s.ExtraChunk) {
        PutTag(b, "LIST");
        Put32(b, 3);
        // Chunks start at even offsets. A reader that skipped only the 3 stated bytes would take
        // the padding byte for the start of the next tag.
        b.insert(b.end(), {1, 2, 3, 0}); // odd size, padded
    }
    if (s.WithFmt) {
        PutTag(b, "fmt ");
        Put32(b, 16);
        Put16(b, s.Tag);
        Put16(b, s.Channels);
        Put32(b, s.Rate);
        Put32(b, s.Rate * s.Channels * s.Bits / 8);
        Put16(b, uint16_t(s.Channels * s.Bits / 8));
        Put16(b, s.Bits);
    }
    if (s.WithData) {
        PutTag(b, "data");
        // Added as signed numbers so the delta may go either way. With a delta of 100 the header
        // claims 108 bytes where 8 follow.
        Put32(b, uint32_t(int32_t(s.Samples.size() * 2) + s.DataSizeDelta));
        for (int16_t v : s.Samples)
            Put16(b, uint16_t(v));
    }
    return b;
}

} // namespace

TEST(Wav, DecodesSixteenBitPcm) {
    WavLayout layout;
    layout.ExtraChunk = true;
    AudioClipLoad r = AudioClip::ParseWav(Make(layout), "content/audio/Click.wav");
    ASSERT_TRUE(r) << r.Error;
    EXPECT_EQ(r.Clip->Name(), "Click");
    EXPECT_EQ(r.Clip->SampleRate(), 22050);
    EXPECT_EQ(r.Clip->Frames(), 4u);
    const std::vector<float>& s = r.Clip->Data()->Samples;
    EXPECT_FLOAT_EQ(s[1], 0.5f);
    EXPECT_FLOAT_EQ(s[2], -1.0f);
    // The same four samples now form two frames of two channels.
    layout.Channels = 2;
    r = AudioClip::ParseWav(Make(layout), "Stereo.wav");
    ASSERT_TRUE(r) << r.Error;
    EXPECT_EQ(r.Clip->Frames(), 2u);
}

TEST(Wav, ErrorsNameTheFileAndTheFault) {
    struct Case {
        const char* What;
        WavLayout Layout;
        const char* Expected;
    };
    // Each copy departs from the valid layout in one field, so each error can have only one cause.
    WavLayout eight, float32, surround, noFmt, noData, truncated;
    eight.Bits = 8;
    float32.Tag = 3;
    surround.Channels = 6;
    // With no fmt chunk the data chunk comes first, hence the message about order in the table.
    noFmt.WithFmt = false;
    noData.WithData = false;
    truncated.DataSizeDelta = 100;
    const Case cases[] = {
        {"8-bit", eight, "Shot.wav: unsupported sample size 8 bits; only 16-bit PCM is read"},
        {"float", float32, "Shot.wav: unsupported encoding (format tag 3); only PCM is read"},
        {"6 channels", surround, "Shot.wav: 6 channels; only mono and stereo are read"},
        {"no fmt", noFmt, "Shot.wav: data chunk before any fmt chunk"},
        {"no data", noData, "Shot.wav: no data chunk"},
        {"truncated", truncated, "Shot.wav: chunk 'data' runs past the end of the file (truncated?)"},
    };
    for (const Case& c : cases) {
        AudioClipLoad r = AudioClip::ParseWav(Make(c.Layout), "Shot.wav");
        EXPECT_FALSE(r) << c.What;
        EXPECT_EQ(r.Error, c.Expected) << c.What;
    }
    // Twelve bytes, as long as a full RIFF/WAVE header, so the tags and not the length must be
    // what fails.
    const std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'};
    EXPECT_EQ(AudioClip::ParseWav(text, "Shot.wav").Error, "Shot.wav: not a RIFF/WAVE file");
}

TEST(Wav, LoadsFromDiskOrSaysWhyNot) {
    const std::string missing = "/nonexistent/Boom.wav";
    EXPECT_EQ(AudioClip::LoadWav(missing).Error, missing + ": no such file");
    const auto path =
        std::filesystem::temp_directory_path() / ("ironescort-wav-test-" + std::to_string(getpid()) + ".wav");
    {
        const std::vector<uint8_t> bytes = Make({});
        // The unnamed stream closes when the statement ends, so the bytes are on disk before
        // LoadWav opens the file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    AudioClipLoad r = AudioClip::LoadWav(path.string());
    // Removed before the ASSERT, which would leave the function on failure and the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(r) << r.Error;
    EXPECT_EQ(r.Clip->Name(), path.stem().string());
}

// Every clip the synthesis script committed loads.
TEST(Wav, ContentClipsLoad) {
    const char* dir = std::getenv("IRONESCORT_CONTENT_DIR");
    if (!dir) GTEST_SKIP() << "IRONESCORT_CONTENT_DIR is not set (ctest sets it)";
    const std::filesystem::path audio = std::filesystem::path(dir) / "audio";
    // directory_iterator throws on a missing folder; stopping here gives a readable failure that
    // names it.
    ASSERT_TRUE(std::filesystem::exists(audio)) << audio;
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(audio)) {
        if (e.path().extension() != ".wav") continue;
        AudioClipLoad r = AudioClip::LoadWav(e.path().string());
        EXPECT_TRUE(r) << r.Error;
        // EXPECT_TRUE lets the loop go on after a bad file so that all of them are reported, but a
        // failed load has no clip to ask for its length.
        if (r) {
            EXPECT_GT(r.Clip->Length(), 0.0f) << e.path();
        }
        ++count;
    }
    // Without this an empty folder would pass, as the loop would check nothing.
    EXPECT_GT(count, 0);
}
