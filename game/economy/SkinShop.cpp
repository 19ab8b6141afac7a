/*
 * Links the commander's entry into the shop's zone to the scene's single window. OnStart looks the
 * SkinManager up once and keeps a reference, which OnCommanderEntered uses through Manager to open
 * the window and move the camera.
 */
#include "game/economy/SkinShop.h"

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "game/economy/SkinManager.h"
#include "game/world/LoadChecks.h"

namespace game {

namespace {

// Whether `world` lies within the zone's shape seen from above (the commander stands on the
// ground, the zone rises over it).
bool OverZone(const engine::Collider& zone, const engine::Vector3& world) {
    const engine::ShapeDesc shape = zone.Describe();
    // In the zone's own space its rotation and scale are already accounted for, so the shape's
    // sizes compare directly. Height is ignored below.
    const engine::Vector3 local = zone.GetTransform().InverseTransformPoint(world) - shape.Center;
    switch (shape.ShapeKind) {
    case engine::ShapeDesc::Kind::Box:
        // Size is the full width, hence the halves: with Size.x at 4, a local x of 1.9 is inside
        // and 2 is outside.
        return std::abs(local.x) < shape.Size.x / 2 && std::abs(local.z) < shape.Size.z / 2;
    case engine::ShapeDesc::Kind::Mesh: return true; // no outline to measure against
    // Measured as a circle: with a radius of 5, the point x 3, z 4 lies exactly on the edge and
    // counts as outside.
    default: return std::hypot(local.x, local.z) < shape.Radius;
    }
}

} // namespace

void SkinShop::Reflect(engine::TypeBuilder<SkinShop>& t) {
    t.Base<MilitaryBaseZone>()
        .Field("_cameraMovePoint", &SkinShop::_cameraMovePoint)
        .Field("_commanderStandPoint", &SkinShop::_commanderStandPoint)
        .OnLoaded(&SkinShop::CheckLoaded);
}

void SkinShop::CheckLoaded() {
    RequireSet(*this, bool(_cameraMovePoint), "_cameraMovePoint");
    RequireSet(*this, bool(_commanderStandPoint), "_commanderStandPoint");
    if (!OverZone(Collider(), _commanderStandPoint->GetTransform().Position()))
        FailLoadCheck(*this, "_commanderStandPoint",
                      "the stand point lies outside the shop's zone: the commander put there would leave it at once");
}

void SkinShop::OnStart() {
    // Tagged objects without a SkinManager are passed over and the first one with it is kept. If
    // there is none, _skinManager stays empty until Manager reports it.
    for (engine::SceneObject* object : GetSceneObject().GetScene().FindWithTag(SkinManager::Tag))
        if (auto* manager = object->GetComponent<SkinManager>()) {
            _skinManager = manager;
            return;
        }
}

SkinManager& SkinShop::Manager() const {
    // A scene without the window (a segment built on its own) fails at the first entry, not before.
    if (SkinManager* manager = _skinManager.Get()) return *manager;
    throw engine::InvalidOperationError("SkinShop on '" + GetSceneObject().Path() +
                                        "': _skinManager: no object tagged \"" + SkinManager::Tag +
                                        "\" carries a SkinManager");
}

void SkinShop::OnCommanderEntered(ICommander* commander) {
    SkinManager& manager = Manager();
    if (manager.IsOpen()) return;
    // Input goes off here, before the commander is turned and moved, so the player cannot steer
    // him meanwhile.
    manager.Open();
    engine::Transform& body = commander->GetTransform();
    body.SetLocalRotation(engine::math::Euler(0, CommanderYaw, 0));
    body.SetPosition(_commanderStandPoint->GetTransform().Position());
    manager.TransformCameraViewPoint(_cameraMovePoint->GetTransform());
    // Called last, so whoever hears Entered finds the window open and the commander in place.
    MilitaryBaseZone::OnCommanderEntered(commander);
}

} // namespace game
