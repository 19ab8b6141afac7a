#pragma once
// BackGroundMusic: a marker on the background music's object; no behaviour (the music itself is
// the AudioPlayer beside it).
#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace game {

class BackGroundMusic : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<BackGroundMusic>&) {}
};

} // namespace game
