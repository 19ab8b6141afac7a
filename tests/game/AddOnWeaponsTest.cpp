// The add-on weapons of the player's tank and the rocket launcher, each built from its template
// and fired through the real pools and physics: what makes each one fire, from which muzzles, how
// its shots leave, and the content checks on the projectile types and muzzles.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PoolFixture.h"
#include "engine/content/ContentError.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "game/units/AttackZone.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/Flamethrower.h"
#include "game/units/MachineGun.h"
#include "game/units/Mortar.h"
#include "game/units/Projectile.h"
#include "game/units/RocketLauncher.h"
#include "game/units/TargetFinderService.h"
#include "game/units/Turret.h"

using engine::Vector3;

namespace {

// The player's tank as far as its add-on weapons go: its attack zone (searching nothing here; the
// tests hand it its target) and a mount for the weapons.
const char* TankJson = R"({"name": "Tank", "tag": "BlueTeam", "components": [
    {"type": "Health", "_currentHealthPoints": 1000, "_maxHealthPoints": 1000},
    {"type": "AttackZone", "_enemyTeam": "Enemy", "_range": 30},
    {"type": "TankVFX"},
    {"type": "BlueArmyTank", "_effects": {"ref": ".", "component": "TankVFX"},
     "_health": {"ref": ".", "component": "Health"}, "_attackZone": {"ref": ".", "component": "AttackZone"}}],
  "children": [{"name": "Mount", "transform": {"position": [0, 2, 0]}}]})";

// Weapon templates: muzzles as children, flashes as particle systems or pooled-effect Particles.
const char* MachineGunJson = R"({"name": "MachineGun", "components": [{"type": "MachineGun", "DamageValue": 5,
    "Cooldown": 0.3, "_selfTag": "BlueTeam", "_enemyTag": "RedTeam", "_bulletSpeed": 50,
    "_muzzlesLeft": [{"ref": "L0"}, {"ref": "L1"}], "_muzzlesRight": [{"ref": "R0"}],
    "_leftMuzzleVFX": {"ref": "LeftFlash", "component": "ParticleSystem"},
    "_rightMuzzleVFX": {"ref": "RightFlash", "component": "ParticleSystem"}}],
  "children": [{"name": "L0", "transform": {"position": [-0.5, 0, 1]}}, {"name": "L1", "transform": {"position": [-0.5, 0.5, 1]}},
    {"name": "R0", "transform": {"position": [0.5, 0, 1]}},
    {"name": "LeftFlash", "components": [{"type": "ParticleSystem", "Settings": {"PlayOnAwake": false}}]},
    {"name": "RightFlash", "components": [{"type": "ParticleSystem", "Settings": {"PlayOnAwake": false}}]}]})";

// Mounted at height 2, the damage point at (0, -2, 4) stands at (0, 0, 4) in the world, so its
// sphere of radius 2 lies at ground level. Cooldown and _cooldown differ on purpose-sized values,
// 9 s and 0.25 s, so the timing of a second burn tells which one counts.
const char* FlamethrowerJson =
    R"({"name": "Flamethrower", "components": [{"type": "Flamethrower", "DamageValue": 4,
    "Cooldown": 9, "_cooldown": 0.25, "_selfTag": "BlueTeam", "_enemyTag": "RedTeam", "_radius": 2,
    "_muzzles": [{"ref": "M0"}, {"ref": "M1"}], "_damagePoint": {"ref": "Point"},
    "_flameVFX": [{"ref": "M0/Flame", "component": "Particle"}, {"ref": "M1/Flame", "component": "Particle"}]}],
  "children": [{"name": "Point", "transform": {"position": [0, -2, 4]}},
    {"name": "M0", "transform": {"position": [-0.3, 0, 1]}, "children": [{"name": "Flame", "components": [
        {"type": "ParticleSystem", "Settings": {"PlayOnAwake": false}}, {"type": "Particle", "_vfx": {"ref": "M0/Flame", "component": "ParticleSystem"}}]}]},
    {"name": "M1", "transform": {"position": [0.3, 0, 1]}, "children": [{"name": "Flame", "components": [
        {"type": "ParticleSystem", "Settings": {"PlayOnAwake": false}}, {"type": "Particle", "_vfx": {"ref": "M1/Flame", "component": "ParticleSystem"}}]}]}]})";

