/*
 * Checks that audio described in a content folder turns into working mixers, sources and clips,
 * and that broken audio content is reported. The fixture builds a temporary folder with two clip
 * files and points the process-wide clip library at it. The content tests then write JSON there
 * and load it through a ContentStore whose registry knows the audio types. The last test leaves
 * content aside and plays a clip through an opened SDL device.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;

namespace {
class AudioContent : public test::AudioFixture {
protected:
    // The folders come first because an ofstream does not create missing directories; without them
    // the clip and JSON writes would fail silently.
    AudioContent() {
        std::filesystem::create_directories(dir / "assets" / "audio");
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "audio");
        RegisterAudioTypes(registry);
        // The library root is static and outlives this fixture, so the old value is kept for the
        // destructor to put back for later tests.
        previousRoot = AudioClipLibrary::Root();
        AudioClipLibrary::SetRoot((dir / "audio").string());
        // A 0.1 s mono click at 22050 Hz, written as the synthesis script writes its clips.
        std::vector<float> s(2205, 0.5f);
        WriteWav(dir / "audio" / "Click.wav", s);
        std::ofstream(dir / "audio" / "Broken.wav") << "not a wave";
    }
    ~AudioContent() override {
        AudioClipLibrary::SetRoot(previousRoot);
        std::filesystem::remove_all(dir);
    }
    // Writes a 44-byte header and then 16-bit samples. The 2205 samples of Click make 4410 data
    // bytes and a RIFF size of 36 + 4410 = 4446. Integers go out in the host's byte order, which
    // has to be little-endian to match the format.
    static void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples) {
        std::ofstream f(path, std::ios::binary);
        auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f << "RIFF";
        u32(uint32_t(36 + samples.size() * 2));
        f << "WAVEfmt ";
        u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
        f << "data";
        u32(uint32_t(samples.size() * 2));
        for (float x : samples)
            u16(uint16_t(int16_t(x * 32767)));
    }
    // The process id keeps test processes that run at the same time out of each other's folder,
    // which the destructor deletes.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ironescort-audio-content-" + std::to_string(getpid()));
    TypeRegistry registry;
    std::string previousRoot;
};
} // namespace

TEST_F(AudioContent, MixerAndSourcesLoadFromContent) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the store reads it.
    std::ofstream(dir / "assets" / "audio" / "Mixer.json") << R"({"type": "AudioMixer",
      "Groups": [{"Name": "Master", "VolumeDb": -6.0206}, {"Name": "Sfx"}, {"Name": "Stack", "Parent": "Sfx"}],
      "Exposed": [{"Name": "AddToStackPitch", "Group": "Stack", "Target": "Pitch"},
                  {"Name": "SfxVolume", "Group": "Sfx"}]})";
    std::ofstream(dir / "scenes" / "Sound.json") << R"({"objects": [
      {"name": "Stack", "components": [{"type": "SoundSource", "Clip": "Click", "PlayOnAwake": false,
        "Mixer": {"asset": "audio/Mixer"}, "OutputGroup": "Stack", "Volume": 3}]}]})";
    ContentStore store(registry, dir.string());
    auto& mixer = store.LoadAsset<AudioMixer>("audio/Mixer");
    EXPECT_TRUE(mixer.SetFloat("AddToStackPitch", 1.05f));
    // Master at -6.0206 dB gives 0.5. Sfx and Stack set no volume and are expected to count as 1,
    // so the product stays 0.5.
    EXPECT_NEAR(mixer.FindGroup("Stack")->EffectiveGain(), 0.5f, 1e-4f);
    store.LoadScene(scene, "Sound");
    auto* source = scene.Find("Stack")->GetComponent<SoundSource>();
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip()->SampleRate(), 22050);
    // Comparing pointers proves that the source got the very mixer loaded above and not a second
    // copy of the asset.
    EXPECT_EQ(source->OutputGroup(), mixer.FindGroup("Stack"));
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f); // clamped on load
}

TEST_F(AudioContent, BrokenMixerAndMissingClipsAreNamed) {
    std::ofstream(dir / "assets" / "audio" / "Mixer.json") << R"({"type": "AudioMixer",
      "Groups": [{"Name": "Sfx", "Parent": "Music"}]})";
    ContentStore store(registry, dir.string());
    try {
        store.LoadAsset("audio/Mixer");
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.JsonPath(), "Groups[0]");
        EXPECT_NE(e.Reason().find("parent group 'Music'"), std::string::npos) << e.what();
    }
    const int errors = Log::ErrorCount();
    EXPECT_EQ(AudioClipLibrary::Get("Broken"), nullptr);
    EXPECT_EQ(AudioClipLibrary::Get("Broken"), nullptr); // reported once
    EXPECT_EQ(AudioClipLibrary::Get("Nope"), nullptr);
    // The log counter runs on across tests, hence the difference. Three lookups give two errors:
    // one for Broken, whose second lookup stays quiet, and one for Nope.
    EXPECT_EQ(Log::ErrorCount() - errors, 2);
}

// The SDL backend with SDL's dummy driver: opens with no sound card, pulls blocks on its own
// thread, and lets a short clip play to its end in real time.
TEST_F(AudioContent, SdlDummyDeviceMixesOnItsThread) {
    // The last argument 0 keeps a driver that the environment has already chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioEngine& engine = AudioEngine::Instance();
    const std::string error = engine.OpenDevice();
    if (!error.empty()) GTEST_SKIP() << error;
    EXPECT_TRUE(engine.IsDeviceOpen());
    EXPECT_GT(engine.SampleRate(), 0);
    // With the device open its own thread pulls the blocks, so rendering by hand must be refused.
    EXPECT_THROW(engine.Render(16), InvalidOperationError);
    SoundSource& s = Source(&Constant(0.5f, 2400)); // 0.05 s at 48 kHz
    s.Play();
    // The clip needs only 0.05 s; the limit turns a stalled device into a failed check instead of
    // an endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (s.IsPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(s.IsPlaying());
    engine.CloseDevice();
    EXPECT_FALSE(engine.IsDeviceOpen());
}
