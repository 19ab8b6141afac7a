/*
 * Enters the game's components, assets and enums into one type registry, so that content can refer
 * to them. RegisterGameTypes lists the shared types itself, then hands the same registry to one
 * function per family for the rest. It has to run before content naming these types is loaded; the
 * content fuzzer calls it right after the engine's own registration and ahead of its first load.
 */
#include "game/GameTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ads_analytics/AdsManager.h"
#include "game/ads_analytics/AdvertisingConfig.h"
#include "game/ads_analytics/ShowBannerExample.h"
#include "game/core/Bootstrap.h"
#include "game/core/GameConfig.h"
#include "game/core/Installers.h"
#include "game/core/JoystickInput.h"
#include "game/core/SceneGameEngine.h"
#include "game/world/EnvironmentSpawner.h"
#include "game/world/CheckpointTrigger.h"
#include "game/world/FlagpoleTrigger.h"
#include "game/world/Ground.h"
#include "game/world/PowerUpTrigger.h"
#include "game/world/TokensDispencerTrigger.h"
#include "game/world/UpgradeTankTrigger.h"
#include "game/ui/PopUps.h"
#include "game/ui/UIViewConfig.h"
#include "game/ui/UiRoot.h"
#include "game/units/AttackZone.h"
#include "game/units/Automate.h"
#include "game/units/CommanderHealth.h"
#include "game/units/NavMeshMovement.h"
#include "game/units/ParticlesObjectPool.h"
#include "game/units/PhysicsMovement.h"
#include "game/units/RedArmy.h"
#include "game/units/SoldierAnimation.h"
#include "game/units/SoldierAttack.h"
#include "game/units/RedArmySquad.h"
#include "game/units/ProjectileBallistic.h"
#include "game/units/ProjectilesObjectPool.h"
#include "game/units/TransformMovement.h"

namespace game {

// Only fills the registry it is given and creates no component or asset. The registry belongs to
// the caller, so each content scene that is set up needs its own call.
void RegisterGameTypes(engine::TypeRegistry& r) {
    // Composition and the game frame.
    r.RegisterAsset<GameConfig>();
    // Components and assets are registered without a name string, so the registry has only the
    // type to identify them by. Enums below spell out their names. The class spellings, such as
    // ServicesIntaller, are therefore best left alone unless content is checked along with them.
    r.RegisterComponent<Bootstrap>();
    r.RegisterComponent<GameInstaller>();
    r.RegisterComponent<GameStateMachineInstaller>();
    r.RegisterComponent<ServicesIntaller>();
    r.RegisterComponent<PlayerInstaller>();
    r.RegisterComponent<LocationInstaller>();
    r.RegisterComponent<UiInstaller>();
    r.RegisterComponent<UpgradersInstaller>();
    r.RegisterComponent<SceneGameEngine>();
    r.RegisterComponent<JoystickInput>();
    // Screens.
    r.RegisterComponent<UiRoot>();
    r.RegisterComponent<StartWindow>();
    r.RegisterComponent<PlayWindow>();
    r.RegisterComponent<UpgradeWindow>();
    r.RegisterComponent<TutorialWindow>();
    r.RegisterComponent<DefeatWindow>();
    r.RegisterComponent<PopUps>();
    // Only the texts listed here are tied to a view id; a further enumerator needs a pair of its
    // own.
    r.RegisterEnum<UIViewId>({{"RateUs", UIViewId::RateUs}, {"GDPRP", UIViewId::GDPRP}});
    r.RegisterAsset<UIViewConfig>();
    // Advertising: the configuration, and the ad package's demo, which nothing places.
    r.RegisterAsset<AdvertisingConfig>();
    // Both types live outside namespace game, hence the qualified names.
    r.RegisterComponent<Pelmar::AdsManager>();
    r.RegisterComponent<Pelmar_Demo::ShowBannerExample>();
    // Level segments.
    r.RegisterComponent<GameEnvironment>();
    r.RegisterComponent<EnvironmentSpawner>();
    r.RegisterComponent<Waypath>();
    r.RegisterComponent<RockWall>();
    r.RegisterComponent<Ground>();
    // Trigger zones.
    r.RegisterComponent<CheckpointTrigger>();
    r.RegisterComponent<FlagpoleTrigger>();
    r.RegisterComponent<TokensDispencerTrigger>();
    r.RegisterComponent<PowerUpTrigger>();
    r.RegisterComponent<UpgradeTankTrigger>();
    // Units and combat.
    r.RegisterEnum<TeamIndex>({{"Player", TeamIndex::Player}, {"Enemy", TeamIndex::Enemy}});
    // Pairs tie a text to an enumerator, not to a number, so reordering the enum leaves this
    // mapping intact, while changing a text breaks content that uses it.
    r.RegisterEnum<ProjectileType>({{"Rocket", ProjectileType::Rocket},
                                    {"Tank", ProjectileType::Tank},
                                    {"Automate", ProjectileType::Automate},
                                    {"MachineGun", ProjectileType::MachineGun},
                                    {"Turret", ProjectileType::Turret},
                                    {"Mortar", ProjectileType::Mortar},
                                    {"MechRockets", ProjectileType::MechRockets}});
    r.RegisterEnum<ParticleType>({{"ExplosionMedium", ParticleType::ExplosionMedium},
                                  {"ExplosionLarge", ParticleType::ExplosionLarge},
                                  {"ExplosionSmall", ParticleType::ExplosionSmall},
                                  {"Confetti", ParticleType::Confetti},
                                  {"Fire", ParticleType::Fire},
                                  {"BulletExplosion", ParticleType::BulletExplosion}});
    // A call covers just the type it names: CommanderHealth needs its own line beside Health, as
    // ProjectileBallistic does beside Projectile.
    r.RegisterComponent<Health>();
    r.RegisterComponent<CommanderHealth>();
    r.RegisterComponent<AttackZone>();
    r.RegisterComponent<Projectile>();
    r.RegisterComponent<ProjectileBallistic>();
    r.RegisterComponent<Particle>();
    // The pool entries are assets, loaded through the content store, while the two pools that
    // follow are components placed on scene objects.
    r.RegisterAsset<ProjectileObjectInPool>();
    r.RegisterAsset<ParticleObjectInPool>();
    r.RegisterComponent<ProjectilesObjectPool>();
    r.RegisterComponent<ParticlesObjectPool>();
    r.RegisterComponent<PhysicsMovement>();
    r.RegisterComponent<TransformMovement>();
    r.RegisterComponent<NavMeshMovement>();
    // Stand-ins of the subsystems still to come.
    r.RegisterComponent<RedArmySquad>();
    r.RegisterComponent<RedArmy>();
    // Each unit family registers its own types.
    RegisterSoldierTypes(r);
    // Declaring a family function in the header is not enough: its types become known only through
    // the call here. A new type of an existing family belongs in that family's function, which
    // keeps this list to the shared types.
    RegisterTankTypes(r);
    RegisterCommanderTypes(r);
    RegisterScreenTypes(r);
    RegisterWorldTypes(r);
    RegisterEconomyTypes(r);
    RegisterAirStrikeTypes(r);
    RegisterDevToolsTypes(r);
}

} // namespace game
