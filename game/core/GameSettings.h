#pragma once
// GameSettings: the sound and vibration switches, kept in the settings record and applied to
// the two models. Components the container does not inject read the static Instance (the most
// recently constructed one); OnSettingsChanged tells looped sound players to start or stop.
//
// Both switches read off until Load(): the record is loaded later by the loading queue.
#include "engine/core/Event.h"
#include "engine/di/Contracts.h"
#include "game/core/IGameSettings.h"
#include "game/core/SaveLoadService.h"

namespace game {

class AudioModel : public IAudioModel {
public:
    using Contracts = engine::di::Contracts<IAudioModel>;
    bool IsEnable() const override { return _isEnable; }
    void Enable() override { _isEnable = true; }
    void Disable() override { _isEnable = false; }

private:
    bool _isEnable = false;
};

// Vibration acts through the haptics plugin's global switch, which every tap passes through.
class VibrationModel : public IVibrationModel {
public:
    using Contracts = engine::di::Contracts<IVibrationModel>;
    bool IsEnable() const override { return _isEnable; }
    void Enable() override { SetActivity(true); }
    void Disable() override { SetActivity(false); }

private:
    void SetActivity(bool value);
    bool _isEnable = false;
};

class GameSettings : public IGameSettings {
public:
    using Contracts = engine::di::Contracts<IGameSettings>;
    using Inject = engine::di::Inject<ZorvikGames::Save::ISaveLoadService*, IVibrationModel*, IAudioModel*>;
    GameSettings(ZorvikGames::Save::ISaveLoadService* saveLoadService, IVibrationModel* vibration, IAudioModel* audio);

    static GameSettings* Instance();
    // Whether sound may be heard: a settings service exists and its audio switch is on. The
    // components the container does not make (players, one-shots, the listener) ask this.
    static bool IsAudioOn();
    static engine::Event<> OnSettingsChanged;

    bool IsUseVibration() const override { return _vibration->IsEnable(); }
    bool IsUseAudio() const override { return _audio->IsEnable(); }
    // Applies the stored values through the same switches the settings screen uses; any stored
    // value but exactly 1 counts as off (and is written back as 0).
    void Load() override;
    void ChangeTargetFrameRate(int targetFrameRate) override;
    void ChangeTimeScale(float timeScale) override;
    void EnableAudio() override;
    void DisableAudio() override;
    void EnableVibration() override;
    void DisableVibration() override;

    ~GameSettings() override;

private:
    ZorvikGames::Save::SettingsStorage* _settingsStorage;
    IVibrationModel* _vibration;
    IAudioModel* _audio;
};

} // namespace game
