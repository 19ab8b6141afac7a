/*
 * Keeps each switch in step across the stored record, the model that answers whether it is on, and
 * the listeners of OnSettingsChanged. The four Enable and Disable methods do that work, and Load
 * goes through them too. A file-level pointer to the newest instance serves the static readers.
 */
#include "game/core/GameSettings.h"

#include "engine/loop/Time.h"
#include "engine/platform/Haptics.h"

namespace game {
namespace {
GameSettings* g_instance = nullptr;
}

engine::Event<> GameSettings::OnSettingsChanged;

void VibrationModel::SetActivity(bool value) {
    engine::platform::Haptics::SetHapticsEnabled(value);
    _isEnable = value;
}

GameSettings::GameSettings(ZorvikGames::Save::ISaveLoadService* saveLoadService, IVibrationModel* vibration,
                           IAudioModel* audio)
    : _settingsStorage(&saveLoadService->GetStorage<ZorvikGames::Save::SettingsStorage>()), _vibration(vibration),
      _audio(audio) {
    g_instance = this;
}

GameSettings::~GameSettings() {
    // A later scene's instance may already have replaced this one.
    if (g_instance == this) g_instance = nullptr;
}

GameSettings* GameSettings::Instance() { return g_instance; }

bool GameSettings::IsAudioOn() { return g_instance && g_instance->IsUseAudio(); }

// Passing through the switch methods means that a load also saves twice and raises
// OnSettingsChanged twice. A stored 2 for audio, for example, goes to DisableAudio, which writes
// 0.
void GameSettings::Load() {
    if (_settingsStorage->SettingsData().IsUseAudio == 1) EnableAudio();
    else DisableAudio();
    if (_settingsStorage->SettingsData().IsUseVibration == 1) EnableVibration();
    else DisableVibration();
}

void GameSettings::ChangeTargetFrameRate(int targetFrameRate) { engine::Time::SetTargetFrameRate(targetFrameRate); }
void GameSettings::ChangeTimeScale(float timeScale) { engine::Time::SetTimeScale(timeScale); }

// The model changes before the event is raised, so a handler that asks IsAudioOn already gets the
// new answer.
void GameSettings::EnableAudio() {
    _settingsStorage->SettingsData().IsUseAudio = 1;
    _audio->Enable();
    _settingsStorage->Save();
    OnSettingsChanged.Raise();
}

void GameSettings::DisableAudio() {
    _settingsStorage->SettingsData().IsUseAudio = 0;
    _audio->Disable();
    _settingsStorage->Save();
    OnSettingsChanged.Raise();
}

void GameSettings::EnableVibration() {
    _settingsStorage->SettingsData().IsUseVibration = 1;
    _vibration->Enable();
    _settingsStorage->Save();
    OnSettingsChanged.Raise();
}

void GameSettings::DisableVibration() {
    _settingsStorage->SettingsData().IsUseVibration = 0;
    _vibration->Disable();
    _settingsStorage->Save();
    OnSettingsChanged.Raise();
}

} // namespace game
