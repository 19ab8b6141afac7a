#pragma once
// AudioPlayer: plays one audio source for its owner (the background music, the helicopter, the
// air-strike rocket and blast) under the audio switch.
//
// Rules:
// - Play starts the source from the beginning when audio is on; asked while audio is off it only
//   remembers that the owner wants it to play. Pause stops the source (the next Play starts over).
// - A looped player follows the switch: switched off, it stops; switched on while its owner wants
//   it, it starts from the beginning; a change that leaves audio on (the vibration switch, the
//   second of the two changes loading the settings raises) leaves a playing source alone. A player
//   that is not looped ignores later switching.
// - Without a source the player does nothing. Disabling it does not stop the source.
#include "engine/audio/SoundSource.h"
#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace game {

class AudioPlayer : public engine::Component {
public:
    // Content fields: "_audio", "_playOnEnable", "_isLooped".
    static void Reflect(engine::TypeBuilder<AudioPlayer>& t);
    void Play();
    void Pause();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSettingsChanged();
    bool IsSourcePlaying() const;

    engine::Ref<engine::SoundSource> _audio;
    bool _playOnEnable = false;
    bool _isLooped = false;
    bool _shouldPlaying = false;
};

} // namespace game
