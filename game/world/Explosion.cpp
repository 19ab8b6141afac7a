#include "game/world/Explosion.h"

#include "engine/loop/Time.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void Explosion::Reflect(engine::TypeBuilder<Explosion>& t) {
    t.Field("_parts", &Explosion::_parts)
        .Field("_waitHide", &Explosion::_waitHide, engine::AtLeast(0))
        .OnLoaded(&Explosion::ValidateLoaded);
}

void Explosion::ValidateLoaded() {
    RequireSet(*this, bool(_parts), "_parts");
}

void Explosion::OnEnable() {
    _timer.Completed.Add(this, &Explosion::OnWaitHideEnded);
}

void Explosion::OnDisable() {
    _timer.Completed.Remove(this, &Explosion::OnWaitHideEnded);
}

void Explosion::OnUpdate() {
    _timer.Tick(engine::Time::DeltaTime());
}

void Explosion::Explode() {
    engine::SceneObject& parts = RequiredPart(_parts, *this, "Explosion", "_parts");
    GetTransform().SetParent(nullptr, true);
    parts.SetActive(true);
    _timer.Start(_waitHide);
}

void Explosion::OnWaitHideEnded() {
    engine::Destroy(GetSceneObject());
}

} // namespace game
