#include "game/ui/offers/AirDrop.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/units/ICommander.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void AirDrop::Reflect(engine::TypeBuilder<AirDrop>& t) {
    t.Field("_parashute", &AirDrop::_parashute)
        .Field("_hidables", &AirDrop::_hidables)
        .Field("_walls", &AirDrop::_walls)
        .Field("_moveDuration", &AirDrop::_moveDuration, engine::AtLeast(0))
        .Field("_openDuration", &AirDrop::_openDuration, engine::AtLeast(0))
        .Field("_redTrailVfx", &AirDrop::_redTrailVfx)
        .Field("_tokensDispencer", &AirDrop::_tokensDispencer)
        .Field("_popUpContent", &AirDrop::_popUpContent)
        .OnLoaded(&AirDrop::CheckLoaded);
}

void AirDrop::CheckLoaded() {
    RequireSet(*this, bool(_parashute), "_parashute");
    RequireSet(*this, bool(_redTrailVfx), "_redTrailVfx");
    RequireSet(*this, bool(_tokensDispencer), "_tokensDispencer");
    RequireSet(*this, bool(_popUpContent), "_popUpContent");
    RequireOnOrUnder(*_tokensDispencer, *this, "_tokensDispencer");
    for (size_t i = 0; i < _hidables.size(); ++i)
        RequireSet(*this, bool(_hidables[i]), "_hidables[" + std::to_string(i) + "]");
    for (size_t i = 0; i < _walls.size(); ++i)
        RequireSet(*this, bool(_walls[i]), "_walls[" + std::to_string(i) + "]");
    // The crate offers through its own trigger, the first collider of its object.
    const engine::Collider* own = GetComponent<engine::Collider>();
    if (!own || !own->IsTrigger)
        FailLoadCheck(*this, "components", "the crate's first collider must be a trigger");
}

TokensDispencer& AirDrop::Dispencer() const {
    return RequiredPart(_tokensDispencer, *this, "AirDrop", "tokens dispenser");
}

void AirDrop::OnWake() {
    // Silent until the crate opens: no zone, no column.
    Dispencer().Disable();
}

void AirDrop::OnEnable() {
    Dispencer().Completed.Add(this, &AirDrop::OnDispencerCompleted);
    _offer.Watched.Add(this, &AirDrop::OnWatched);
    _offer.Declined.Add(this, &AirDrop::OnDeclined);
}

void AirDrop::OnDisable() {
    if (TokensDispencer* dispencer = _tokensDispencer.Get())
        dispencer->Completed.Remove(this, &AirDrop::OnDispencerCompleted);
    _offer.Watched.Remove(this, &AirDrop::OnWatched);
    _offer.Declined.Remove(this, &AirDrop::OnDeclined);
    _offer.Cancel();
}

void AirDrop::Init(int configs) {
    _config = configs;
    _popUpContent->SetAmount(configs);
    Dispencer().Init(configs);
}

void AirDrop::MoveTo(const engine::Vector3& targetPosition, std::function<void()> moved) {
    _moved = std::move(moved);
    // The tween names the crate's transform, so it dies with the crate and never lands a gone one.
    _moveTo =
        engine::tween::Move(GetTransform(), targetPosition, _moveDuration).OnComplete([this] { OnLanded(); });
}

void AirDrop::OnLanded() {
    engine::SceneObject& parashute = *_parashute;
    engine::tween::Scale(parashute.GetTransform(), 0.0f, ParashuteHideDuration).OnComplete([&parashute] {
        parashute.SetActive(false);
    });
    _redTrailVfx->Play();
    if (std::function<void()> moved = std::move(_moved)) moved();
}

void AirDrop::OnTriggerBegin(engine::Collider& other) {
    // Reports reach every component of the object, enabled or not.
    if (!IsActiveAndEnabled() || _isOpened || _isGoing) return;
    if (!other.GetSceneObject().GetComponent<ICommander>()) return;
    _offer.Ask(*_popUpContent);
}

void AirDrop::OnWatched() {
    Open();
}

void AirDrop::OnDeclined() {
    // The crate stays closed and is offered again at the next contact.
}

void AirDrop::Open() {
    if (_isOpened || _isGoing) return;
    _isOpened = true;
    // A crate opened while it still falls lands at once, parachute and life time included.
    _moveTo.Complete();
    _redTrailVfx->GetSceneObject().SetActive(false);
    for (const engine::Ref<engine::SceneObject>& hidable : _hidables)
        if (engine::SceneObject* object = hidable.Get()) object->SetActive(false);
    for (const engine::Ref<engine::SceneObject>& wall : _walls) {
        engine::SceneObject* object = wall.Get();
        if (!object) continue;
        engine::Transform& t = object->GetTransform();
        const engine::Vector3 angles = t.LocalEulerAngles(); // each in [0, 360)
        engine::tween::LocalRotate(t, engine::Vector3(90, angles.y, angles.z), _openDuration);
    }
    Dispencer().Enable();
    SetOwnColliderEnabled(false);
    engine::Log::Info("offer granted: SupplyDrop");
}

void AirDrop::Destroy() {
    if (_isGoing) return;
    _isGoing = true;
    _offer.Cancel();
    SetOwnColliderEnabled(false);
    // Nothing of the column stays in the world or goes missing from the pool.
    Dispencer().Finish();
    Dispencer().Disable();
    engine::tween::Scale(GetTransform(), 0.0f, DestroyDuration).OnComplete([this] {
        engine::Destroy(GetSceneObject());
    });
}

void AirDrop::SetOwnColliderEnabled(bool enabled) {
    if (engine::Collider* own = GetComponent<engine::Collider>()) own->SetEnabled(enabled);
}

} // namespace game
