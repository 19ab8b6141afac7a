#include "game/shells/UnitShells.h"

#include "game/shells/NextFrameCallback.h"
#include "game/shells/ServiceShells.h"


namespace game {

void BlueArmyTank::Reflect(engine::TypeBuilder<BlueArmyTank>& t) {
    t.Field("_upgradeStation", &BlueArmyTank::_upgradeStation).Field("_attackZoneView", &BlueArmyTank::_attackZoneView);
}

void BlueArmyTank::MoveToTarget(engine::Transform& target, float speed, std::function<void()> moved) {
    LastSpeed = speed;
    engine::Transform* to = &target;
    CallNextFrame(*this, [this, to, moved = std::move(moved)] {
        GetTransform().SetPosition(to->Position());
        if (moved) moved();
    }).Forget();
}

game::Health& BlueArmyTank::Health() const { return *GetComponent<game::Health>(); }

TankUpgrader* BlueArmyTank::UpgradeStation() const { return _upgradeStation.Get(); }

void BlueArmyStarter::StartMovement(std::function<void()> started) { CallNextFrame(*this, std::move(started)).Forget(); }

} // namespace game
