#pragma once
// Stand-ins for the services until they are built: the two upgraders (nothing to replay).
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/scene/Component.h"
#include "game/core/SaveLoadService.h"
#include "game/economy/IUpgraders.h"
#include "game/world/UpgradeTankTrigger.h"

namespace game {

// The tank's upgrade station: the level-0 values of its three lines, the panel's open and close
// events (a test opens it with RaiseOpened; Close raises Closed at once, where the real station
// waits for the camera's flight back) and its zone.
class TankUpgrader : public engine::Component, public ITankUpgrader {
public:
    static void Reflect(engine::TypeBuilder<TankUpgrader>& t);
    void Construct(ZorvikGames::Save::ISaveLoadService* saveLoadService);
    // The zone off; nothing to replay.
    void Initialize() override;
    // Writes the tank-upgrade record.
    void Save();

    int SpeedLevel() const { return _speed; }
    int HealthResistance() const { return _damageResistance; }
    int Range() const { return _range; }
    int Damage() const { return _damage; }
    UpgradeTankTrigger* Trigger() const { return _trigger.Get(); }
    bool IsOpened() const { return _isOpened; }
    void Close();

    engine::Event<> Opened;
    engine::Event<> Closed;

    // Test hooks.
    void RaiseOpened() {
        _isOpened = true;
        Opened.Raise();
    }
    int InitializeCount = 0, CloseCount = 0;

private:
    ZorvikGames::Save::TankUpgradeStorage* _storage = nullptr;
    engine::Ref<UpgradeTankTrigger> _trigger;
    int _speed = 420;
    int _damageResistance = 1;
    int _range = 30;
    int _damage = 40;
    bool _isOpened = false;
};

class CommanderUpgrader : public engine::Component, public ICommanderUpgrader {
public:
    static void Reflect(engine::TypeBuilder<CommanderUpgrader>&) {}
    void Initialize() override { ++InitializeCount; }
    int InitializeCount = 0;
};

} // namespace game
