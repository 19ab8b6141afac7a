#pragma once
// Explosion: the blast left where something blew up. Explode detaches it from its holder (keeping
// its place in the world), shows its parts and removes its own object _waitHide seconds of game
// time later, on its own frame clock, so it plays out and goes even when the unit that held it
// is gone. The parts are a child of the explosion, required when it explodes (NullReferenceError
// naming the object).
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/core/TimedComponent.h"

namespace game {

class Explosion : public TimedComponent {
public:
    static void Reflect(engine::TypeBuilder<Explosion>& t);

    void Explode();

protected:
    void OnTimerEnded() override;

private:
    void ValidateLoaded();

    engine::Ref<engine::SceneObject> _parts;
    float _waitHide = 4;
};

} // namespace game
