#pragma once
// BossDeadEffect: the root of a boss's loot, under the boss in its template. When the boss reports
// its destruction the effect takes its own object out of the boss's tree, keeping its world pose,
// and hangs it on the boss's level segment (on the scene's root when the boss stands in none), so
// the loot outlives the boss and goes with its segment. Then every dropper drops its goods, in
// list order, and the salute plays: each of its particle systems in turn, 0.01 s of game time
// apart.
//
// The boss is required and must be an IBoss; every dropper sits on the effect's object or under
// it, so that it goes along (both checked when content loads).
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/loop/Behaviour.h"
#include "game/units/IBoss.h"

namespace game {

class BossItemsDropper;

class BossDeadEffect : public engine::Behaviour {
public:
    // Content fields: "_boss", "_droppers", "_salut".
    static void Reflect(engine::TypeBuilder<BossDeadEffect>& t);
    static constexpr float SaluteInterval = 0.01f;

    IBoss& Boss() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    void OnBossDestroyed();
    void DetachFromBoss();
    engine::Routine Saluting();

    engine::Ref<IBoss> _boss;
    std::vector<engine::Ref<BossItemsDropper>> _droppers;
    std::vector<engine::Ref<engine::ParticleSystem>> _salut;
};

} // namespace game