// A turret whose muzzles look along +x, with a trigger of radius 6.
const char* TurretJson = R"({"name": "Turret", "components": [
    {"type": "SphereCollider", "IsTrigger": true, "Radius": 6},
    {"type": "Turret", "DamageValue": 3, "Cooldown": 9, "_cooldown": 0.5, "_selfTag": "BlueTeam", "_enemyTag": "RedTeam",
     "_bulletSpeed": 30, "_muzzlesLeft": {"ref": "Left"}, "_muzzlesRight": {"ref": "Right"},
     "_leftMuzzleVFX": {"ref": "Left", "component": "ParticleSystem"}, "_rightMuzzleVFX": {"ref": "Right", "component": "ParticleSystem"}}],
  "children": [
    {"name": "Left", "transform": {"position": [0, 0, -0.3], "rotation": [0, 90, 0]},
     "components": [{"type": "ParticleSystem", "Settings": {"PlayOnAwake": false}}]},
    {"name": "Right", "transform": {"position": [0, 0, 0.3], "rotation": [0, 90, 0]},
     "components": [{"type": "ParticleSystem", "Settings": {"PlayOnAwake": false}}]}]})";

// No _bulletSpeed is given here, so the shell keeps the speed of its own template. On the mount at
// height 2 the muzzle stands at (0, 3, 0).
const char* MortarJson = R"({"name": "Mortar", "components": [
    {"type": "SphereCollider", "IsTrigger": true, "Radius": 6},
    {"type": "Mortar", "DamageValue": 7, "Cooldown": 0.4, "_selfTag": "BlueTeam", "_enemyTag": "RedTeam",
     "_muzzle": {"ref": "Muzzle"}, "_fireVFX": {"ref": "Muzzle", "component": "ParticleSystem"}}],
  "children": [{"name": "Muzzle", "transform": {"position": [0, 1, 0]},
     "components": [{"type": "ParticleSystem", "Settings": {"PlayOnAwake": false}}]}]})";

// Each muzzle has its own x: -1, -2 and -3 on the left, 1 and 2 on the right. A fresh rocket's
// position therefore tells both its side, by the sign, and its muzzle, by the size.
const char* LauncherJson = R"({"name": "Launcher", "components": [{"type": "RocketLauncher", "DamageValue": 9,
    "Cooldown": 0.2, "_selfTag": "RedTeam", "_enemyTag": "BlueTeam", "_bulletSpeed": 20,
    "_muzzlesLeft": [{"ref": "L0"}, {"ref": "L1"}, {"ref": "L2"}], "_muzzlesRight": [{"ref": "R0"}, {"ref": "R1"}],
    "_leftMuzzleVFX": {"ref": "LeftFlash", "component": "Particle"}, "_rightMuzzleVFX": {"ref": "RightFlash", "component": "Particle"}}],
  "children": [{"name": "L0", "transform": {"position": [-1, 0, 0]}}, {"name": "L1", "transform": {"position": [-2, 0, 0]}},
    {"name": "L2", "transform": {"position": [-3, 0, 0]}}, {"name": "R0", "transform": {"position": [1, 0, 0]}},
    {"name": "R1", "transform": {"position": [2, 0, 0]}},
    {"name": "LeftFlash", "components": [{"type": "ParticleSystem", "Settings": {"PlayOnAwake": false}},
        {"type": "Particle", "_vfx": {"ref": "LeftFlash", "component": "ParticleSystem"}}]},
    {"name": "RightFlash", "components": [{"type": "ParticleSystem", "Settings": {"PlayOnAwake": false}},
        {"type": "Particle", "_vfx": {"ref": "RightFlash", "component": "ParticleSystem"}}]}]})";

