#pragma once
// MilitaryBase: the base at the end of every level segment, at the root of the base inside the
// segment's template. It hands the other subsystems the base's parts (the tank's parking point,
// the entry barrier, the checkpoint, the flagpole, the commander upgrade station's zone and the
// skin shop), relays the commander's comings and goings at the two shopping buildings as two
// plain events (it does not tell the buildings apart and counts nobody), and plays the victory
// confetti when the flagpole is raised.
//
// Its references are editor configuration, every one required (the spawn points may be none);
// the base lives and dies with its segment, and so do the bursts it creates.
#include <array>
#include <functional>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/loop/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/UpgradeCommanderTrigger.h"
#include "game/world/Barrier.h"
#include "game/world/Checkpoint.h"
#include "game/world/Flagpole.h"

namespace game {

class SkinShop;

class MilitaryBase : public engine::Behaviour {
public:
    // Seconds between two confetti bursts, and after the last one.
    static constexpr float ConfettiInterval = 0.3f;
    // Content fields: "_confettiTemplate" (a particle system template), "_confettiSpawnPoints",
    // "_enterBarrier", "_checkpoint", "_flagpole", "_tankTargetPoint", "_upgradeCommanderTrigger",
    // "_skinsShopTrigger".
    static void Reflect(engine::TypeBuilder<MilitaryBase>& t);

    engine::Transform& TankTargetPoint() const { return _tankTargetPoint->GetTransform(); }
    Barrier& EnterBarrier() const { return *_enterBarrier; }
    game::Checkpoint& Checkpoint() const { return *_checkpoint; }
    game::Flagpole& Flagpole() const { return *_flagpole; }
    game::UpgradeCommanderTrigger& UpgradeCommanderTrigger() const { return *_upgradeCommanderTrigger; }
    SkinShop& SkinsShopTrigger() const { return *_skinsShopTrigger; }

    // Raised each time the commander walks into the upgrade station's zone or the skin shop, and
    // each time he leaves one, in the order the zones report it.
    engine::Event<> CommanderEnteredZone;
    engine::Event<> CommanderExitZone;

    // Starts the bursts, one per spawn point in order, ConfettiInterval apart on game time, and
    // returns; `ended` (may be empty) runs after the interval that follows the last one, or at
    // once, inside this call, when there is no spawn point.
    void PlayConfettiAnimation(std::function<void()> ended);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    // The two shopping buildings: the upgrade station's zone and the skin shop.
    std::array<IMilitaryBaseConstruction*, 2> Buildings() const;
    void OnEnteredZone();
    void OnExitZone();
    engine::Routine ConfettiAnimation(std::function<void()> ended);

    engine::Ref<engine::ParticleSystem> _confettiTemplate;
    std::vector<engine::Ref<engine::SceneObject>> _confettiSpawnPoints;
    engine::Ref<Barrier> _enterBarrier;
    engine::Ref<game::Checkpoint> _checkpoint;
    engine::Ref<game::Flagpole> _flagpole;
    engine::Ref<engine::SceneObject> _tankTargetPoint;
    engine::Ref<game::UpgradeCommanderTrigger> _upgradeCommanderTrigger;
    engine::Ref<SkinShop> _skinsShopTrigger;
};

} // namespace game
