#pragma once
// SoundFixture: the silent audio backend rendered by hand (tests/engine/audio/AudioFixture.h),
// the real settings service over an in-memory preference store, the haptics stand-in reset, and
// the real content folder (clips, the game's mixer) for scenes written by the test.
#include <memory>
#include <string>
#include <vector>

#include "engine/app/ContentScene.h"
#include "engine/content/ContentStore.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "game/GameTypes.h"
#include "game/core/GameSettings.h"
#include "game/core/SaveLoadService.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/game/SceneFiles.h"
#include "tests/support/GameHarness.h"

namespace soundtest {

class SoundFixture : public engine::test::AudioFixture {
protected:
    SoundFixture() {
        engine::Prefs::OpenFile(":memory:");
        engine::platform::Haptics::Reset();
        engine::RegisterEngineTypes(Registry);
        game::RegisterGameTypes(Registry);
        engine::Log::SetSink(&SoundFixture::Sink, this);
    }
    ~SoundFixture() override {
        engine::Log::SetSink(nullptr, nullptr);
        engine::platform::Haptics::Reset();
        engine::Prefs::Close();
    }

    // Builds the scene objects of `json` (a scene file's text) into the test scene.
    void Load(const std::string& json) { _files.Load(Store, scene, json); }
    std::string LoadFailure(const std::string& json) { return _files.LoadFailure(Store, scene, json); }
    engine::AudioMixer& Mixer() { return Store.LoadAsset<engine::AudioMixer>("audio/GameMixer"); }
    engine::AudioMixerGroup& Group(const std::string& name) { return *Mixer().FindGroup(name); }

    engine::TypeRegistry Registry;
    engine::ContentStore Store{Registry, testing_support::SourceContentDir()};
    std::shared_ptr<ZorvikGames::Save::SettingsStorage> SettingsStorage =
        std::make_shared<ZorvikGames::Save::SettingsStorage>();
    ZorvikGames::Save::SaveLoadService Saves{{SettingsStorage}};
    game::AudioModel Audio;
    game::VibrationModel Vibration;
    game::GameSettings Settings{&Saves, &Vibration, &Audio};
    std::vector<std::string> Errors, Warnings;

private:
    static void Sink(engine::LogLevel level, std::string_view text, void* user) {
        auto* self = static_cast<SoundFixture*>(user);
        if (level == engine::LogLevel::Warning) self->Warnings.emplace_back(text);
        if (level >= engine::LogLevel::Error) self->Errors.emplace_back(text);
    }
    testing_support::SceneFiles _files{"sound"};
};

} // namespace soundtest
