/*
 * Declares the components that hand objects and services to the dependency container when the
 * scene is composed. Each type pairs a static Reflect, which receives the engine's type builder,
 * with InstallBindings, which receives the container to bind into. Scene objects are held as
 * engine::Ref fields, which can be empty; the Required helper turns an empty one into an error
 * that names the component and the field.
 */
#pragma once
// The seven installers that compose the scene "Main". Each binds in the order the game's
// composition gives; their scene order fixes the order of the dispatch lists.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/di/Installer.h"
#include "engine/scene/Component.h"

namespace game {

// Forward declarations are enough because these types appear here only as arguments of
// engine::Ref; a source file that uses their members must include their own headers.
class SceneGameEngine;
class GameConfig;
class AdvertisingConfig;
class TutorialService;
class Commander;
class BlueArmyTank;
class BlueArmyStarter;
class TokensStack;
class JoystickInput;
class AudioPlayer;
class MainCamera;
class GameEnvironment;
class EnvironmentSpawner;
class UiRoot;
class UIViewConfig;
class LoadingScreenView;
class RewardPopUpView;
class AirStrikePopUpView;
class LevelProgressView;
class SettingsScreenView;
class TankUpgrader;
class CommanderUpgrader;

class GameInstaller : public engine::di::Installer {
public:
    static void Reflect(engine::TypeBuilder<GameInstaller>& t);
    void InstallBindings(engine::di::Container& c) override;

private:
    engine::Ref<SceneGameEngine> _gameEngine;
    engine::Ref<GameConfig> _config;
};

// Holds no scene references, so Reflect has nothing to describe and its body is empty.
class GameStateMachineInstaller : public engine::di::Installer {
public:
    static void Reflect(engine::TypeBuilder<GameStateMachineInstaller>&) {}
    void InstallBindings(engine::di::Container& c) override;

private:
    void BindStates(engine::di::Container& c);
    void BindStateMachine(engine::di::Container& c);
};

// The work is split into one private helper per service group, each given the same container.
class ServicesIntaller : public engine::di::Installer {
public:
    static void Reflect(engine::TypeBuilder<ServicesIntaller>& t);
    void InstallBindings(engine::di::Container& c) override;

private:
    void BindAdvertisingService(engine::di::Container& c);
    void BindSaveLoadService(engine::di::Container& c);
    void BindGameResourcesService(engine::di::Container& c);
    void BindAnalyticsService(engine::di::Container& c);
    void BindTargetFinderService(engine::di::Container& c);
    void BindSettingsServices(engine::di::Container& c);
    void BindTutorialService(engine::di::Container& c);

    engine::Ref<AdvertisingConfig> _config;
    engine::Ref<TutorialService> _tutorialService;
};

class PlayerInstaller : public engine::di::Installer {
public:
    static void Reflect(engine::TypeBuilder<PlayerInstaller>& t);
    void InstallBindings(engine::di::Container& c) override;

private:
    engine::Ref<Commander> _commander;
    engine::Ref<BlueArmyTank> _blueArmyTank;
    engine::Ref<BlueArmyStarter> _blueArmyStarter;
    engine::Ref<TokensStack> _tokensStack;
    engine::Ref<JoystickInput> _joystickInput;
    // PlayGameState tests its AudioPlayer pointer before each use, so play can run without music.
    engine::Ref<AudioPlayer> _bgMusic;
};

class LocationInstaller : public engine::di::Installer {
public:
    static void Reflect(engine::TypeBuilder<LocationInstaller>& t);
    void InstallBindings(engine::di::Container& c) override;

private:
    void CheckEnvironments();

    engine::Ref<MainCamera> _mainCamera;
    // Each entry is a separate reference that can be empty, so a non-empty list does not prove
    // that every environment is set.
    std::vector<engine::Ref<GameEnvironment>> _environments;
    engine::Ref<EnvironmentSpawner> _environmentSpawner;
};

// Fields have concrete types, while the game states ask for interfaces such as IUiRoot and
// ILoadingScreenPresenter.
class UiInstaller : public engine::di::Installer {
public:
    static void Reflect(engine::TypeBuilder<UiInstaller>& t);
    void InstallBindings(engine::di::Container& c) override;

private:
    engine::Ref<UiRoot> _uiRoot;
    engine::Ref<UIViewConfig> _uiViewConfig;
    engine::Ref<LoadingScreenView> _loadingScreenView;
    engine::Ref<RewardPopUpView> _rewardPopUpView;
    engine::Ref<AirStrikePopUpView> _airStrikePopUpView;
    engine::Ref<LevelProgressView> _levelProgressView;
    engine::Ref<SettingsScreenView> _settingsSreenView;
};

class UpgradersInstaller : public engine::di::Installer {
public:
    static void Reflect(engine::TypeBuilder<UpgradersInstaller>& t);
    void InstallBindings(engine::di::Container& c) override;

private:
    // PlayGameState does not have this type injected; it takes the upgrader from
    // BlueArmyTank::Upgrader().
    engine::Ref<TankUpgrader> _tankUpgrader;
    engine::Ref<CommanderUpgrader> _commanderUpgrader;
};

} // namespace game
