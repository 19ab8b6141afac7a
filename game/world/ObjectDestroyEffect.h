#pragma once
// ObjectDestroyEffect: a vehicle or tower blows up and burns where it was destroyed. At its
// Destroyed it sets off its explosion (which detaches, shows its wreck and goes by itself later),
// plays a fire from the effect pool at the effect's place, then makes a copy of each of its effect
// templates there, in list order, unturned, and plays it. The copies are nobody's to clean up: the
// load refuses a template that would not remove its own object once played (one that loops, or
// whose StopAction is not Destroy), so a long run does not pile up a set per destroyed enemy. The
// fire goes back to its pool as every pooled effect does.
//
// The explosion and the destroyable (a body or tower, required to raise Destroyed) are required
// when content loads (the error names the field).
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "game/units/IDestroyable.h"

namespace game {

class Explosion;

class ObjectDestroyEffect : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ObjectDestroyEffect>& t);

    IDestroyable* Destroyable() const { return _destroyable.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ValidateLoaded();
    void OnDestroyed();
    void PlayFire(const engine::Vector3& position);

    std::vector<engine::Ref<engine::ParticleSystem>> _vfx;
    engine::Ref<Explosion> _explosion;
    engine::Ref<IDestroyable> _destroyable;
};

} // namespace game
