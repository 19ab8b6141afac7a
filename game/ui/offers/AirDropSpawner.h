#pragma once
// AirDropSpawner: a supply-drop zone of a level segment. The first commander to walk into its
// trigger makes it drop its one crate (AirDrop): a copy of the crate template at the spawn point,
// holding the zone's count of tokens, comes down to the landing point. From the landing the
// crate has its life time (20 s by default), counted on game time; at its end, or as soon as the
// crate's column has been handed out, the crate goes. Later entries drop nothing, for the rest of
// the segment's life.
//
// The life time stands still while the crate's own offer waits for its answer, so the crate is
// still there when the answer comes. The crate is made under the zone's object and goes with the
// segment.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/TimedComponent.h"
#include "game/ui/offers/AirDrop.h"

namespace game {

class AirDropSpawner : public TimedComponent {
public:
    // Content fields: "_template", "_amount", "_targetPoint", "_spawnPoint", "_airDropLifeTime".
    static void Reflect(engine::TypeBuilder<AirDropSpawner>& t);

    // The dropped crate while it lives, else null.
    AirDrop* SpawnedAirDrop() const { return _spawnedAirDrop.Get(); }
    bool IsSpawned() const { return _isSpawned; }

protected:
    void OnDisable() override;
    void OnUpdate() override;
    void OnTriggerBegin(engine::Collider& other) override;
    void OnTimerEnded() override;

private:
    void CheckLoaded();
    void Spawn();
    void OnLanded();
    void OnAirDropEmptied();

    engine::Ref<AirDrop> _template;
    int _amount = 8;
    engine::Ref<engine::SceneObject> _targetPoint;
    engine::Ref<engine::SceneObject> _spawnPoint;
    float _airDropLifeTime = 20.0f;
    engine::Ref<AirDrop> _spawnedAirDrop;
    bool _isSpawned = false;
};

} // namespace game
