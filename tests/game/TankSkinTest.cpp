// The player tank's visual model on the fixture's tank, built from its template through the
// content store with the game's part templates: where parts go and how they grow in, the parts the
// model already contains, taking parts off, the spare main gun, material swaps and the drone.
#include <string>
#include <vector>

#include "TankFixture.h"
#include "engine/content/ContentError.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/economy/TankArmorSkin.h"
#include "game/economy/TankSkin.h"
#include "game/economy/TankSpeedSkin.h"
#include "game/economy/WeaponSkin.h"
#include "game/units/BlueArmyDrone.h"
#include "game/units/Flamethrower.h"
#include "game/units/MachineGun.h"
#include "game/world/DamageBlinkEffect.h"

using engine::Vector3;

namespace {

// Puts the visual model on top of the shared tank fixture. The constructor builds the tank, so
// each test begins with a finished skin and no part listed. The helpers look objects up again at
// each call and so see the hierarchy as it stands at that moment.
class TankSkinTest : public tank_test::TankFixture {
protected:
    TankSkinTest() {
        // The tween manager is a singleton that outlives a single test, so tweens left from an
        // earlier one are dropped before this test's loop begins to drive it.
        engine::TweenManager::Instance().KillAll();
        // The grow-in runs on tweens, and these advance with the loop; unless the manager is one
        // of its systems, playing seconds would not make a part grow.
        loop.AddSystem(&engine::TweenManager::Instance());
        // The material the swap tests put on. Game() loads it by name, so its file has to be in
        // the test's content directory.
        content.CopyFromGame("assets/materials/Silver.json");
        // The add-on weapons no upgrade line mounts (the golden outfit picks from all four).
        testing_support::CopyNamedContent(R"("template": "tank/Turret", "template": "tank/Mortar")",
                                          content.Dir());
        // Away from the origin, so a position taken in the wrong frame differs from the expected
        // one.
        MakeTank({4, 0, 2});
        // Null when the tank's skin is of another type. The first test asserts that it is not; the
        // others use the pointer without asking.
        skin = dynamic_cast<game::TankSkin*>(tank->Skin());
    }
    // A derived destructor body runs before the base fixture is torn down, so the tweens are gone
    // before the fixture's members are destroyed.
    ~TankSkinTest() override { engine::TweenManager::Instance().KillAll(); }

    // Gives the component on the template itself, not on a copy. The skin either copies it, as for
    // created parts, or returns this same pointer, as for a part the model already contains.
    template <class T> T* Part(const std::string& path) {
        return content.Store().Template(path).GetComponent<T>();
    }
    // The path starts at the tank, not at the model, and must exist because the result of Find is
    // dereferenced at once.
    engine::SceneObject& Child(const std::string& path) {
        return tank->GetTransform().Find(path)->GetSceneObject();
    }
    // Names of the direct children, in child order. An empty result means that nothing is mounted
    // at that point.
    std::vector<std::string> Under(const std::string& container) {
        std::vector<std::string> names;
        for (const engine::Transform* part : Child(container).GetTransform().Children())
            names.push_back(part->GetSceneObject().Name());
        return names;
    }
    // A slot past the end gives null, so a missing slot shows up as an unequal material and not as
    // a read outside the list.
    engine::Material* Slot(const std::string& path, size_t slot = 0) {
        const auto& materials = Child(path).GetComponent<engine::MeshRenderer>()->Materials();
        return materials.size() > slot ? materials[slot].Get() : nullptr;
    }
    // The tests compare materials by address. That works because this goes through the same store
    // the tank was built from, which hands out the same object for the same name.
    engine::Material* Game(const std::string& name) {
        return &content.Store().LoadAsset<engine::Material>("materials/" + name);
    }

