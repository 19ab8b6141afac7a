#pragma once
// OffScreenIndicator: places the edge arrows of the enabled markers (TargetPointer) after every
// frame's routines, in the late step, once the camera has moved. For each marker, in the order they
// were enabled: its object projected through the main camera; on screen, its arrow is switched
// off (it keeps it); off screen, its arrow is switched on (the first time taken from the arrow
// pool), put on the border of the rectangle of `screenBoundOffset` of the screen around its
// centre, turned toward the object, tinted with the marker's colour and labelled with the
// distance from the commander. A marker disabled gives its arrow back, switched off. One arrow per
// marker: the pool hands out only arrows no marker holds.
//
// The screen geometry follows the screen's size, read every frame (a desktop window can be
// resized); positions go to the arrows in their canvas's units. It listens to TargetStateChanged
// from its wake to its destruction, so it wakes before any marker is enabled (it sits early in its
// scene). The commander is the scene's first Commander unless the content names the object to
// measure from ("commander"); the camera is the main camera.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/loop/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/IndicatorType.h"

namespace engine {
class Camera;
class Canvas;
} // namespace engine

namespace game {

class Indicator;
class TargetPointer;

class OffScreenIndicator : public engine::Behaviour {
public:
    // Raised by a marker when it is enabled (true) or disabled (false).
    static inline engine::Event<TargetPointer*, bool> TargetStateChanged;

    // Content fields: "screenBoundOffset", "commander" (optional).
    static void Reflect(engine::TypeBuilder<OffScreenIndicator>& t);

    void HandleTargetStateChanged(TargetPointer* target, bool active);
    const std::vector<engine::Ref<TargetPointer>>& Targets() const { return targets; }

protected:
    void OnWake() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

private:
    void FollowScreenSize();
    Indicator* GetIndicator(TargetPointer& target, IndicatorType type);
    void Draw(TargetPointer& target, const engine::Vector3& from);

    float screenBoundOffset = 0.9f;
    engine::Ref<engine::SceneObject> commander;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Canvas> _canvas;
    engine::Vector3 screenCentre{};
    engine::Vector3 screenBounds{};
    int _screenWidth = 0, _screenHeight = 0;
    std::vector<engine::Ref<TargetPointer>> targets;
};

} // namespace game
