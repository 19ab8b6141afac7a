/*
 * Drops the zone's single crate and sees it out. A commander's contact leads to Spawn, which makes
 * the crate, sets its count and sends it down; the landing callback starts the life time, and then
 * either the timer's end or the crate's Emptied event leads to its Destroy. The steps share
 * _spawnedAirDrop, which is tested for null because the crate can be gone before the zone.
 */
#include "game/ui/offers/AirDropSpawner.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "game/units/ICommander.h"
#include "game/world/LoadChecks.h"

namespace game {

void AirDropSpawner::Reflect(engine::TypeBuilder<AirDropSpawner>& t) {
    t.Field("_template", &AirDropSpawner::_template)
        .Field("_amount", &AirDropSpawner::_amount, engine::AtLeast(0))
        .Field("_targetPoint", &AirDropSpawner::_targetPoint)
        .Field("_spawnPoint", &AirDropSpawner::_spawnPoint)
        .Field("_airDropLifeTime", &AirDropSpawner::_airDropLifeTime, engine::AtLeast(0))
        .OnLoaded(&AirDropSpawner::CheckLoaded);
}

void AirDropSpawner::CheckLoaded() {
    RequireSet(*this, bool(_template), "_template");
    RequireSet(*this, bool(_targetPoint), "_targetPoint");
    RequireSet(*this, bool(_spawnPoint), "_spawnPoint");
    const engine::Collider* zone = GetComponent<engine::Collider>();
    if (!zone || !zone->IsTrigger)
        FailLoadCheck(*this, "components", "the zone's first collider must be a trigger");
}

void AirDropSpawner::OnDisable() {
    if (AirDrop* airDrop = _spawnedAirDrop.Get())
        airDrop->Emptied.Remove(this, &AirDropSpawner::OnAirDropEmptied);
    TimedComponent::OnDisable();
}

void AirDropSpawner::OnUpdate() {
    // The life time waits while the crate's offer waits for its answer.
    if (AirDrop* airDrop = _spawnedAirDrop.Get(); airDrop && airDrop->IsOffered()) return;
    TimedComponent::OnUpdate();
}

void AirDropSpawner::OnTriggerBegin(engine::Collider& other) {
    // Reports reach every component of the object, enabled or not.
    if (!IsActiveAndEnabled() || _isSpawned) return;
    if (!other.GetSceneObject().GetComponent<ICommander>()) return;
    Spawn();
    _isSpawned = true;
}

void AirDropSpawner::Spawn() {
    engine::SceneObject& copy = engine::Instantiate(_template->GetSceneObject(), &GetTransform());
    copy.GetTransform().SetPosition(_spawnPoint->GetTransform().Position());
    copy.GetTransform().SetRotation(engine::Quaternion{1, 0, 0, 0});
    AirDrop* airDrop = copy.GetComponent<AirDrop>();
    _spawnedAirDrop = airDrop;
    airDrop->Init(_amount);
    // The callback holds a Ref, not a bare pointer, so a landing after the zone is gone does
    // nothing.
    airDrop->MoveTo(_targetPoint->GetTransform().Position(), [self = engine::Ref<AirDropSpawner>(this)] {
        if (AirDropSpawner* spawner = self.Get()) spawner->OnLanded();
    });
    airDrop->Emptied.Add(this, &AirDropSpawner::OnAirDropEmptied);
}

void AirDropSpawner::OnLanded() {
    // The descent does not count: with the default 3 s descent and 20 s life time, an untouched
    // crate starts to shrink 23 s after the drop.
    StartTimer(_airDropLifeTime);
}

void AirDropSpawner::OnTimerEnded() {
    if (AirDrop* airDrop = _spawnedAirDrop.Get()) airDrop->Destroy();
}

void AirDropSpawner::OnAirDropEmptied() {
    AirDrop* airDrop = _spawnedAirDrop.Get();
    if (!airDrop) return;
    // Leaving the event and stopping the timer before Destroy means that nothing Destroy sets off
    // can come back here.
    airDrop->Emptied.Remove(this, &AirDropSpawner::OnAirDropEmptied);
    StopTimer();
    airDrop->Destroy();
}

} // namespace game
