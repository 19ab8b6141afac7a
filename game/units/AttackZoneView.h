#pragma once
// AttackZoneView: the ground circle that shows the attack range of the player's tank and of the
// commander. It lives on a child of its unit and detaches itself when it wakes, so it follows the
// owner's position (through Tick, called by the owner each frame) but never its rotation. The
// circle is drawn by a line renderer in the view's own space with radius range / _rangeDivider:
// the view's object is scaled by the divider, so the drawn circle matches the range. The zone's
// offset from its owner (zero for a zone at the unit's centre) and _yPosition place it.
//
// While enabled it redraws the full range at every RangeChanged of the zone. ShowLine switches
// the line on and grows it from radius 0, one whole unit per frame (the first step at once), up
// to the largest whole number not above the range; HideLine shrinks it from the range two units
// per frame down to 0 and switches the line off on the frame after. One of the two runs at a
// time: each stops the other first. They are routines, which resume after the physics steps, so
// a frame of a grow or shrink ends with the animation's radius, not the full one.
//
// Line renderer, zone and owner are scene components of the unit's tree, all required.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/fx/LineRenderer.h"
#include "engine/loop/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/core/IUpdateLoop.h"

namespace game {

class AttackZone;

class AttackZoneView : public engine::Behaviour, public IUpdateLoop {
public:
    // Content fields: "_vertices", "_width", "_yPosition", "_lineRenderer", "_attackZone",
    // "_owner", "_defaultColor", "_rangeDivider".
    static void Reflect(engine::TypeBuilder<AttackZoneView>& t);

    // Puts the view at its owner's position.
    void Tick(float) override;
    void ShowLine();
    void HideLine();
    // Switch the line renderer off / on; the next ShowLine switches it on again.
    void Disable();
    void Enable();
    void ChangeColorLine(engine::Color color);

    engine::LineRenderer& Line() const;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    void OnRangeChanged();
    void Draw(float radius);
    void StopLineAnimation();
    engine::Routine Growing();
    engine::Routine Shrinking();
    game::AttackZone& Zone() const;
    engine::Transform& Owner() const;

    int _vertices = 40;
    float _width = 0.05f;
    float _yPosition = 0.1f;
    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Ref<game::AttackZone> _attackZone;
    engine::Ref<engine::SceneObject> _owner;
    engine::Color _defaultColor{1, 1, 1, 1};
    float _rangeDivider = 4.5f;
    engine::RoutineHandle _hidingLine;
};

} // namespace game
