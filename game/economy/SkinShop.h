#pragma once
// SkinShop: the skin shop's building in every military base, a zone for the commander. Walking in
// opens the scene's one skin shop window (the SkinManager on the object tagged "skinManager"),
// turns him to face the shop (yaw -135), puts him on the stand point, flies the camera to the
// shop's view and then raises Entered; leaving raises Exit and does not close the window (while
// it is open he has no control). An entry while the window is open does nothing at all.
//
// The stand point must lie inside the zone (checked when the content loads): a commander put
// outside it would leave at once, raising Exit while the shop holds the screen.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/MilitaryBaseZone.h"

namespace game {

class SkinManager;

class SkinShop : public MilitaryBaseZone {
public:
    static constexpr float CommanderYaw = -135.0f;
    // Content fields: the zone's "_collider", "_cameraMovePoint", "_commanderStandPoint" (both
    // required).
    static void Reflect(engine::TypeBuilder<SkinShop>& t);

protected:
    void OnStart() override;
    void OnCommanderEntered(ICommander* commander) override;

private:
    void CheckLoaded();
    SkinManager& Manager() const;

    engine::Ref<engine::SceneObject> _cameraMovePoint;
    engine::Ref<engine::SceneObject> _commanderStandPoint;
    engine::Ref<SkinManager> _skinManager;
};

} // namespace game