    // Not owned: it points into the tank that MakeTank built.
    game::TankSkin* skin = nullptr;
};

TEST_F(TankSkinTest, TheTankHandsOutItsModelAsItsSkin) {
    ASSERT_NE(skin, nullptr);
    // The skin sits on the Model child and not on the tank's root. Turret parts hang under Tower,
    // outside it, which matters for the material tests below.
    EXPECT_EQ(&skin->GetSceneObject(), &Child("Model"));
}

// --- Mounting a created part ---------------------------------------------------------------------

struct MountCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* Name;
    const char* Template;
    // A plain function pointer, so a lambda used here may not capture anything. It returns the
    // skin that grows, which can lie below the root of the mounted copy.
    game::UpgradableSkin* (*Mount)(game::TankSkin&, engine::SceneObject& templateRoot);
    const char* Container;
    // Expected sizes of the skin's two lists after one mount. Both are 0 for the speed part, which
    // is mounted but not listed.
    size_t Armors, Weapons;
};

// For a weapon the growing object is its Skin(), not the weapon that the mount returns. Asking for
// the TankWeapon base lets one function serve all four weapon rows.
game::UpgradableSkin* AddWeapon(game::TankSkin& s, engine::SceneObject& weaponTemplate) {
    return s.AddWeapon(weaponTemplate.GetComponent<game::TankWeapon>())->Skin();
}

// Each row runs on a fresh tank, so its container starts empty and the counts come from a single
// mount.
class CreatedPart : public TankSkinTest, public ::testing::WithParamInterface<MountCase> {};