// Registers every template and pool before a test body runs, so a test only spawns a weapon, gives
// it a target or enemies and runs frames. Shots are then looked up among the pools' active copies,
// not through the weapon.
class AddOns : public combat_test::PoolFixture {
protected:
    AddOns() {
        ShotTemplate("Bullet");
        // The Speed of 33 differs from the machine gun's _bulletSpeed of 50. As the gun and the
        // mortar share this template, a shell's speed shows whether its weapon set it or left it
        // alone.
        ShotTemplate("Shell", "ProjectileBallistic", R"("Speed": 33, "LifeTime": 3, "_radius": 0.5)");
        ShotTemplate("Rocket");
        ShotTemplate("TurretShot");
        EffectTemplate("Flash");
        // The key is the projectile type that Flying looks up, and the second entry is the
        // template behind it. MachineGun and Mortar have separate entries, so their shells are
        // counted apart although they come from one template.
        ProjectilePool({{"MachineGun", "Shell", 4},
                        {"Mortar", "Shell", 4},
                        {"Turret", "TurretShot", 4},
                        {"Rocket", "Rocket", 4}});
        ParticlePool({{"ExplosionMedium", "Flash", 2}, {"Fire", "Flash", 2}});
        content.Template("Tank", TankJson);
        content.Template("MachineGun", MachineGunJson);
        content.Template("Flamethrower", FlamethrowerJson);
        content.Template("Turret", TurretJson);
        content.Template("Mortar", MortarJson);
        content.Template("Launcher", LauncherJson);
    }

    // The tank at `at` with the weapon template `weapon` mounted; its zone holds what the test gives.
    engine::SceneObject& Mounted(const std::string& weapon, Vector3 at = {}) {
        engine::SceneObject& tank = content.Spawn("Tank", at);
        zone = tank.GetComponent<game::AttackZone>();
        // With the zone disabled its own search cannot replace the target a test sets, so the
        // target stays until the test changes it.
        zone->SetEnabled(false);
        engine::Transform& mount = *tank.GetTransform().Find("Mount");
        // The weapon must be created under the mount: MachineGun and Flamethrower look for the
        // tank as they are enabled and throw without one. The caller gets the weapon's object, not
        // the tank's.
        return content.Spawn(weapon, mount.Position(), &mount);
    }
    // The shots of a pooled type in flight.
    std::vector<game::Projectile*> Flying(const std::string& type) {
        std::vector<game::Projectile*> out;
        // Copies waiting in the pool are inactive and are left out. A copy that has landed can be
        // fired again as the same pointer, so tests take their list of old shots right before the
        // step in which they look for new ones.
        for (engine::SceneObject* o : Copies("Projectiles", type))
            if (o->ActiveSelf()) out.push_back(o->GetComponent<game::Projectile>());
        return out;
    }
    // A red unit with a body (so the weapons' triggers see it), a collider and health.
    engine::SceneObject& RedUnit(Vector3 at, const std::string& tag = "RedTeam") {
        // Starts with 100 health, the figure the damage checks count down from. Without gravity
        // the body stays at the height where the test put it, inside or outside a weapon's reach
        // as planned.
        engine::SceneObject& o = Unit("Red", tag, at, 100);
        o.AddComponent<engine::RigidBody>().SetUseGravity(false);
        return o;
    }

    game::TargetFinderService registry;
    // Null until Mounted runs, and then the zone of the latest tank. The launcher test spawns its
    // weapon directly and has no zone.
    game::AttackZone* zone = nullptr;
};

// --- The weapons that fire at the tank's target ----------------------------------------------

enum class Target { None, Dead, Alive };

struct ZoneCase {
    const char* Weapon;
    Target Held;
    bool Cooling;
};

