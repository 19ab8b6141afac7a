#pragma once
// TankUpgrader: the tank's own upgrade station, on its own object under the tank, with the three
// tank lines (armor, attack, speed) on its panel. When the commander has stood in its zone for
// the radial timer's wait (1.5 s) the panel opens: input off, the camera to the station's view
// point, the commander turned toward it on the ground plane, Opened (the tank stops). The station
// refreshes its views every 2 s of game time while open. It applies the saved levels once at
// start-up, saves the tank-upgrade record at every level change after that, and answers the
// tank's questions about the current values at every drive step.
//
// Hide and Show nest (the air strike and the golden tank overlap): every Hide closes an open
// panel and deactivates the station's object; the object comes back only when every Hide has been
// undone by a Show. While hidden the station hears nothing.
//
// Lines, zone, timer, panel and view point are required configuration.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/ads_analytics/AdPlacements.h"
#include "game/core/SaveLoadService.h"
#include "game/economy/IUpgraders.h"
#include "game/economy/TankArmorUpgrader.h"
#include "game/economy/TankAttackUpgrader.h"
#include "game/economy/TankSpeedUpgrader.h"
#include "game/economy/TankUpgraderPanel.h"
#include "game/economy/UpgradeStation.h"
#include "game/world/UpgradeTankTrigger.h"

namespace game {

class RadianTimer;

class TankUpgrader : public UpgradeStation, public ITankUpgrader {
public:
    static inline const char* WatchAdvPlacement = AdPlacements::UpgraderClosed.Placement;
    // Content fields: the station's, then "_armorUpgrader", "_attackUpgrader", "_speedUpgrader",
    // "_trigger", "_timer", "_panel", "_cameraOpenPosition", "_waitTime" (seconds, at least 0,
    // default 1.5).
    static void Reflect(engine::TypeBuilder<TankUpgrader>& t);
    void Construct(IAdvertisingService* advertising, ZorvikGames::Save::ISaveLoadService* saveLoadService,
                   ICamera* camera, ICommander* commander);

    // The zone off, then the saved armor, attack and speed levels replayed in this order.
    void Initialize() override;
    // Writes the tank-upgrade record.
    void Save();
    void Show();
    void Hide();

    UpgradeTankTrigger* Trigger() const { return _trigger.Get(); }
    // The table values of the lines' current levels.
    int SpeedLevel() const;
    int HealthResistance() const;
    int Range() const;
    int Damage() const;

protected:
    UpgradePanel& Panel() const override { return *_panel; }
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    void OnEntered(ICommander* commander);
    void OnExit(ICommander* commander);
    void Open();
    engine::Routine RefreshViews();
    void OnArmorLevelChanged(int level);
    void OnAttackLevelChanged(int level);
    void OnSpeedLevelChanged(int level);
    void WriteLevel(int& field, int level);

    engine::Ref<TankArmorUpgrader> _armorUpgrader;
    engine::Ref<TankAttackUpgrader> _attackUpgrader;
    engine::Ref<TankSpeedUpgrader> _speedUpgrader;
    engine::Ref<UpgradeTankTrigger> _trigger;
    engine::Ref<RadianTimer> _timer;
    engine::Ref<TankUpgraderPanel> _panel;
    engine::Ref<engine::SceneObject> _cameraOpenPosition;
    float _waitTime = 1.5f;
    ZorvikGames::Save::TankUpgradeStorage* _saveStorage = nullptr;
    int _hidden = 0;
};

} // namespace game
