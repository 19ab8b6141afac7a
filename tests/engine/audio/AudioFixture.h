#pragma once
// AudioFixture: a real scene with a listener, the silent backend rendering by hand at 48 kHz,
// and clips made of known samples so mixed output can be checked sample by sample.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSource.h"
#include "tests/support/SceneFixture.h"

namespace engine::test {

class AudioFixture : public SceneFixture {
protected:
    AudioFixture() {
        AudioEngine::Instance().Reset();
        AudioEngine::Instance().SetAutoAdvance(false);
        listenerObject = &scene.CreateObject("Listener");
        listener = &listenerObject->AddComponent<AudioListener>();
    }
    ~AudioFixture() override {
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1);
        AudioEngine::Instance().Reset();
    }

    // A mono clip at the output rate holding `value` for `frames` frames.
    AudioClip& Constant(float value, int frames) {
        clips.push_back(AudioClip::FromSamples("Constant", AudioEngine::DefaultSampleRate, 1,
                                               std::vector<float>(size_t(frames), value)));
        return *clips.back();
    }
    // A mono ramp 0, 1/n, 2/n, ... at the output rate.
    AudioClip& Ramp(int frames) {
        std::vector<float> s(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i)
            s[size_t(i)] = float(i) / float(frames);
        clips.push_back(AudioClip::FromSamples("Ramp", AudioEngine::DefaultSampleRate, 1, std::move(s)));
        return *clips.back();
    }
    SoundSource& Source(AudioClip* clip, AudioMixerGroup* group = nullptr) {
        SoundSource& s = scene.CreateObject("Speaker").AddComponent<SoundSource>();
        s.SetPlayOnAwake(false);
        s.SetClip(clip);
        s.SetOutputGroup(group);
        return s;
    }
    // Left channel of `frames` rendered frames.
    std::vector<float> Left(int frames) {
        std::vector<float> st = AudioEngine::Instance().Render(frames);
        std::vector<float> l(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i)
            l[size_t(i)] = st[size_t(2 * i)];
        return l;
    }

    std::vector<std::unique_ptr<AudioClip>> clips;
    SceneObject* listenerObject;
    AudioListener* listener;
};

} // namespace engine::test