// The parameter is used both as the template to spawn and as the object name expected in the error
// text, so a template's "name" must equal the name it is registered under.
class ZoneWeapons : public AddOns, public ::testing::WithParamInterface<const char*> {
protected:
    // Whether the weapon fired in the frame: a machine-gun shell left, or the target was burnt.
    bool FiresOnce(Target held, bool cooling) {
        // Each call builds a new tank, weapon and target, so no cooldown carries over from the
        // case before.
        engine::SceneObject& weapon = Mounted(GetParam());
        auto& target = Object("Target", {0, 0, 20}).AddComponent<combat_test::TestTarget>();
        // One frame with a live target makes the weapon fire and start its cooldown. The measured
        // frame comes 0.02 s later, far inside the gun's 0.3 s and the flamethrower's 0.25 s.
        if (cooling) {
            zone->SetCurrentTarget(&target);
            Frames(1); // its first firing
        }
        target.Alive = held == Target::Alive;
        zone->SetCurrentTarget(held == Target::None ? nullptr : &target);
        // Both counts are taken after the warm-up firing, so that only the next frame can raise
        // them. The six cases take nine frames, 0.18 s in all, in which a shell at 50 units a
        // second covers about 9 of the 20 units to its target; none reaches it and lowers the
        // count.
        const size_t shells = Flying("MachineGun").size();
        const float burnt = target.DamageTaken;
        Frames(1);
        // Removes the weapon so that it cannot fire during a later case and be counted there. Its
        // shells belong to the pool and its damage is recorded on the target, so the result can
        // still be read below.
        engine::Destroy(weapon);
        return Flying("MachineGun").size() > shells || target.DamageTaken > burnt;
    }
};

// Runs all six pairs of target and cooldown in one scene. Only a live target with a ready weapon
// may fire; a dead target, for example, must be refused even though the zone still holds it.
TEST_P(ZoneWeapons, FireOnlyWhenReadyAtALiveTargetOfTheZone) {
    for (Target held : {Target::None, Target::Dead, Target::Alive})
        for (bool cooling : {false, true})
            EXPECT_EQ(FiresOnce(held, cooling), held == Target::Alive && !cooling)
                << GetParam() << ": target " << int(held) << (cooling ? ", cooling" : ", ready");
}

// Spawned with no parent, the weapon has no tank above it. The spawn itself must throw; returning
// normally is recorded as a failure, and an exception of another type also fails the test.
TEST_P(ZoneWeapons, MountedOnNoPlayersTankFailNamingTheirObject) {
    try {
        content.Spawn(GetParam());
        ADD_FAILURE() << GetParam() << " enabled without a tank";
    } catch (const engine::NullReferenceError& e) {
        // The quotes are part of the search, so the message must hold the object's exact name and
        // not merely a longer word containing it.
        EXPECT_NE(std::string(e.what()).find(std::string("'") + GetParam() + "'"), std::string::npos)
            << e.what();
    }
}

// A weapon added here needs a template of the same name, and FiresOnce must be able to see its
// firing: it only notices MachineGun shells and damage on the target.
INSTANTIATE_TEST_SUITE_P(AddOns, ZoneWeapons, ::testing::Values("MachineGun", "Flamethrower"));

TEST_F(AddOns, TheMachineGunSendsBallisticShellsFromItsLeftMuzzlesToTheTargetsAimPoint) {
    // Fixes the random muzzle picks, so the twelve rounds give the same result on every run.
    engine::Random::Seed(5);
    engine::SceneObject& gun = Mounted("MachineGun");
    auto& target = Object("Target", {0, 2, 20}).AddComponent<combat_test::TestTarget>();
    zone->SetCurrentTarget(&target);
    std::set<float> heights;
    for (int i = 0; i < 12; ++i) {
        // A round that yields no new shell is simply passed over. The count of heights after the
        // loop is what proves that shells left from both muzzles.
        const std::vector<game::Projectile*> before = Flying("MachineGun");
        Frames(1);
        for (game::Projectile* shell : Flying("MachineGun")) {
            if (std::find(before.begin(), before.end(), shell) != before.end()) continue;
            const Vector3 at = shell->GetTransform().Position();
            EXPECT_LT(at.x, 0) << "never from the right muzzle";
            // The left muzzles stand at heights 2 and 2.5. Rounding to the nearest half puts a
            // shell that has already moved a little back at its muzzle: 2.47 becomes 4.94, then 5,
            // then 2.5.
            heights.insert(std::round(at.y * 2) / 2);
            EXPECT_NEAR(shell->Speed, 50, 1e-4f);
            // A dot product above 0.999 allows about 2.6 degrees between the shell's heading and
            // the line to the target.
            EXPECT_GT(glm::dot(shell->GetTransform().Forward(), glm::normalize(Vector3(0, 2, 20) - at)),
                      0.999f)
                << "the shell faces the aim point it was sent";
        }
        // Together with the frame above this makes 0.32 s a round, a little over the cooldown of
        // 0.3 s.
        Seconds(0.3);
    }
    EXPECT_EQ(heights.size(), 2u) << "both left muzzles, picked at random";
    // The template does give the gun a right muzzle and flash, so a silent flash shows that this
    // side is left out, not that it is missing.
    EXPECT_FALSE(gun.GetTransform()
                     .Find("RightFlash")
                     ->GetSceneObject()
                     .GetComponent<engine::ParticleSystem>()
                     ->IsPlaying());
}

