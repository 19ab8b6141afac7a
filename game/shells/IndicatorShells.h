#pragma once
// Stand-in for the range circle of the tank and the commander until the combat indicators are
// built: it only remembers whether the line is shown.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class AttackZoneView : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<AttackZoneView>&) {}
    void Tick(float) {}
    void ShowLine() { LineVisible = true; }
    void HideLine() { LineVisible = false; }
    void Disable() { LineVisible = false; }
    void Enable() {}
    void ChangeColorLine(engine::Color) {}

    bool LineVisible = true;
};

} // namespace game
