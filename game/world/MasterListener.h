#pragma once
// MasterListener: switches the scene's audio listener with the audio setting, so that with audio
// off nothing at all is heard, whatever the sources do. It takes the listener on its own object
// when none is set; with neither it warns once, naming its object, and does nothing.
#include "engine/audio/AudioListener.h"
#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace game {

class MasterListener : public engine::Component {
public:
    // Content field: "_listener" (optional: the listener on the same object).
    static void Reflect(engine::TypeBuilder<MasterListener>& t);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::AudioListener> _listener;
};

} // namespace game