TEST_F(AddOns, TheFlamethrowerBurnsEnemiesInItsSphereAndItsTargetDirectly) {
    engine::SceneObject& thrower = Mounted("Flamethrower");
    // The damage point stands at (0, 0, 4): one red unit inside, one outside, one ally inside.
    engine::SceneObject& inside = RedUnit({0, 0, 5});
    engine::SceneObject& outside = RedUnit({0, 0, 9});
    engine::SceneObject& ally = RedUnit({1, 0, 4}, "BlueTeam");
    // This unit now keeps two records: the sphere's damage lowers its health, and the direct burn
    // adds to DamageTaken. That is how the checks below tell the two paths apart.
    auto& target = outside.AddComponent<combat_test::TestTarget>();
    zone->SetCurrentTarget(&target);
    // Two frames last 0.04 s, well within the cooldown of 0.25 s, so a single burn of 4 fits in:
    // 100 becomes 96.
    Frames(2); // the bodies are placed in the physics world at its first step
    EXPECT_FLOAT_EQ(Hp(inside), 96) << "inside its sphere, once";
    EXPECT_FLOAT_EQ(Hp(outside), 100) << "outside the sphere";
    EXPECT_FLOAT_EQ(target.DamageTaken, 4) << "the target is burnt directly wherever it stands";
    EXPECT_FLOAT_EQ(Hp(ally), 100);
    for (const char* muzzle : {"M0/Flame", "M1/Flame"})
        EXPECT_TRUE(thrower.GetTransform()
                        .Find(muzzle)
                        ->GetSceneObject()
                        .GetComponent<engine::ParticleSystem>()
                        ->IsPlaying())
            << muzzle;

    // The unit inside the sphere becomes the target as well, so the next burn reaches it by both
    // paths.
    auto& inner = inside.AddComponent<combat_test::TestTarget>();
    zone->SetCurrentTarget(&inner);
    // Long enough for one more burn and too short for a third, which would need 0.5 s after the
    // first. Health drops from 96 to 92; with a cooldown of 9 s it would stay at 96.
    Seconds(0.26);
    EXPECT_FLOAT_EQ(Hp(inside), 92) << "its own cooldown of 0.25 s, not Cooldown's 9 s";
    EXPECT_FLOAT_EQ(inner.DamageTaken, 4) << "a target inside the sphere is hurt twice";
}

// The test calls Fire itself with a fixed aim point, so the launcher needs no tank, zone or enemy.
// It reads the rockets before any frame runs, while they still stand exactly at their muzzles.
TEST_F(AddOns, TheRocketLauncherPicksEachSidesMuzzleUniformlyAndIndependently) {
    engine::Random::Seed(11);
    engine::SceneObject& launcher = content.Spawn("Launcher");
    auto* weapon = launcher.GetComponent<game::RocketLauncher>();
    std::map<std::pair<int, int>, int> pairs;
    const int salvos = 600;
    for (int i = 0; i < salvos; ++i) {
        ASSERT_TRUE(weapon->CanFire());
        const std::vector<game::Projectile*> before = Flying("Rocket");
        weapon->Fire({0, 0, 30});
        // The cooldown must start inside Fire, not at the next frame.
        EXPECT_FALSE(weapon->CanFire());
        // Zero means that no rocket was seen on that side. It cannot be mistaken for a muzzle, as
        // those are numbered from 1 by their distance from the centre: a rocket at x = -2 gives
        // left = 2.
        int left = 0, right = 0;
        for (game::Projectile* rocket : Flying("Rocket")) {
            if (std::find(before.begin(), before.end(), rocket) != before.end()) continue;
            const Vector3 at = rocket->GetTransform().Position();
            (at.x < 0 ? left : right) = int(std::round(std::abs(at.x)));
            EXPECT_GT(glm::dot(rocket->GetTransform().Forward(), glm::normalize(Vector3(0, 0, 30) - at)),
                      0.999f);
        }
        ASSERT_TRUE(left && right) << "one rocket a side";
        ++pairs[{left, right}];
        // Clears the salvo so that 600 rounds do not pile up rockets in flight. Flying returns its
        // own list, so destroying shots while walking through it is fine.
        for (game::Projectile* rocket : Flying("Rocket"))
            rocket->Destroy();
        // Eleven frames of 0.02 s, just past the cooldown of 0.2 s, so that the CanFire check of
        // the next round holds.
        Seconds(0.22);
    }
    // Three left muzzles times two right ones. Picking both sides with one shared index would
    // leave some of these pairs out.
    ASSERT_EQ(pairs.size(), 6u) << "every pair of a left and a right muzzle";
    // An even spread gives 600 / 6 = 100 a pair. The standard deviation is about 9, so a margin of
    // 35 accepts ordinary scatter but not a clear preference for one muzzle.
    for (const auto& [pair, count] : pairs)
        EXPECT_NEAR(count, salvos / 6.0, 35) << pair.first << "/" << pair.second;
}

