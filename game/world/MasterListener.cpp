/*
 * Keeps the audio listener's enabled state equal to the audio setting. OnStart settles which
 * listener is used, and each update compares the two, so a setting changed during play takes
 * effect at the next update.
 */
#include "game/world/MasterListener.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameSettings.h"

namespace game {

void MasterListener::Reflect(engine::TypeBuilder<MasterListener>& t) {
    t.Field("_listener", &MasterListener::_listener);
}

void MasterListener::OnStart() {
    if (!_listener) _listener = GetComponent<engine::AudioListener>();
    if (!_listener)
        engine::Log::Warning(
            "MasterListener on '{0}': no audio listener is set or on the object; the audio switch "
            "cannot silence the scene",
            GetSceneObject().Path());
}

void MasterListener::OnUpdate() {
    engine::AudioListener* listener = _listener.Get();
    if (!listener) return;
    const bool on = GameSettings::IsAudioOn();
    // Written only on a difference, so SetEnabled is not called every frame.
    if (listener->IsEnabled() != on) listener->SetEnabled(on);
}

} // namespace game
