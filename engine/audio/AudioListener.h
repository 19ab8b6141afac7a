#pragma once
// AudioListener: the ears of the scene. Sound is heard only while at least one listener is
// enabled on an active object; with none, every source goes on playing in silence. This is
// the global switch the game's audio setting drives (it enables and disables the listener).
// The static SetPause stops every voice where it is (nothing advances, nothing is heard) until
// unpaused; SetVolume scales the whole output (default 1).
#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static void SetPause(bool paused);
    static bool IsPaused();
    static void SetVolume(float volume);
    static float Volume();
    // Listeners enabled on active objects, in every scene.
    static int EnabledCount();
    // Pushes the switch to the audio engine (called on every change and each frame).
    static void Apply();

    // No content fields.
    static void Reflect(TypeBuilder<AudioListener>&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