TEST_F(AddOns, TheTurretFiresBothMuzzlesAlongThemOncePerItsOwnCooldownWhateverTheEnemies) {
    engine::SceneObject& turret = Mounted("Turret");
    // Both red units and the blue one stand within the trigger's radius of 6 around the mount at
    // (0, 2, 0).
    RedUnit({0, 2, 4}); // ahead, not where the muzzles look
    RedUnit({-3, 2, 0});
    RedUnit({2, 2, 2}, "BlueTeam");
    int fired = 0;
    // Each new shot runs one more frame below, so six shots stretch the loop to 66 frames, or 1.32
    // s. That still ends before a fourth firing at 1.5 s.
    for (int step = 0; step < 60; ++step) { // 1.2 s
        const std::vector<game::Projectile*> before = Flying("Turret");
        Frames(1);
        for (game::Projectile* shot : Flying("Turret")) {
            if (std::find(before.begin(), before.end(), shot) != before.end()) continue;
            ++fired;
            for (const char* muzzle : {"Left", "Right"})
                EXPECT_TRUE(turret.GetTransform()
                                .Find(muzzle)
                                ->GetSceneObject()
                                .GetComponent<engine::ParticleSystem>()
                                ->IsPlaying())
                    << muzzle << "'s flash";
            const Vector3 from = shot->GetTransform().Position();
            Frames(1);
            const Vector3 step1 = shot->GetTransform().Position() - from;
            // At 30 units a second a shot moves 0.6 in one frame. The muzzles are turned by 90
            // degrees, so a velocity taken in the wrong axes would show up in z.
            EXPECT_NEAR(step1.x, 30 * 0.02f, 1e-3f) << "along the muzzle's forward axis in world axes";
            EXPECT_NEAR(step1.z, 0, 1e-3f);
        }
    }
    // Three firings of two muzzles make six. If each enemy in the trigger caused a firing of its
    // own, there would be twelve.
    EXPECT_EQ(fired, 6) << "two shots at 0, 0.5 and 1.0 s: the second enemy finds it cooling down";
    turret.GetComponent<game::Turret>()->SetEnabled(false);
    // Removes the shots still in flight, so anything found after the wait must have been fired by
    // the disabled turret. One second would be time for two more firings.
    for (game::Projectile* shot : Flying("Turret"))
        shot->Destroy();
    Seconds(1);
    EXPECT_TRUE(Flying("Turret").empty()) << "a disabled turret hears the stay reports and does not fire";
}

