#pragma once
// What the battle's effects leave in the real scene: the explosions lying where something blew up
// and the scene's own objects, for scenarios that check that everything played goes again.
#include "engine/scene/SceneObject.h"
#include "game/economy/Token.h"
#include "game/ui/offers/OfferNotification.h"
#include "game/units/Particle.h"
#include "game/units/Projectile.h"
#include "game/world/Explosion.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelSteps.h"

namespace testing_support {

// The explosions lying where something blew up: detached, their parts shown.
inline int LyingExplosions(GameHarness& game) {
    int count = 0;
    for (game::Explosion* e : game.Scene().FindObjectsOfType<game::Explosion>())
        count +=
            !e->GetTransform().Parent() && e->GetTransform().Find("Parts")->GetSceneObject().ActiveSelf();
    return count;
}

// The scene's objects outside the current segment (whose units die), the pools' copies (shots,
// effects, tokens: handed back and reused, and a pool may grow) and the offer buttons (a tank brought
// low is offered the air strike; the offer withdraws its button in its time).
inline int OwnObjects(GameHarness& game) {
    const engine::SceneObject* segment = &CurrentSegment(game).GetSceneObject();
    int count = 0;
    for (const auto& o : game.Scene().Objects()) {
        bool aside = false;
        for (engine::Transform* t = &o->GetTransform(); t && !aside; t = t->Parent()) {
            engine::SceneObject& s = t->GetSceneObject();
            aside = &s == segment || s.Name() == "Pools" || s.GetComponent<game::Projectile>() ||
                    s.GetComponent<game::Particle>() || s.GetComponent<game::Token>() ||
                    s.GetComponent<game::OfferNotification>();
        }
        count += !aside;
    }
    return count;
}

} // namespace testing_support
