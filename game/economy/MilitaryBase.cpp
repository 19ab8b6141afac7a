/*
 * Forwards the enter and exit events of two shopping buildings as the base's own, and runs the
 * confetti bursts as a timed routine. The forwarding lasts only while the base is enabled. The
 * load check refuses unset references, which lets the getters and the routine dereference them
 * directly.
 */
#include "game/economy/MilitaryBase.h"

#include "engine/scene/Instantiate.h"
#include "game/core/Yielder.h"
#include "game/economy/SkinShop.h"
#include "game/world/LoadChecks.h"

namespace game {

void MilitaryBase::Reflect(engine::TypeBuilder<MilitaryBase>& t) {
    t.Field("_confettiTemplate", &MilitaryBase::_confettiTemplate)
        .Field("_confettiSpawnPoints", &MilitaryBase::_confettiSpawnPoints)
        .Field("_enterBarrier", &MilitaryBase::_enterBarrier)
        .Field("_checkpoint", &MilitaryBase::_checkpoint)
        .Field("_flagpole", &MilitaryBase::_flagpole)
        .Field("_tankTargetPoint", &MilitaryBase::_tankTargetPoint)
        .Field("_upgradeCommanderTrigger", &MilitaryBase::_upgradeCommanderTrigger)
        .Field("_skinsShopTrigger", &MilitaryBase::_skinsShopTrigger)
        .OnLoaded(&MilitaryBase::CheckLoaded);
}

void MilitaryBase::CheckLoaded() {
    RequireSet(*this, bool(_confettiTemplate), "_confettiTemplate");
    // An empty list passes, but an unset entry inside it does not.
    for (const auto& point : _confettiSpawnPoints)
        RequireSet(*this, bool(point), "_confettiSpawnPoints");
    RequireSet(*this, bool(_enterBarrier), "_enterBarrier");
    RequireSet(*this, bool(_checkpoint), "_checkpoint");
    RequireSet(*this, bool(_flagpole), "_flagpole");
    RequireSet(*this, bool(_tankTargetPoint), "_tankTargetPoint");
    RequireSet(*this, bool(_upgradeCommanderTrigger), "_upgradeCommanderTrigger");
    RequireSet(*this, bool(_skinsShopTrigger), "_skinsShopTrigger");
}

// Converting the skin shop to its interface needs the full SkinShop type, which the header only
// forward-declares. An entry is null once its building has been freed.
std::array<IMilitaryBaseConstruction*, 2> MilitaryBase::Buildings() const {
    return {_upgradeCommanderTrigger.Get(), _skinsShopTrigger.Get()};
}

void MilitaryBase::OnEnable() {
    for (IMilitaryBaseConstruction* building : Buildings()) {
        building->Entered().Add(this, &MilitaryBase::OnEnteredZone);
        building->Exit().Add(this, &MilitaryBase::OnExitZone);
    }
}

// Mirrors OnEnable pair by pair; a subscription left behind would be doubled at the next enable
// and relay each event twice.
void MilitaryBase::OnDisable() {
    for (IMilitaryBaseConstruction* building : Buildings()) {
        if (!building) continue; // freed with the segment before the base
        building->Entered().Remove(this, &MilitaryBase::OnEnteredZone);
        building->Exit().Remove(this, &MilitaryBase::OnExitZone);
    }
}

void MilitaryBase::OnEnteredZone() {
    CommanderEnteredZone.Raise();
}

void MilitaryBase::OnExitZone() {
    CommanderExitZone.Raise();
}

void MilitaryBase::PlayConfettiAnimation(std::function<void()> ended) {
    StartRoutine(ConfettiAnimation(std::move(ended)));
}

// Takes the callback by value so the routine owns it across its waits, after PlayConfettiAnimation
// has returned.
engine::Routine MilitaryBase::ConfettiAnimation(std::function<void()> ended) {
    for (const auto& point : _confettiSpawnPoints) {
        // Each burst is a new instance placed under its spawn point. With three points they start
        // at about 0, 0.3 and 0.6 seconds, and the callback runs at about 0.9.
        engine::Instantiate(*_confettiTemplate, &point->GetTransform())->Play();
        co_await Yielder::WaitForSeconds(ConfettiInterval);
    }
    if (ended) ended();
}

} // namespace game
