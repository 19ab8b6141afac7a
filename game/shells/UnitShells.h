#pragma once
// Stand-in for the background music player until audio is built: play and pause only.
#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace game {

class AudioPlayer : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<AudioPlayer>&) {}
    void Play() { IsPlaying = true; }
    void Pause() { IsPlaying = false; }
    bool IsPlaying = false;
};

} // namespace game
