#pragma once
// CommanderUpgrader: the commander's upgrade station, one scene object with one panel and the
// commander's attack line, that follows the chain of segments: at every change of the spawner
// (the first build included) it starts listening to the upgrade zone of the base of the
// spawner's LastEnvironment (the base just won, or the first base before any change). Walking
// into that zone opens it at once: input off, the commander put at the zone's centre facing
// world yaw 90, the camera to the station's view point, the panel shown and refreshed once.
// An entry while open is ignored, so the first base's zone, heard twice, opens it once; earlier
// zones go with their segments. It applies the saved attack level once at start-up and saves the
// commander record at every level change after that.
//
// As an IMilitaryBaseConstruction it never raises Entered or Exit itself.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/ads_analytics/IAnalyticsService.h"
#include "game/core/SaveLoadService.h"
#include "game/economy/CommanderAttackUpgrader.h"
#include "game/economy/CommanderUpgraderPanel.h"
#include "game/economy/IMilitaryBaseConstruction.h"
#include "game/economy/IUpgraders.h"
#include "game/economy/UpgradeStation.h"

namespace game {

class EnvironmentSpawner;

class CommanderUpgrader : public UpgradeStation, public IMilitaryBaseConstruction, public ICommanderUpgrader {
public:
    // Content fields: the station's, then "_attackUpgrader", "_environmentFactory", "_panel",
    // "_cameraMovePoint".
    static void Reflect(engine::TypeBuilder<CommanderUpgrader>& t);
    void Construct(IAdvertisingService* advertising, IAnalyticsService* analyticsService,
                   ZorvikGames::Save::ISaveLoadService* saveLoadService, ICommander* commander,
                   ICamera* camera);

    engine::Event<>& Entered() override { return _entered; }
    engine::Event<>& Exit() override { return _exit; }
    // Replays the saved attack level.
    void Initialize() override;

protected:
    UpgradePanel& Panel() const override { return *_panel; }
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    void OnEnvironmentChanged();
    void Open();
    void OnLevelChanged(int level);

    engine::Ref<CommanderAttackUpgrader> _attackUpgrader;
    engine::Ref<EnvironmentSpawner> _environmentFactory;
    engine::Ref<CommanderUpgraderPanel> _panel;
    engine::Ref<engine::SceneObject> _cameraMovePoint;
    IAnalyticsService* _analyticsService = nullptr;
    ZorvikGames::Save::CommanderStorage* _saveStorage = nullptr;
    engine::Event<> _entered;
    engine::Event<> _exit;
};

} // namespace game
