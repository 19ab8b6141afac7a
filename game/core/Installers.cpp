/*
 * Declares which object answers a contract that the scene's classes ask for in their constructors.
 * The objects come mainly from two sources: reflected fields, bound as instances, and classes
 * named with Bind, which the container makes from their own dependencies. Those dependencies cross
 * installers: GameSettings, for example, needs the save service and the two switch models from
 * ServicesIntaller, so the installers work only as a set. A reflected name appears again as text
 * in the Required call for its field, and the two must be changed together.
 */
#include "game/core/Installers.h"

#include "game/ads_analytics/AdvertisingService.h"
#include "game/ads_analytics/AnalyticsService.h"
#include <memory>

#include "engine/di/Container.h"
#include "game/core/GameConfig.h"
#include "game/core/GameSettings.h"
#include "game/core/InitializeState.h"
#include "game/core/JoystickInput.h"
#include "game/core/LoadingGameState.h"
#include "game/core/Required.h"
#include "game/core/SaveLoadService.h"
#include "game/core/SceneGameEngine.h"
#include "game/core/StateMachine.h"
#include "game/core/WaitStartGameState.h"
#include "game/economy/CommanderUpgrader.h"
#include "game/economy/TankUpgrader.h"
#include "game/core/ChangeLevelState.h"
#include "game/core/PlayGameState.h"
#include "game/core/StartLevelState.h"
#include "game/core/WaitCheckpointState.h"
#include "game/ui/offers/AirStrikePopUpModel.h"
#include "game/ui/offers/AirStrikePopUpPresenter.h"
#include "game/ui/offers/AirStrikePopUpView.h"
#include "game/economy/GameResourcesService.h"
#include "game/economy/TokensStack.h"
#include "game/units/Commander.h"
#include "game/units/Player.h"
#include "game/world/AudioPlayer.h"
#include "game/units/BlueArmyStarter.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/TargetFinderService.h"
#include "game/world/MainCamera.h"
#include "game/world/TutorialService.h"
#include "game/world/EnvironmentFactory.h"
#include "game/world/EnvironmentSpawner.h"
#include "game/world/LoadChecks.h"
#include "game/ui/LevelProgressModel.h"
#include "game/ui/LevelProgressPresenter.h"
#include "game/ui/LoadingScreenModel.h"
#include "game/ui/LoadingScreenPresenter.h"
#include "game/ui/RewardModel.h"
#include "game/ui/RewardPopUpPresenter.h"
#include "game/ui/SettingsScreenModel.h"
#include "game/ui/SettingsScreenPresenter.h"
#include "game/ui/UiRoot.h"
#include "game/ui/UIViewFactory.h"

