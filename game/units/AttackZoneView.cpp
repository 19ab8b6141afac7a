/*
 * Draws a zone's range as a ring of points and animates its radius. Every radius goes through
 * Draw: RangeChanged passes the full range, while Growing and Shrinking pass one that changes each
 * frame. _hidingLine holds whichever of the two animations was started last, growing as well as
 * shrinking. Movement is separate: Tick shifts the whole object, so the points are not rewritten
 * when the unit moves.
 */
#include "game/units/AttackZoneView.h"

#include <cmath>

#include "game/units/AttackZone.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void AttackZoneView::Reflect(engine::TypeBuilder<AttackZoneView>& t) {
    t.Field("_vertices", &AttackZoneView::_vertices, engine::Between(1, 1000))
        .Field("_width", &AttackZoneView::_width, engine::AtLeast(0))
        .Field("_yPosition", &AttackZoneView::_yPosition)
        .Field("_lineRenderer", &AttackZoneView::_lineRenderer)
        .Field("_attackZone", &AttackZoneView::_attackZone)
        .Field("_owner", &AttackZoneView::_owner)
        .Field("_defaultColor", &AttackZoneView::_defaultColor)
        .Field("_rangeDivider", &AttackZoneView::_rangeDivider, engine::Above(0))
        .OnLoaded(&AttackZoneView::CheckLoaded);
}

void AttackZoneView::CheckLoaded() {
    RequireSet(*this, bool(_lineRenderer), "_lineRenderer");
    RequireSet(*this, bool(_attackZone), "_attackZone");
    RequireSet(*this, bool(_owner), "_owner");
    // Detached at wake, the view would take its unit's own object along and leave the unit.
    if (_owner.Get() == &GetSceneObject())
        FailLoadCheck(*this, "_owner",
                      "the view detaches itself when it wakes, so it must sit on a child of its unit");
}

engine::LineRenderer& AttackZoneView::Line() const {
    return RequiredPart(_lineRenderer, *this, "AttackZoneView", "_lineRenderer");
}
game::AttackZone& AttackZoneView::Zone() const {
    return RequiredPart(_attackZone, *this, "AttackZoneView", "_attackZone");
}
engine::Transform& AttackZoneView::Owner() const {
    return RequiredPart(_owner, *this, "AttackZoneView", "_owner").GetTransform();
}

void AttackZoneView::OnWake() {
    engine::LineRenderer& line = Line();
    line.SetUseWorldSpace(false);
    line.SetStartWidth(_width);
    line.SetEndWidth(_width);
    // Draw writes the indices 0 to _vertices - 1, so the count has to be set before the first
    // drawing.
    line.SetPositionCount(_vertices);
    GetTransform().SetParent(nullptr, true);
    ChangeColorLine(_defaultColor);
}

void AttackZoneView::OnEnable() {
    Zone().RangeChanged.Add(this, &AttackZoneView::OnRangeChanged);
}

void AttackZoneView::OnDisable() {
    // The zone belongs to the unit, from which this view is detached, so it may be gone first;
    // there is then nothing to unsubscribe from.
    if (game::AttackZone* zone = _attackZone.Get())
        zone->RangeChanged.Remove(this, &AttackZoneView::OnRangeChanged);
}

void AttackZoneView::Tick(float) {
    GetTransform().SetPosition(Owner().Position());
}

void AttackZoneView::OnRangeChanged() {
    Draw(Zone().Range());
}

void AttackZoneView::Draw(float radius) {
    // The zone's place on its unit, in world axes: the circle turns with neither.
    const engine::Vector3 zone = Zone().GetTransform().Position() - Owner().Position();
    // The object's scale multiplies the radius back: a range of 18 with a divider of 4.5 gives 4
    // here, and 4 times 4.5 is 18 on the ground. Reflect demands a divider above 0, which keeps
    // this division defined.
    const float r = radius / _rangeDivider;
    engine::LineRenderer& line = Line();
    for (int i = 0; i < _vertices; ++i) {
        // Spreads the points over one full turn, starting on the +z side. With 40 vertices, point
        // 10 gets a quarter turn and lies on the +x side; point 39 stops one step short of point
        // 0, so no point is doubled.
        const float a = float(i) / float(_vertices) * 2.0f * float(M_PI);
        line.SetPosition(i, {std::sin(a) * r + zone.x, zone.y + _yPosition, std::cos(a) * r + zone.z});
    }
}

void AttackZoneView::StopLineAnimation() {
    if (_hidingLine) StopRoutine(_hidingLine);
    _hidingLine = {};
}

void AttackZoneView::ShowLine() {
    StopLineAnimation();
    _hidingLine = StartRoutine(Growing());
}

void AttackZoneView::HideLine() {
    StopLineAnimation();
    _hidingLine = StartRoutine(Shrinking());
}

engine::Routine AttackZoneView::Growing() {
    Line().SetEnabled(true);
    // The range is read again on each pass, so a change during the growth moves the end. With a
    // range of 10.5 the radii run 0, 1, 2 up to 10, and 11 ends the loop.
    for (float r = 0; r <= Zone().Range(); r += 1) {
        Draw(r);
        co_await engine::NextFrame();
    }
}

engine::Routine AttackZoneView::Shrinking() {
    // Here the range is read once, at the start. From 6 the radii are 6, 4, 2, 0; from 5 they are
    // 5, 3, 1, and the next value, -1, ends the loop undrawn.
    for (float r = Zone().Range(); r >= 0; r -= 2) {
        Draw(r);
        co_await engine::NextFrame();
    }
    Line().SetEnabled(false);
}

void AttackZoneView::Disable() {
    // Switches the renderer only; an animation under way is not stopped and goes on setting
    // points.
    Line().SetEnabled(false);
}

void AttackZoneView::Enable() {
    Line().SetEnabled(true);
}

void AttackZoneView::ChangeColorLine(engine::Color color) {
    engine::LineRenderer& line = Line();
    line.SetStartColor(color);
    line.SetEndColor(color);
}

} // namespace game
