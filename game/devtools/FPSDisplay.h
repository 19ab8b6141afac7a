#pragma once
// FPSDisplay: a label with the frame rate in game time: each frame the frame's game-time delta
// joins the last `_aprLength` deltas, and the label shows the integer part of 1 / their average.
// At time scale 2 it shows half the real rate, and "0" while the average is 0 (time scale 0, an
// advertisement holding the clock). The engine's F3 overlay shows the real-time rate.
#include <deque>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace game {

class FPSDisplay : public engine::Component {
public:
    // Content fields: "_fpsText" (required), "_aprLength" (1; below 1 is refused when content
    // loads).
    static void Reflect(engine::TypeBuilder<FPSDisplay>& t);

protected:
    void OnUpdate() override;

private:
    void CheckLoaded();

    engine::Ref<engine::Text> _fpsText;
    int _aprLength = 1;
    std::deque<float> _frames;
};

} // namespace game
