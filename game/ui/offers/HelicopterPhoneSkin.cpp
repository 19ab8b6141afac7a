/*
 * Checks a list of model parts at load, then scales them all down together on one call.
 */
#include "game/ui/offers/HelicopterPhoneSkin.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "game/world/LoadChecks.h"

namespace game {

void HelicopterPhoneSkin::Reflect(engine::TypeBuilder<HelicopterPhoneSkin>& t) {
    t.Field("_hidables", &HelicopterPhoneSkin::_hidables).OnLoaded(&HelicopterPhoneSkin::CheckLoaded);
}

void HelicopterPhoneSkin::CheckLoaded() {
    // The index goes into the reported name, so a gap in the second slot reads _hidables[1]; an
    // empty list passes.
    for (size_t i = 0; i < _hidables.size(); ++i)
        RequireSet(*this, bool(_hidables[i]), "_hidables[" + std::to_string(i) + "]");
}

void HelicopterPhoneSkin::Hide() {
    for (const engine::Ref<engine::SceneObject>& part : _hidables)
        engine::tween::Scale(part->GetTransform(), 0.0f, HideDuration);
}

} // namespace game