TEST_P(CreatedPart, GoesUnderItsAttachmentPointGrowsInOverItsTimeAndIsListed) {
    const MountCase& c = GetParam();
    game::UpgradableSkin* grown = c.Mount(*skin, content.Store().Template(c.Template));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(Under(c.Container).size(), 1u);
    engine::Transform& root = Child(c.Container).GetTransform().GetChild(0);
    // Either the copy's root grows, or something below it does, as with a weapon that keeps its
    // model in a child.
    EXPECT_TRUE(grown->GetTransform().IsChildOf(root) || &grown->GetTransform() == &root);
    EXPECT_NE(&root.GetSceneObject(), &content.Store().Template(c.Template)) << "a copy, not the template";
    EXPECT_EQ(grown->GetTransform().LocalScale(), Vector3(0)) << "grows from nothing";
    // Halfway through the 0.2 s. The wide band below accepts an eased curve; it only rules out a
    // part that has not started or is already full.
    Seconds(0.1);
    const float half = grown->GetTransform().LocalScale().x;
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 1.0f);
    // 0.1 + 0.12 = 0.22 s, which leaves a little room past 0.2 s for frames that do not divide it
    // evenly.
    Seconds(0.12);
    EXPECT_EQ(grown->GetTransform().LocalScale(), grown->FullScale()) << "full size after 0.2 s";
    // Long enough for a follow-up tween to play out, so a scale it left slightly off would be
    // seen.
    Seconds(0.4);
    EXPECT_EQ(grown->GetTransform().LocalScale(), grown->FullScale()) << "the settling tween changes nothing";
    EXPECT_EQ(skin->Armors().size(), c.Armors);
    EXPECT_EQ(skin->Weapons().size(), c.Weapons);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CreatedPart,
    ::testing::Values(
        MountCase{"ArmorPlateOnTheHull", "tank/ArmorPlate0",
                  [](game::TankSkin& s, engine::SceneObject& t) -> game::UpgradableSkin* {
                      // The caller does not name a container; the skin picks it from the part it
                      // is given.
                      return s.AddArmor(t.GetComponent<game::TankArmorSkin>());
                  },
                  "Model/Base", 1, 0},
        MountCase{"SpeedPartOnTheHullUnlisted", "tank/SpeedPart0",
                  [](game::TankSkin& s, engine::SceneObject& t) -> game::UpgradableSkin* {
                      // Shares the hull container with the plates but enters neither list, hence
                      // the two zeros.
                      return s.AddSpeed(t.GetComponent<game::TankSpeedSkin>());
                  },
                  "Model/Base", 0, 0},
        MountCase{"TurretArmorOnTheTurret", "tank/ArmorPlate1",
                  [](game::TankSkin& s, engine::SceneObject& t) -> game::UpgradableSkin* {
                      // The same call as for the hull plate: only the template differs, and that
                      // is what sends this one to the turret.
                      return s.AddArmor(t.GetComponent<game::TankArmorSkin>());
                  },
                  "Tower/Mount", 1, 0},
        MountCase{"MachineGunOnTheTurretGrowingItsModel", "tank/MachineGun", AddWeapon, "Tower/Mount", 0, 1},
        MountCase{"FlamethrowerOnTheTurret", "tank/Flamethrower", AddWeapon, "Tower/Mount", 0, 1},
        MountCase{"TurretOnTheTurret", "tank/Turret", AddWeapon, "Tower/Mount", 0, 1},
        MountCase{"MortarOnTheTurret", "tank/Mortar", AddWeapon, "Tower/Mount", 0, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TankSkinTest, AHiddenPartShownWithoutTheGrowInKeepsItsScale) {
    game::TankArmorSkin* plate = skin->AddArmor(Part<game::TankArmorSkin>("tank/ArmorPlate0"));
    // Past the 0.2 s grow-in, so the plate has its full scale before it is hidden.
    Seconds(0.3);
    plate->GetSceneObject().SetActive(false);
    // With false the part must appear as it is. A grow-in would set the scale to 0 first, and the
    // check right after would catch it.
    plate->Show(false);
    EXPECT_TRUE(plate->GetSceneObject().ActiveSelf());
    EXPECT_EQ(plate->GetTransform().LocalScale(), plate->FullScale());
    // A tween started by mistake would be midway by now and show as a smaller scale.
    Seconds(0.1);
    EXPECT_EQ(plate->GetTransform().LocalScale(), plate->FullScale());
}

TEST_F(TankSkinTest, APartKeepsItsTemplatesLocalPoseUnderItsAttachmentPoint) {
    // A turned turret tells the two ways of parenting apart: keeping the world pose would
    // recompute the local one through this 90 degree turn, while the template's local pose is
    // unaffected by it.
    Child("Tower").GetTransform().SetLocalEulerAngles({0, 90, 0});
    game::TankWeapon* gun = skin->AddWeapon(Part<game::MachineGun>("tank/MachineGun"));
    const engine::Transform& source = content.Store().Template("tank/MachineGun").GetTransform();
    EXPECT_EQ(gun->GetTransform().LocalPosition(), source.LocalPosition());
    EXPECT_EQ(gun->GetTransform().Parent(), &Child("Tower/Mount").GetTransform());
    EXPECT_EQ(skin->Weapons(), (std::vector<game::TankWeapon*>{gun}));
}

TEST_F(TankSkinTest, ARemovedPartIsDestroyedUnlistedAndMountsAgainLater) {
    game::TankArmorSkin* plate = skin->AddArmor(Part<game::TankArmorSkin>("tank/ArmorPlate0"));
    game::TankWeapon* gun = skin->AddWeapon(Part<game::Flamethrower>("tank/Flamethrower"));
    // The plain pointers dangle once the parts are destroyed. A Ref can still be asked afterwards
    // and then gives null.
    engine::Ref<engine::SceneObject> plateObject = &plate->GetSceneObject();
    engine::Ref<engine::SceneObject> gunObject = &gun->GetSceneObject();
    skin->RemoveArmor(plate);
    skin->RemoveWeapon(gun);
    EXPECT_TRUE(skin->Armors().empty());
    EXPECT_TRUE(skin->Weapons().empty());
    // Removal empties the lists at once, as checked above; the objects themselves need only be
    // gone after a frame.
    Frames(1);
    EXPECT_FALSE(plateObject.Get());
    EXPECT_FALSE(gunObject.Get());
    EXPECT_EQ(Under("Model/Base"), std::vector<std::string>{});
    skin->AddArmor(Part<game::TankArmorSkin>("tank/ArmorPlate0"));
    EXPECT_EQ(Under("Model/Base").size(), 1u);
}

// --- A part the model already contains ---------------------------------------------------------

TEST_F(TankSkinTest, AnInModelPartTogglesItsPiecesReturnsItsTemplateAndIsListedAtEveryMount) {
    // This plate brings no object of its own. Mounting it switches pieces that already lie in the
    // model, the skirt and the spare gun, and the template's own component goes into the list.
    game::TankArmorSkin* plate = Part<game::TankArmorSkin>("tank/ArmorPlate2");
    EXPECT_EQ(skin->AddArmor(plate), plate) << "nothing is created";
    EXPECT_TRUE(Child("Model/Skirt").ActiveSelf());
    EXPECT_TRUE(Child("Model/SpareGun").ActiveSelf());
    EXPECT_EQ(Under("Model/Base"), std::vector<std::string>{});
    // Each call flips the pieces: hidden at first, shown by the first mount, hidden by the second,
    // shown again by the removal. The list counts mounts instead: 1, then 2, then back to 1.
    EXPECT_EQ(skin->AddArmor(plate), plate);
    EXPECT_FALSE(Child("Model/Skirt").ActiveSelf()) << "a second mount hides the pieces again";
    EXPECT_EQ(skin->Armors(), (std::vector<game::TankArmorSkin*>{plate, plate}));
    skin->RemoveArmor(plate);
    EXPECT_TRUE(Child("Model/Skirt").ActiveSelf()) << "taking it off toggles too";
    EXPECT_EQ(skin->Armors(), (std::vector<game::TankArmorSkin*>{plate})) << "one listing removed";
    // Gives a pending destruction its chance to run, so the lookup below would notice if the
    // removal had destroyed the template.
    Frames(1);
    EXPECT_EQ(content.Store().Template("tank/ArmorPlate2").GetComponent<game::TankArmorSkin>(), plate)
        << "the template is never destroyed";
}

TEST_F(TankSkinTest, APieceHiddenWithItsParentIsShownByTheToggle) {
    game::TankArmorSkin* plate = Part<game::TankArmorSkin>("tank/ArmorPlate2");
    Child("Model/Skirt").SetActive(true);
    // Turning the model off and on disables and enables the skirt without changing its own active
    // flag. The toggle must still find the skirt shown and hide it.
    Child("Model").SetActive(false);
    Child("Model").SetActive(true);
    skin->AddArmor(plate); // the skirt was shown: hidden now
    EXPECT_FALSE(Child("Model/Skirt").ActiveSelf());
}

TEST_F(TankSkinTest, TheSpareGunBecomesTheMainGunWhenItsPartIsShownAndStaysWhenHidden) {
    // Read before the mount, because the mount replaces the current weapon and the old one could
    // not be told from the spare afterwards.
    game::Weapon* mainGun = attack->CurrentWeapon();
    game::TankArmorSkin* plate = Part<game::TankArmorSkin>("tank/ArmorPlate2");
    // The toggle shows the spare gun's object, and that alone puts its weapon in the main slot;
    // the test does not call the attack itself.
    skin->AddArmor(plate);
    game::Weapon* spare = Child("Model/SpareGun").GetComponent<game::TankDulo>();
    EXPECT_EQ(attack->CurrentWeapon(), spare) << "slot 0 of the attack's weapons";
    EXPECT_NE(spare, mainGun);
    // Hides the spare gun again, yet the attack goes on holding its weapon.
    skin->RemoveArmor(plate);
    EXPECT_EQ(attack->CurrentWeapon(), spare) << "nothing switches the gun back";
}

// --- Materials ---------------------------------------------------------------------------------

TEST_F(TankSkinTest, OneMaterialReachesEveryMeshAndSlotInactiveOnesIncludedAndTheResetGivesEachItsOwn) {
    // Mounted before the first change, so its mesh is among those whose own look is remembered.
    // The plate added further down is mounted after that change.
    skin->AddSpeed(Part<game::TankSpeedSkin>("tank/SpeedPart0"));
    // None of the meshes checked here wears Silver by itself, so finding it on one means that the
    // swap put it there.
    engine::Material* gold = Game("Silver");
    skin->ChangeMainMaterial(gold);
    EXPECT_EQ(Slot("Model/Hull"), gold);
    EXPECT_EQ(Slot("Model/Hull", 1), gold);
    EXPECT_EQ(Slot("Model/Skirt"), gold) << "an inactive piece too";
    EXPECT_NE(Slot("Tower/TowerMesh"), gold) << "the turret is not under the model";
    game::TankArmorSkin* later = skin->AddArmor(Part<game::TankArmorSkin>("tank/ArmorPlate0"));
    engine::MeshRenderer* laterMesh = later->GetComponentInChildren<engine::MeshRenderer>(true);
    EXPECT_NE(laterMesh->GetMaterial().Get(), gold)
        << "a part mounted meanwhile keeps its template's material";
    // A second change with no reset between. The look remembered at the first must survive it;
    // remembering again now would make the reset hand Silver back.
    skin->ChangeMainMaterial(gold);
    skin->ResetMaterial();
    EXPECT_EQ(Slot("Model/Hull"), Game("TeamBlue"));
    EXPECT_EQ(Slot("Model/Hull", 1), Game("Visor"));
    EXPECT_EQ(Slot("Model/Skirt"), Game("Gunmetal"));
    EXPECT_EQ(Under("Model/Base").size(), 2u);
    // Child 0 is the speed part because it was mounted before the plate; children keep the order
    // of mounting.
    engine::MeshRenderer* speedMesh = Child("Model/Base")
                                          .GetTransform()
                                          .GetChild(0)
                                          .GetSceneObject()
                                          .GetComponentInChildren<engine::MeshRenderer>(true);
    EXPECT_EQ(speedMesh->GetMaterial().Get(), Game("Gunmetal")) << "its own again";
}

// The skirt is no renderer of the blink, whose own memory is the look of its renderers.
TEST_F(TankSkinTest, EachFirstChangeAfterAResetTakesTheLookTheMeshesWearThen) {
    skin->ChangeMainMaterial(Game("Silver"));
    skin->ResetMaterial();
    // Changed by hand between the two rounds. If the memory of the first round were still in use,
    // the last reset would bring back Gunmetal and not Visor.
    Child("Model/Skirt").GetComponent<engine::MeshRenderer>()->SetMaterial(Game("Visor"));
    skin->ChangeMainMaterial(Game("Silver"));
    skin->ResetMaterial();
    EXPECT_EQ(Slot("Model/Skirt"), Game("Visor"));
}

TEST_F(TankSkinTest, AResetWithNothingRememberedGivesTheDefaultMaterial) {
    // No change came before, so there is no look to return to. Each mesh gets the default as its
    // single material: the hull drops from two slots to one, and the skirt loses its Gunmetal.
    skin->ResetMaterial();
    EXPECT_EQ(Slot("Model/Hull"), Game("TeamBlue"));
    EXPECT_EQ(Child("Model/Hull").GetComponent<engine::MeshRenderer>()->Materials().size(), 1u);
    EXPECT_EQ(Slot("Model/Skirt"), Game("TeamBlue"));
}

TEST_F(TankSkinTest, ABlinkEndsOnTheChangedLookAndAfterTheResetOnEachRenderersOwn) {
    Frames(1);
    health->Damage(1);
    EXPECT_EQ(Slot("Model/Hull"), Game("Blink"));
    // The hull wears the blink material at this moment, so what is remembered as its own look must
    // not be simply what it shows.
    skin->ChangeMainMaterial(Game("Silver"));
    // Long enough for the blink to end. It then puts back the look it holds, which by now has to
    // be Silver.
    Seconds(0.2);
    EXPECT_EQ(Slot("Model/Hull"), Game("Silver"));
    // The turret mesh is outside the model and is not painted by the change itself. It turns
    // Silver only when the blink restores its renderers.
    EXPECT_EQ(Slot("Tower/TowerMesh"), Game("Silver")) << "the blink was told of the change";
    health->Damage(1);
    // Again in the middle of a blink: the reset has to correct both the meshes and the look the
    // blink will put back when it ends.
    skin->ResetMaterial();
    EXPECT_EQ(Slot("Model/Hull", 1), Game("Visor")) << "the reset shows the own look at once";
    Seconds(0.2);
    EXPECT_EQ(Slot("Model/Hull"), Game("TeamBlue"));
    EXPECT_EQ(Slot("Model/Hull", 1), Game("Visor")) << "not the blink caught at the first change";
    EXPECT_EQ(Slot("Tower/TowerMesh"), Game("Silver")) << "outside the model: the blink keeps the change";
}

// --- The drone ---------------------------------------------------------------------------------

TEST_F(TankSkinTest, ADroneStartsThirtyAboveInTheModelsFrameDetachedAndEachCallMakesANewOne) {
    // The turn and the scale below make the model's frame differ from the world's, so a drone
    // placed 30 world units up would miss the spot.
    tank->GetTransform().SetEulerAngles({0, 90, 0});
    Child("Model").GetTransform().SetLocalScale({2, 2, 2});
    // 30 units up in a frame scaled by 2 is 60 in the world, and the turn about y does not tilt
    // it. Taken now because the tank moves later while the drone must stay.
    const Vector3 spawn = Child("Model").GetTransform().TransformPoint({0, 30, 0});
    auto* droneTemplate = Part<game::BlueArmyDrone>("tank/Drone");
    game::BlueArmyDrone* first = skin->AddDrone(droneTemplate, zone);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, droneTemplate);
    EXPECT_EQ(first->GetTransform().Parent(), nullptr) << "detached to the scene";
    EXPECT_LT(glm::length(first->GetTransform().Position() - spawn), 1e-3f);
    EXPECT_NEAR(spawn.y, 60, 1e-3f);
    EXPECT_TRUE(first->GetSceneObject().ActiveInHierarchy());
    // The tank leaves while the drone must stay put, which holds only if it has no parent.
    tank->GetTransform().SetPosition({-10, 0, 0});
    EXPECT_LT(glm::length(first->GetTransform().Position() - spawn), 1e-3f) << "does not follow the tank";
    game::BlueArmyDrone* second = skin->AddDrone(droneTemplate, zone);
    EXPECT_NE(second, first);
    Frames(1);
    EXPECT_TRUE(first->GetSceneObject().ActiveInHierarchy()) << "earlier drones live on";
}

