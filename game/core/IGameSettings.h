#pragma once
#include "engine/core/Event.h"

namespace ZorvikGames::Settings {

// A switch the player can turn on and off.
class ISetting {
public:
    virtual ~ISetting() = default;
    virtual bool IsEnable() const = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

} // namespace ZorvikGames::Settings

namespace game {

class IAudioModel : public virtual ZorvikGames::Settings::ISetting {};
class IVibrationModel : public virtual ZorvikGames::Settings::ISetting {};

// The player's sound and vibration switches, as the settings screen and the initialise state use them.
class IGameSettings {
public:
    virtual ~IGameSettings() = default;
    virtual bool IsUseVibration() const = 0;
    virtual bool IsUseAudio() const = 0;
    virtual void Load() = 0;
    virtual void ChangeTargetFrameRate(int targetFrameRate) = 0;
    virtual void ChangeTimeScale(float timeScale) = 0;
    virtual void EnableAudio() = 0;
    virtual void DisableAudio() = 0;
    virtual void EnableVibration() = 0;
    virtual void DisableVibration() = 0;
};

} // namespace game
