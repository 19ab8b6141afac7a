/*
 * Turns a dead soldier's model into a body of its own and then removes it. The steps run as a
 * chain: the Dead event detaches and recolours the model and starts the base class's timer, the
 * timer's end starts the sinking tween, and the tween's completion destroys the object.
 */
#include "game/world/SoldierDestroyEffect.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/units/RequiredPart.h"
#include "game/units/Soldier.h"
#include "game/world/LoadChecks.h"

namespace game {

void SoldierDestroyEffect::Reflect(engine::TypeBuilder<SoldierDestroyEffect>& t) {
    t.Field("_self", &SoldierDestroyEffect::_self)
        .Field("_waitToHide", &SoldierDestroyEffect::_waitToHide, engine::AtLeast(0))
        .Field("_deadMaterial", &SoldierDestroyEffect::_deadMaterial)
        .OnLoaded(&SoldierDestroyEffect::ValidateLoaded);
}

void SoldierDestroyEffect::ValidateLoaded() {
    RequireSet(*this, bool(_self), "_self");
    RequireSet(*this, bool(_deadMaterial), "_deadMaterial");
}

void SoldierDestroyEffect::OnEnable() {
    TimedComponent::OnEnable();
    RequiredPart(_self, *this, "SoldierDestroyEffect", "_self").Dead.Add(this, &SoldierDestroyEffect::OnDead);
}

void SoldierDestroyEffect::OnDisable() {
    TimedComponent::OnDisable();
    // The soldier may already be destroyed at this point, so a missing one is skipped here,
    // whereas OnEnable insists on it.
    if (Soldier* soldier = _self.Get()) soldier->Dead.Remove(this, &SoldierDestroyEffect::OnDead);
}

void SoldierDestroyEffect::OnDead() {
    GetTransform().SetParent(nullptr, true);
    // Our bodies are built of several renderers; the dead look goes on each.
    for (engine::MeshRenderer* renderer :
         GetSceneObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->SetMaterial(_deadMaterial.Get());
    StartTimer(_waitToHide);
}

void SoldierDestroyEffect::OnTimerEnded() {
    engine::Transform& body = GetTransform();
    engine::Ref<engine::SceneObject> object = &GetSceneObject();
    // The goal is taken from where the body lies now: a body at height 0.5 sinks to -2.5.
    engine::tween::Move(body, body.Position() - engine::Vector3{0, SinkDepth, 0}, SinkSeconds)
        .OnComplete([object] {
            // The callback holds a Ref, not a plain reference, so a body destroyed earlier reads
            // as null and is left alone.
            if (engine::SceneObject* o = object.Get()) engine::Destroy(*o);
        });
}

} // namespace game