TEST_F(TankSkinTest, ADroneFromAnInactiveTemplateIsActivated) {
    // Inherits everything from the game's drone but is switched off. A copy starts out switched
    // off as well, so the skin has to activate it.
    content.Template(
        "ParkedDrone",
        R"({"template": "tank/Drone", "name": "ParkedDrone", "active": false})");
    game::BlueArmyDrone* drone =
        skin->AddDrone(content.Store().Template("ParkedDrone").GetComponent<game::BlueArmyDrone>(), zone);
    EXPECT_TRUE(drone->GetSceneObject().ActiveInHierarchy());
}

// --- Content checks ----------------------------------------------------------------------------

TEST_F(TankSkinTest, AModelWithoutAPartOrWithAKeyTwiceFailsTheLoadNamingTheField) {
    // A single valid in-model part. One copy would load; the last case lists it twice to get the
    // same key two times.
    const std::string entry =
        R"({"UpgradeKey": {"template": "tank/ArmorPlate2", "component": "TankArmorSkin"}})";
    // All five required references, so the cases built on it can only fail in the in-model list
    // they append.
    const std::string full = R"("_baseContainer": {"ref": "."}, "_towerContainer": {"ref": "."},
        "_defaultMaterial": {"asset": "materials/TeamBlue"}, "_blinkEffect": {"ref": ".", "component": "DamageBlinkEffect"},
        "_droneWaypath": {"ref": ".", "component": "DronePatrolWaypath"})";
    struct Case {
        std::string Fields;
        const char* Field;
    };
    // The first five cases each leave out exactly the field they expect to see named. The last two
    // are complete but have a bad list: an entry without its key, and a repeated key.
    const std::vector<Case> cases = {
        {R"("_towerContainer": {"ref": "."}, "_defaultMaterial": {"asset": "materials/TeamBlue"},
            "_blinkEffect": {"ref": ".", "component": "DamageBlinkEffect"},
            "_droneWaypath": {"ref": ".", "component": "DronePatrolWaypath"})",
         "_baseContainer"},
        {R"("_baseContainer": {"ref": "."}, "_defaultMaterial": {"asset": "materials/TeamBlue"},
            "_blinkEffect": {"ref": ".", "component": "DamageBlinkEffect"},
            "_droneWaypath": {"ref": ".", "component": "DronePatrolWaypath"})",
         "_towerContainer"},
        {R"("_baseContainer": {"ref": "."}, "_towerContainer": {"ref": "."},
            "_blinkEffect": {"ref": ".", "component": "DamageBlinkEffect"},
            "_droneWaypath": {"ref": ".", "component": "DronePatrolWaypath"})",
         "_defaultMaterial"},
        {R"("_baseContainer": {"ref": "."}, "_towerContainer": {"ref": "."},
            "_defaultMaterial": {"asset": "materials/TeamBlue"},
            "_droneWaypath": {"ref": ".", "component": "DronePatrolWaypath"})",
         "_blinkEffect"},
        {R"("_baseContainer": {"ref": "."}, "_towerContainer": {"ref": "."},
            "_defaultMaterial": {"asset": "materials/TeamBlue"},
            "_blinkEffect": {"ref": ".", "component": "DamageBlinkEffect"})",
         "_droneWaypath"},
        {full + R"(, "_inModelUprades": [{"UpgradeVisuals": []}])", "_inModelUprades[0].UpgradeKey"},
        {full + R"(, "_inModelUprades": [)" + entry + ", " + entry + "]", "_inModelUprades[1].UpgradeKey"},
    };
    int i = 0;
    for (const Case& c : cases) {
        // A new name per case, so that no case is answered with a template made for an earlier
        // one.
        const std::string name = "BadSkin" + std::to_string(i++);
        // TankSkin comes fourth, at index 3, which gives the "components[3]." in the expected
        // message. The components before it are on the same object so that the "." references
        // resolve.
        content.Template(name, R"({"name": "Model", "components": [{"type": "Health"},
            {"type": "DamageBlinkEffect", "_health": {"ref": ".", "component": "Health"}, "_blink": {"asset": "materials/Blink"}},
            {"type": "DronePatrolWaypath"}, {"type": "TankSkin", )" +
                                   c.Fields + "}]}");
        // Brings in the assets and templates the fields name. Without them the load could fail for
        // a missing file and not for the field under test.
        testing_support::CopyNamedContent(c.Fields, content.Dir());
        try {
            content.Store().Template(name);
            ADD_FAILURE() << c.Field << " loaded";
        } catch (const engine::ContentError& e) {
            // The message must hold the full path. For the repeated key that is
            // "components[3]._inModelUprades[1].UpgradeKey": the second entry is blamed, not the
            // first.
            EXPECT_NE(std::string(e.what()).find(std::string("components[3].") + c.Field), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(TankSkinTest, ASpareGunWithoutItsTankOrItsWeaponFailsTheLoadNamingTheField) {
    // Each case gives one of the two references and expects the other to be named. Both components
    // are on the object, so only the missing reference can be at fault.
    const std::vector<std::pair<std::string, const char*>> cases = {
        {R"("_wearpon": {"ref": ".", "component": "TankDulo"})", "_tank"},
        {R"("_tank": {"ref": ".", "component": "BlueArmyTank"})", "_wearpon"},
    };
    int i = 0;
    for (const auto& [fields, field] : cases) {
        const std::string name = "BadSpareGun" + std::to_string(i++);
        // The component under test is third in the list, index 2, hence the prefix checked below.
        content.Template(
            name, R"({"name": "SpareGun", "components": [{"type": "BlueArmyTank"}, {"type": "TankDulo"},
            {"type": "WearponSkinDopelganger", )" +
                      fields + "}]}");
        try {
            content.Store().Template(name);
            ADD_FAILURE() << field << " loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("components[2].") + field), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(TankSkinTest, AWeaponWithoutAModelOrANullTemplateIsRefusedNamingIt) {
    // Has its muzzle and effect but no model, so the template itself loads and the refusal comes
    // only when it is mounted.
    content.Template(
        "BareGun",
        R"({"name": "BareGun", "components": [{"type": "MachineGun", "_muzzlesLeft": [{"ref": "."}],
        "_leftMuzzleVFX": {"ref": ".", "component": "ParticleSystem"}}, {"type": "ParticleSystem"}]})");
    try {
        skin->AddWeapon(content.Store().Template("BareGun").GetComponent<game::MachineGun>());
        ADD_FAILURE() << "mounted";
    } catch (const engine::ArgumentNullError& e) {
        // The message must say which argument was null; the exception type alone would not tell a
        // missing model from a missing weapon.
        EXPECT_NE(std::string(e.what()).find("model"), std::string::npos) << e.what();
    }
    EXPECT_THROW(skin->AddArmor(nullptr), engine::ArgumentNullError);
    // Both refusals come before anything is listed, so a failed mount leaves no entry behind.
    EXPECT_TRUE(skin->Weapons().empty());
}

} // namespace
