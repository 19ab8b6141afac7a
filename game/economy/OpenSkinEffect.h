#pragma once
// OpenSkinEffect: a burst of UI fire for a skin's opening. Play starts every emitter; nothing in
// the game plays it yet.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiParticles.h"
#include "game/world/LoadChecks.h"

namespace game {

class OpenSkinEffect : public engine::Component {
public:
    // Content field: "_fireEffects" (UI particle emitters).
    static void Reflect(engine::TypeBuilder<OpenSkinEffect>& t) {
        t.Field("_fireEffects", &OpenSkinEffect::_fireEffects).OnLoaded(&OpenSkinEffect::CheckLoaded);
    }
    void Play() {
        for (const auto& effect : _fireEffects)
            effect->Play();
    }

private:
    void CheckLoaded() {
        for (const auto& effect : _fireEffects)
            RequireSet(*this, bool(effect), "_fireEffects");
    }

    std::vector<engine::Ref<engine::UiParticles>> _fireEffects;
};

} // namespace game