namespace game {
namespace di = engine::di;
using namespace ZorvikGames::Save;

// --- GameInstaller -----------------------------------------------------------------------------

void GameInstaller::Reflect(engine::TypeBuilder<GameInstaller>& t) {
    t.Field("_gameEngine", &GameInstaller::_gameEngine).Field("_config", &GameInstaller::_config);
}

void GameInstaller::InstallBindings(di::Container& c) {
    c.BindInstance(Required(_config, *this, "_config")).ToSelf();
    // Two contracts for one object: states and presenters ask for IGameEngine, while code that
    // needs only routines can ask for ICoroutineRunner. The list is explicit, so no other base of
    // the engine object is offered.
    c.BindInstance(Required(_gameEngine, *this, "_gameEngine")).ToContracts<IGameEngine, ICoroutineRunner>();
    // Non-lazy, so it does not wait for someone to inject it: its constructor sets the static
    // Instance, and until then IsAudioOn answers false for components the container does not make.
    c.Bind<GameSettings>().ToInterfaces().NonLazy();
}

// --- GameStateMachineInstaller -----------------------------------------------------------------

void GameStateMachineInstaller::InstallBindings(di::Container& c) {
    BindStates(c);
    BindStateMachine(c);
}

// A new state needs more than a line here: it also has to become a parameter of
// Bootstrap::Construct and be registered there, since the machine finds states by the type they
// were registered under. ToSelf fits that, as Construct asks for the concrete classes.
void GameStateMachineInstaller::BindStates(di::Container& c) {
    c.Bind<LoadingGameState>().ToSelf();
    c.Bind<InitializeState>().ToSelf();
    c.Bind<WaitStartGameState>().ToSelf();
    c.Bind<StartLevelState>().ToSelf();
    c.Bind<PlayGameState>().ToSelf();
    c.Bind<ChangeLevelState>().ToSelf();
    c.Bind<WaitCheckpointState>().ToSelf();
}

// The machine is bound apart from its states: states such as ChangeLevelState take it in their
// constructors, and Bootstrap hands them to it afterwards through Register, so no cycle of
// constructors arises.
void GameStateMachineInstaller::BindStateMachine(di::Container& c) { c.Bind<GameStateMachine>().ToInterfaces(); }

// --- ServicesIntaller --------------------------------------------------------------------------

void ServicesIntaller::Reflect(engine::TypeBuilder<ServicesIntaller>& t) {
    t.Field("_config", &ServicesIntaller::_config).Field("_tutorialService", &ServicesIntaller::_tutorialService);
}

void ServicesIntaller::InstallBindings(di::Container& c) {
    BindAdvertisingService(c);
    BindSaveLoadService(c);
    BindGameResourcesService(c);
    BindAnalyticsService(c);
    BindTargetFinderService(c);
    BindSettingsServices(c);
    BindTutorialService(c);
}

void ServicesIntaller::BindAdvertisingService(di::Container& c) {
    c.BindInstance(Required(_config, *this, "_config")).ToSelf().NonLazy();
    c.Bind<AdvertisingService>().ToInterfaces().NonLazy();
}

void ServicesIntaller::BindSaveLoadService(di::Container& c) {
    // The array order is the order of every load and save.
    std::vector<std::shared_ptr<ISaveStorage>> storages{
        std::make_shared<CommanderStorage>(), std::make_shared<TankUpgradeStorage>(),
        std::make_shared<EnvironmentStorage>(), std::make_shared<SettingsStorage>()};
    // Built here rather than by the container because its argument is the list above, not a
    // contract. Classes reach a record through the service's GetStorage, as GameSettings does for
    // SettingsStorage, so a new kind of record has to be added to the list to be loaded and saved.
    c.BindInstance(std::make_shared<SaveLoadService>(std::move(storages))).ToInterfaces().NonLazy();
}

void ServicesIntaller::BindGameResourcesService(di::Container& c) {
    c.Bind<GameResourcesService>().ToInterfaces().NonLazy();
}

void ServicesIntaller::BindAnalyticsService(di::Container& c) { c.Bind<AnalyticsService>().ToInterfaces().NonLazy(); }

void ServicesIntaller::BindTargetFinderService(di::Container& c) {
    c.Bind<TargetFinderService>().ToInterfaces().NonLazy();
}

void ServicesIntaller::BindSettingsServices(di::Container& c) {
    c.Bind<AudioModel>().ToInterfaces().NonLazy();
    c.Bind<VibrationModel>().ToInterfaces().NonLazy();
}

void ServicesIntaller::BindTutorialService(di::Container& c) {
    c.BindInstance(Required(_tutorialService, *this, "_tutorialService")).ToInterfaces();
}

// --- PlayerInstaller ---------------------------------------------------------------------------

void PlayerInstaller::Reflect(engine::TypeBuilder<PlayerInstaller>& t) {
    t.Field("_commander", &PlayerInstaller::_commander)
        .Field("_blueArmyTank", &PlayerInstaller::_blueArmyTank)
        .Field("_blueArmyStarter", &PlayerInstaller::_blueArmyStarter)
        .Field("_tokensStack", &PlayerInstaller::_tokensStack)
        .Field("_joystickInput", &PlayerInstaller::_joystickInput)
        .Field("_bgMusic", &PlayerInstaller::_bgMusic);
}

void PlayerInstaller::InstallBindings(di::Container& c) {
    // The tick contracts stand beside ICommander so that the container can also find the commander
    // as something to tick; bound as ICommander alone, it could be injected but not found that
    // way.
    c.BindInstance(Required(_commander, *this, "_commander")).ToContracts<ICommander, di::IFixedTickable, di::ITickable>();
    c.BindInstance(Required(_joystickInput, *this, "_joystickInput")).ToInterfaces();
    // Bound under its concrete class, as ChangeLevelState asks for BlueArmyTank itself and not for
    // an interface.
    c.BindInstance(Required(_blueArmyTank, *this, "_blueArmyTank"))
        .ToContracts<BlueArmyTank, di::IFixedTickable, di::ITickable>();
    c.BindInstance(Required(_blueArmyStarter, *this, "_blueArmyStarter")).ToInterfaces();
    c.Bind<Player>().ToInterfaces();
    c.BindInstance(Required(_tokensStack, *this, "_tokensStack")).ToInterfaces();
    // The music player may be left out of a scene: the play state then skips the music.
    c.BindOptionalInstance(_bgMusic.Get()).ToSelf();
}

// --- LocationInstaller -------------------------------------------------------------------------

void LocationInstaller::Reflect(engine::TypeBuilder<LocationInstaller>& t) {
    t.Field("_mainCamera", &LocationInstaller::_mainCamera)
        .Field("_environments", &LocationInstaller::_environments)
        .Field("_environmentSpawner", &LocationInstaller::_environmentSpawner)
        .OnLoaded(&LocationInstaller::CheckEnvironments);
}

// Runs as the installer's OnLoaded step. CheckIds answers with a text describing the problem, or
// an empty one when it finds none, and a problem is reported against the _environments field.
void LocationInstaller::CheckEnvironments() {
    // A broken cycle of ids would only show when the chain reaches the gap; refuse it with the file.
    if (std::string problem = EnvironmentFactory::CheckIds(_environments); !problem.empty())
        FailLoadCheck(*this, "_environments", problem);
}

void LocationInstaller::InstallBindings(di::Container& c) {
    c.BindInstance(Required(_environmentSpawner, *this, "_environmentSpawner")).ToInterfaces().NonLazy();
    c.Bind<EnvironmentFactory>().ToInterfaces().NonLazy();
    c.BindInstance(Required(_mainCamera, *this, "_mainCamera")).ToInterfaces();
    // Bound without Required, unlike the spawner and the camera: the list is judged as a whole by
    // CheckEnvironments when the data is loaded.
    c.BindInstance(_environments).ToSelf().NonLazy();
}

// --- UiInstaller -------------------------------------------------------------------------------

void UiInstaller::Reflect(engine::TypeBuilder<UiInstaller>& t) {
    t.Field("_uiRoot", &UiInstaller::_uiRoot)
        .Field("_uiViewConfig", &UiInstaller::_uiViewConfig)
        .Field("_loadingScreenView", &UiInstaller::_loadingScreenView)
        .Field("_rewardPopUpView", &UiInstaller::_rewardPopUpView)
        .Field("_airStrikePopUpView", &UiInstaller::_airStrikePopUpView)
        .Field("_levelProgressView", &UiInstaller::_levelProgressView)
        .Field("_settingsSreenView", &UiInstaller::_settingsSreenView);
}

// Each window is bound as view, presenter and model: the view comes from a field and is resolved
// by its class, the other two are made by the container. The model is non-lazy, so its creation
// does not hang on another class asking for it.
void UiInstaller::InstallBindings(di::Container& c) {
    c.BindInstance(Required(_rewardPopUpView, *this, "_rewardPopUpView")).ToSelf();
    c.Bind<RewardPopUpPresenter>().ToInterfacesAndSelf();
    c.Bind<RewardModel>().ToInterfacesAndSelf().NonLazy();

    c.BindInstance(Required(_airStrikePopUpView, *this, "_airStrikePopUpView")).ToSelf();
    c.Bind<AirStrikePopUpPresenter>().ToInterfacesAndSelf();
    c.Bind<AirStrikePopUpModel>().ToInterfacesAndSelf().NonLazy();

    c.BindInstance(Required(_loadingScreenView, *this, "_loadingScreenView")).ToSelf();
    c.Bind<LoadingScreenPresenter>().ToInterfaces();
    c.Bind<LoadingScreenModel>().ToInterfaces().NonLazy();

    c.BindInstance(Required(_levelProgressView, *this, "_levelProgressView")).ToSelf();
    c.Bind<LevelProgressPresenter>().ToInterfacesAndSelf();
    c.Bind<LevelProgressModel>().ToInterfacesAndSelf().NonLazy();

    // The field's spelling is part of its reflected name, so respelling it means changing Reflect,
    // the Required text and the data that sets the field.
    c.BindInstance(Required(_settingsSreenView, *this, "_settingsSreenView")).ToSelf();
    c.Bind<SettingsScreenModel>().ToInterfaces().NonLazy();
    // Non-lazy like its model, unlike the other presenters, which are left to be made when
    // something needs them.
    c.Bind<SettingsScreenPresenter>().ToInterfaces().NonLazy();

    c.BindInstance(Required(_uiRoot, *this, "_uiRoot")).ToInterfacesAndSelf();
    c.BindInstance(Required(_uiViewConfig, *this, "_uiViewConfig")).ToSelf();
    c.Bind<IUIViewFactory>().To<UIViewFactory>();
}

// --- UpgradersInstaller ------------------------------------------------------------------------

void UpgradersInstaller::Reflect(engine::TypeBuilder<UpgradersInstaller>& t) {
    t.Field("_tankUpgrader", &UpgradersInstaller::_tankUpgrader)
        .Field("_commanderUpgrader", &UpgradersInstaller::_commanderUpgrader);
}

void UpgradersInstaller::InstallBindings(di::Container& c) {
    // Only the upgrader interfaces are offered: InitializeState, for one, initialises both through
    // them, and a class that asks for a concrete upgrader is not served by these bindings.
    c.BindInstance(Required(_tankUpgrader, *this, "_tankUpgrader")).ToContracts<ITankUpgrader>();
    c.BindInstance(Required(_commanderUpgrader, *this, "_commanderUpgrader")).ToContracts<ICommanderUpgrader>();
}

} // namespace game