TEST_F(AddOns, TheMortarSendsItsShellToTheEnemysPositionAtTheShellsOwnSpeed) {
    Mounted("Mortar");
    // About 5.4 units from the mortar at (0, 2, 0), so within its trigger of radius 6.
    engine::SceneObject& enemy = RedUnit({3, 0, 4});
    // Enough frames for the trigger to report the enemy, but less than the cooldown of 0.4 s, so
    // exactly one shell is out.
    Seconds(0.1);
    const std::vector<game::Projectile*> shells = Flying("Mortar");
    ASSERT_EQ(shells.size(), 1u);
    game::Projectile& shell = *shells.front();
    EXPECT_FLOAT_EQ(shell.Speed, 33) << "the speed the shell came with";
    const Vector3 to = enemy.GetTransform().Position() - shell.GetTransform().Position();
    EXPECT_GT(glm::dot(shell.GetTransform().Forward(), glm::normalize(to)), 0.99f);
    // The way from the muzzle is about 5.8 units, less than 0.2 s at speed 33. A second shell may
    // leave in this time as well, so the check asks only for lost health and not for an exact
    // value.
    Seconds(0.5);
    EXPECT_LT(Hp(enemy), 100) << "the shell reached it";
}

// --- Content checks -----------------------------------------------------------------------------

TEST_F(AddOns, TheLoadRefusesWeaponsWhoseShotsOrMuzzlesCannotWork) {
    // Component is the JSON of one faulty component, and Field is the field that the load error
    // has to name.
    struct Case {
        const char* Component;
        const char* Field;
    };
    // The rows cover a projectile type the weapon cannot use, missing muzzles or flashes, and
    // lists of unequal length, such as two muzzles with one flame. A "." reference points at the
    // object itself, which carries the particle components these rows need.
    const Case cases[] = {
        {R"({"type": "Mortar", "_projectileType": "Automate", "_muzzle": {"ref": "."}, "_fireVFX": {"ref": ".", "component": "ParticleSystem"}})",
         "_projectileType"},
        {R"({"type": "MachineGun", "_projectileType": "Turret", "_muzzlesLeft": [{"ref": "."}], "_leftMuzzleVFX": {"ref": ".", "component": "ParticleSystem"}})",
         "_projectileType"},
        {R"({"type": "MachineGun", "_leftMuzzleVFX": {"ref": ".", "component": "ParticleSystem"}})",
         "_muzzlesLeft"},
        {R"({"type": "Turret", "_projectileType": "Automate"})", "_projectileType"},
        {R"({"type": "Turret", "_muzzlesLeft": {"ref": "."}, "_muzzlesRight": {"ref": "."},
             "_leftMuzzleVFX": {"ref": ".", "component": "ParticleSystem"}})",
         "_rightMuzzleVFX"},
        {R"({"type": "Automate", "_pojectileType": "Turret"})", "_pojectileType"},
        {R"({"type": "Automate", "_pojectileType": "Mortar"})", "_pojectileType"},
        {R"({"type": "RocketLauncher", "_projectileType": "MachineGun", "_muzzlesLeft": [{"ref": "."}], "_muzzlesRight": [{"ref": "."}]})",
         "_projectileType"},
        {R"({"type": "RocketLauncher", "_muzzlesLeft": [{"ref": "."}], "_leftMuzzleVFX": {"ref": ".", "component": "Particle"},
             "_rightMuzzleVFX": {"ref": ".", "component": "Particle"}})",
         "_muzzlesRight"},
        {R"({"type": "Flamethrower", "_muzzles": [{"ref": "."}, {"ref": "."}], "_flameVFX": [{"ref": ".", "component": "Particle"}],
             "_damagePoint": {"ref": "."}})",
         "_flameVFX"},
        {R"({"type": "TankAttack", "_tower": {"ref": "."}})", "_weapons"},
    };
    int i = 0;
    for (const Case& c : cases) {
        const std::string name = "Bad" + std::to_string(i++);
        // The three components placed in front give the "." references something to find. They
        // take indices 0 to 2, so the faulty one is always components[3], the path the error is
        // checked for.
        content.Template(name, R"({"name": "Weapon", "components": [{"type": "ParticleSystem"},
            {"type": "ParticleSystem"}, {"type": "Particle"}, )" +
                                   std::string(c.Component) + "]}");
        try {
            // Only loads the template and spawns nothing, so the refusal has to come from the
            // content check and not from a weapon waking up.
            content.Store().Template(name);
            ADD_FAILURE() << c.Component << " loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("components[3].") + c.Field), std::string::npos)
                << e.what();
        }
    }
}

} // namespace
