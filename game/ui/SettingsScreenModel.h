#pragma once
// SettingsScreenModel: the settings screen's side of the game. The switches go to the game
// settings service, which saves the settings record at each one. The privacy policy opens only
// through the device's link opener (https links, no shell; headless runs record the link); a
// refused link is logged there and nothing else happens. The restart loads the scene "Main"
// anew at the end of the frame: the old scene's teardown saves every record as it stands.
#include "engine/di/Contracts.h"
#include "game/core/IGameSettings.h"
#include "game/ui/ISettingsScreenModel.h"

namespace game {

class SettingsScreenModel : public ISettingsScreenModel {
public:
    using Contracts = engine::di::Contracts<ISettingsScreenModel>;
    using Inject = engine::di::Inject<IGameSettings*>;
    explicit SettingsScreenModel(IGameSettings* gameSettings) : _gameSettings(gameSettings) {}

    bool IsUseVibration() const override { return _gameSettings->IsUseVibration(); }
    bool IsUseAudio() const override { return _gameSettings->IsUseAudio(); }
    void DisableAudio() override { _gameSettings->DisableAudio(); }
    void DisableVibration() override { _gameSettings->DisableVibration(); }
    void EnableAudio() override { _gameSettings->EnableAudio(); }
    void EnableVibration() override { _gameSettings->EnableVibration(); }
    void OpenPolicyWebPage() override;
    void RestartGame() override;

private:
    IGameSettings* _gameSettings;
};

} // namespace game
