/*
 * Binds the base's parts and counts its confetti plays. PlayConfettiAnimation returns at once and
 * its callback follows a frame later; an empty callback is allowed, since CallNextFrame tests it
 * first.
 */
#include "game/shells/WorldParts.h"

#include "game/shells/NextFrameCallback.h"

namespace game {

void MilitaryBase::Reflect(engine::TypeBuilder<MilitaryBase>& t) {
    t.Field("_flagpole", &MilitaryBase::_flagpole)
        .Field("_enterBarrier", &MilitaryBase::_enterBarrier)
        .Field("_checkpoint", &MilitaryBase::_checkpoint)
        .Field("_tankTargetPoint", &MilitaryBase::_tankTargetPoint)
        .Field("_upgradeCommanderTrigger", &MilitaryBase::_upgradeCommanderTrigger);
}

void MilitaryBase::PlayConfettiAnimation(std::function<void()> ended) {
    ++ConfettiCount;
    CallNextFrame(*this, std::move(ended)).Forget();
}

} // namespace game
