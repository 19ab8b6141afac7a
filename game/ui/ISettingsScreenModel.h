#pragma once

namespace game {

// What the settings screen does to the game: the two switches, the privacy policy, the restart.
class ISettingsScreenModel {
public:
    virtual ~ISettingsScreenModel() = default;
    virtual bool IsUseVibration() const = 0;
    virtual bool IsUseAudio() const = 0;
    virtual void DisableAudio() = 0;
    virtual void DisableVibration() = 0;
    virtual void EnableAudio() = 0;
    virtual void EnableVibration() = 0;
    virtual void OpenPolicyWebPage() = 0;
    virtual void RestartGame() = 0;
};

} // namespace game
