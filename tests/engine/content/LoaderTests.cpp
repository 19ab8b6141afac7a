// Scenes, templates and assets load as written: every field kind, nested templates with
// overrides, references inside files, to assets and to templates, and load-time checks.
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/content/ContentError.h"
#include "engine/content/LoadCheck.h"
#include "engine/scene/Instantiate.h"

namespace {
using namespace contenttest;
using engine::SceneObject;

// Members are built in the order declared, so the folder and registry exist before the store that
// takes them, and they are destroyed in reverse, with the folder deleted last. The constructor
// body runs after all four are built, so the types are registered once the store exists but before
// any load.
class Loader : public testing::Test {
protected:
    Loader() { RegisterTestTypes(registry); }
    // Replaces scenes/Main.json in this test's own folder, then loads it by its bare name into the
    // fixture's scene.
    void Load(const std::string& sceneJson) {
        content.Write("scenes/Main.json", sceneJson);
        store.LoadScene(scene, "Main");
    }
    // Throws when the path is missing, so the test stops with the path in the message rather than
    // using a null pointer. Tests that ask whether an object exists call scene.Find directly.
    SceneObject& Find(const std::string& path) {
        SceneObject* o = scene.Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }

    TempContent content;
    engine::TypeRegistry registry;
    engine::ContentStore store{registry, content.Dir()};
    engine::Scene scene{"Main"};
};

TEST_F(Loader, ReadsObjectsAndEveryFieldKind) {
    // Values differ from the defaults in the header wherever a read is being proved: Damage is 7
    // against 1, and Mode is Burst against Single. The child's Gun gives only a Tint, which leaves
    // the rest at their defaults.
    Load(R"({"objects": [
        {"name": "Root", "tag": "Player", "layer": 3, "active": false,
         "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
         "components": [{"type": "Gun", "Armed": true, "Damage": 7, "Spread": 0.25, "Label": "main",
            "Mode": "Burst", "Size": [1, 2], "Offset": [0, 1, 0.5], "Extra": [1, 2, 3, 4], "Aim": [0, 90, 0],
            "Tint": "#ff000080", "Reload": {"Enabled": true, "Value": 1.5},
            "Stages": [{"Value": 1}, {"Enabled": true}], "Tags": ["a", "b"]}],
         "children": [{"name": "Child", "components": [{"type": "Gun", "Tint": [0, 0.5, 1]}]}]}]})");
    SceneObject& root = Find("Root");
    EXPECT_EQ(root.Tag(), "Player");
    EXPECT_EQ(root.Layer(), 3);
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_EQ(root.GetTransform().LocalPosition(), engine::Vector3(1, 2, 3));
    // Rotation is written as angles but kept as a quaternion, so converting back needs a tolerance
    // instead of an exact match.
    EXPECT_NEAR(engine::math::EulerAngles(root.GetTransform().LocalRotation()).y, 90, 1e-3);
    EXPECT_EQ(root.GetTransform().LocalScale(), engine::Vector3(2, 2, 2));
    const Gun& g = *root.GetComponent<Gun>();
    EXPECT_TRUE(g.Armed);
    EXPECT_EQ(g.Damage, 7);
    EXPECT_DOUBLE_EQ(g.Spread, 0.25);
    EXPECT_EQ(g.Label, "main");
    EXPECT_EQ(g.Mode, FireMode::Burst);
    EXPECT_EQ(g.Size, engine::Vector2(1, 2));
    EXPECT_EQ(g.Offset, engine::Vector3(0, 1, 0.5f));
    EXPECT_EQ(g.Extra, engine::Vector4(1, 2, 3, 4));
    EXPECT_NEAR(engine::math::Rotate(g.Aim, engine::math::Forward).x, 1, 1e-5) << "yaw 90 turns +z toward +x";
    // The hex pairs are red, green, blue and alpha: ff is 255/255 = 1 and 80 is 128/255.
    EXPECT_EQ(g.Tint, engine::Color(1, 0, 0, 128 / 255.0f));
    EXPECT_TRUE(g.Reload.Enabled);
    EXPECT_FLOAT_EQ(g.Reload.Value, 1.5f);
    // An assertion, since the lines below index the array and must not run if it is short.
    ASSERT_EQ(g.Stages.size(), 2u);
    EXPECT_FLOAT_EQ(g.Stages[0].Value, 1);
    // Elements are read one by one with their own defaults: the first gives only Value, so Enabled
    // stays false, and the second gives only Enabled.
    EXPECT_FALSE(g.Stages[0].Enabled);
    EXPECT_TRUE(g.Stages[1].Enabled);
    EXPECT_EQ(g.Tags, (std::vector<std::string>{"a", "b"}));
    // A colour given as three numbers gets an alpha of 1.
    EXPECT_EQ(Find("Root/Child").GetComponent<Gun>()->Tint, engine::Color(0, 0.5f, 1, 1));
    EXPECT_EQ(Find("Root/Child").GetComponent<Gun>()->Damage, 1) << "omitted fields keep the constructor's default";
}

TEST_F(Loader, DerivedTypeReadsItsBaseFields) {
    // The defaults are Damage 1 and Weight 100, so 9 and 5 can only have come from the file, one
    // through Base<Gun>() and one through HeavyGun's own field.
    Load(R"({"objects": [{"name": "A", "components": [{"type": "HeavyGun", "Damage": 9, "Weight": 5}]}]})");
    const HeavyGun& h = *Find("A").GetComponent<HeavyGun>();
    EXPECT_EQ(h.Damage, 9);
    EXPECT_EQ(h.Weight, 5);
}

TEST_F(Loader, ResolvesReferencesWithinTheFile) {
    // Shooter names Enemy, which comes later in the file, so references can only be resolved once
    // the objects they name exist. Paths start at the top of the scene and join names with
    // slashes.
    Load(R"({"objects": [
        {"name": "Shooter", "components": [{"type": "Gun", "Target": {"ref": "Enemy"},
            "Muzzle": {"ref": "Shooter/Barrel/Tip"}, "Points": [{"ref": "Enemy"}, null, {"ref": "Shooter"}]}],
         "children": [{"name": "Barrel", "children": [{"name": "Tip"}]}]},
        {"name": "Enemy", "components": [{"type": "Gun"}, {"type": "Health"}, {"type": "Health", "Max": 3}]},
        {"name": "Picker", "components": [{"type": "Gun", "Projectile": {"ref": "Enemy", "component": "Gun"}}]}]})");
    const Gun& g = *Find("Shooter").GetComponent<Gun>();
    // Enemy holds a Gun and then two Health components. The field's type skips the Gun, and the
    // first Health wins over the one with Max 3.
    EXPECT_EQ(g.Target.Get(), Find("Enemy").GetComponent<Health>()) << "the first component that is a Health";
    EXPECT_EQ(g.Muzzle.Get(), &Find("Shooter/Barrel/Tip"));
    ASSERT_EQ(g.Points.size(), 3u);
    EXPECT_EQ(g.Points[0].Get(), &Find("Enemy"));
    // A null entry keeps its place as an empty reference, so the array still has three elements
    // and the third stays at index 2.
    EXPECT_FALSE(g.Points[1]);
    EXPECT_EQ(g.Points[2].Get(), &Find("Shooter"));
    EXPECT_EQ(Find("Picker").GetComponent<Gun>()->Projectile.Get(), Find("Enemy").GetComponent<Gun>());
}

TEST_F(Loader, AssetsLoadOnceAndAreShared) {
    // Prices names More and More names Prices, so loading has to link back to the table already
    // being loaded instead of starting it again. The scene then names the same table with and
    // without the .json ending.
    content.Write("assets/tables/Prices.json", R"({"type": "PriceTable", "Prices": [10, 20], "Next": {"asset": "tables/More"}})");
    content.Write("assets/tables/More.json", R"({"type": "PriceTable", "Prices": [30], "Next": {"asset": "tables/Prices"}})");
    Load(R"({"objects": [{"name": "A", "components": [{"type": "Gun", "Table": {"asset": "tables/Prices"}}]},
                         {"name": "B", "components": [{"type": "Gun", "Table": {"asset": "tables/Prices.json"}}]}]})");
    const PriceTable* t = Find("A").GetComponent<Gun>()->Table.Get();
    ASSERT_TRUE(t);
    EXPECT_EQ(t, Find("B").GetComponent<Gun>()->Table.Get());
    // Asking the store directly after the scene load returns the same object, so the comparison is
    // of addresses, not of contents.
    EXPECT_EQ(t, &store.LoadAsset<PriceTable>("tables/Prices"));
    EXPECT_EQ(t->Prices, (std::vector<int>{10, 20}));
    EXPECT_EQ(t->AssetPath(), "tables/Prices");
    EXPECT_EQ(t->Name(), "Prices");
    EXPECT_EQ(t->SourceFile(), content.Dir() + "/assets/tables/Prices.json") << "as load errors name it";
    ASSERT_TRUE(t->Next);
    EXPECT_EQ(t->Next->Prices, (std::vector<int>{30}));
    EXPECT_EQ(t->Next->Next.Get(), t) << "assets may name each other";
    // The file is already loaded as a PriceTable, and asking for it as another type throws rather
    // than handing back the wrong object.
    EXPECT_THROW(store.LoadAsset<OtherAsset>("tables/Prices"), engine::ContentError);
}

TEST_F(Loader, RunsLoadChecksAfterFieldsAndOverrides) {
    content.Write("templates/Unit.json", R"({"name": "Unit", "components": [{"type": "Health", "Resistance": 2}]})");
    // A has Current 8 over Max 5 and Resistance 0, so both corrections apply. B starts from the
    // template's 2 and is overridden to -3; the key "." addresses the root of the instance.
    Load(R"({"objects": [
        {"name": "A", "components": [{"type": "Health", "Max": 5, "Current": 8, "Resistance": 0}]},
        {"template": "Unit", "name": "B", "overrides": {".": {"fields": {"Health": {"Resistance": -3}}}}}]})");
    const Health& a = *Find("A").GetComponent<Health>();
    EXPECT_FLOAT_EQ(a.Resistance, 1) << "a resistance of 0 or less becomes 1";
    EXPECT_FLOAT_EQ(a.Current, 5) << "health at most its maximum";
    const Health& b = *Find("B").GetComponent<Health>();
    // Had the check run only before the override, this would still be -3.
    EXPECT_FLOAT_EQ(b.Resistance, 1);
    EXPECT_EQ(b.LoadedCalls, 1) << "once, after the override";
}

// A plain struct with its own check, as a field and in an array: each check runs once, right
// after its struct is read, and knows where it was read from.
struct Checked {
    float Value = 0;
    // Not a reflected field, so it holds only what Check records.
    std::string SeenAt;
    static void Reflect(engine::TypeBuilder<Checked>& t) { t.Field("Value", &Checked::Value).OnLoaded(&Checked::Check); }
    void Check() {
        // The location is available only while a check runs, so it has to be copied here to be
        // compared after the load.
        SeenAt = engine::LoadCheckLocation();
        if (Value < 0) Value = 0;
    }
};
class Holder : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Holder>& t) {
        t.Field("One", &Holder::One).Field("Many", &Holder::Many).OnLoaded(&Holder::Check);
    }
    // Runs after the checks of One and Many, so it would record an element's location if those did
    // not restore the owner's.
    void Check() { SeenAt = engine::LoadCheckLocation(); }
    Checked One;
    std::vector<Checked> Many;
    std::string SeenAt;
};

TEST_F(Loader, RunsTheChecksOfNestedStructsWhereTheyWereRead) {
    // Holder is not in RegisterTestTypes, so it must be registered before the load meets its name.
    registry.RegisterComponent<Holder>();
    Load(R"({"objects": [{"name": "A", "components": [{"type": "Holder", "One": {"Value": -2},
        "Many": [{"Value": 1}, {"Value": -1}]}]}]})");
    const Holder& h = *Find("A").GetComponent<Holder>();
    EXPECT_FLOAT_EQ(h.One.Value, 0);
    EXPECT_FLOAT_EQ(h.Many[1].Value, 0);
    EXPECT_FLOAT_EQ(h.Many[0].Value, 1);
    const std::string file = content.Dir() + "/scenes/Main.json: ";
    // A location is the file, a colon and a space, then the JSON path with indexes counted from 0.
    // The second element of Many is therefore Many[1].
    EXPECT_EQ(h.One.SeenAt, file + "objects[0].components[0].One");
    EXPECT_EQ(h.Many[1].SeenAt, file + "objects[0].components[0].Many[1]");
    EXPECT_EQ(h.SeenAt, file + "objects[0].components[0]") << "the owner's own check still names the owner";
    EXPECT_EQ(engine::LoadCheckLocation(), "") << "nothing is left set once the load is done";
}

class Templates : public Loader {
protected:
    Templates() {
        // A turret whose gun aims through its own muzzle, inside a tank that points at the turret.
        content.Write("templates/units/Turret.json", R"({"name": "Turret",
            "components": [{"type": "Gun", "Damage": 2, "Muzzle": {"ref": "Muzzle"}, "Target": {"ref": ".", "component": "Health"}},
                           {"type": "Health"}],
            "children": [{"name": "Muzzle", "transform": {"position": [0, 0, 1]}}]})");
        // The nested turret gives no name and so keeps "Turret" from its own template, which is
        // the name used in the tank's reference and in the scene's overrides.
        content.Write("templates/units/Tank.json", R"({"name": "Tank", "tag": "Tank",
            "components": [{"type": "Gun", "Muzzle": {"ref": "Turret/Muzzle"}, "Projectile": {"template": "Shell"}}],
            "children": [{"template": "units/Turret", "transform": {"position": [0, 1, 0]},
                          "overrides": {"Muzzle": {"active": false}}}]})");
        content.Write("templates/Shell.json", R"({"name": "Shell", "components": [{"type": "Gun", "Muzzle": {"ref": "Tip"}}],
            "children": [{"name": "Tip"}]})");
    }
};

TEST_F(Templates, NestedInstancesWithOverridesAndOwnReferences) {
    // Tank1 takes the template as it is, while Tank2 changes it at several depths. Override keys
    // use the names from the template, so "Turret/Muzzle" finds the object that the same entry
    // renames to Nozzle, but Watcher's scene reference uses the new name.
    Load(R"({"objects": [
        {"template": "units/Tank", "name": "Tank1"},
        {"template": "units/Tank", "name": "Tank2", "tag": "Boss", "transform": {"position": [5, 0, 0]},
         "overrides": {"Turret": {"fields": {"Gun": {"Damage": 9}}, "children": [{"name": "Flag"}]},
                       "Turret/Muzzle": {"active": true, "name": "Nozzle"}},
         "components": [{"type": "Health", "Max": 50}], "children": [{"name": "Antenna"}]},
        {"name": "Watcher", "components": [{"type": "Gun", "Muzzle": {"ref": "Tank2/Turret/Nozzle"},
                                            "Target": {"ref": "Tank2"}}]}]})");
    SceneObject& t1 = Find("Tank1");
    SceneObject& t2 = Find("Tank2");
    EXPECT_EQ(t1.Tag(), "Tank");
    EXPECT_EQ(t2.Tag(), "Boss");
    EXPECT_EQ(t2.GetTransform().LocalPosition(), engine::Vector3(5, 0, 0));
    EXPECT_EQ(Find("Tank1/Turret").GetTransform().LocalPosition(), engine::Vector3(0, 1, 0));
    EXPECT_FALSE(Find("Tank1/Turret/Muzzle").ActiveSelf()) << "the tank template's override of the turret";
    // The tank template turned the muzzle off and the scene turns it on again, so the outermost
    // override is the last to apply.
    EXPECT_TRUE(Find("Tank2/Turret/Nozzle").ActiveSelf()) << "the scene's override of the tank's override";
    EXPECT_EQ(Find("Tank1/Turret").GetComponent<Gun>()->Damage, 2);
    EXPECT_EQ(Find("Tank2/Turret").GetComponent<Gun>()->Damage, 9);
    EXPECT_TRUE(scene.Find("Tank2/Turret/Flag"));
    EXPECT_TRUE(scene.Find("Tank2/Antenna"));
    // The tank template has no Health, so this one comes from the components listed on the scene's
    // instance, and it is what Watcher's Target finds.
    EXPECT_FLOAT_EQ(t2.GetComponent<Health>()->Max, 50);

    // References inside a template resolve inside each instance.
    const Gun& g1 = *Find("Tank1/Turret").GetComponent<Gun>();
    EXPECT_EQ(g1.Muzzle.Get(), &Find("Tank1/Turret/Muzzle"));
    EXPECT_EQ(g1.Target.Get(), Find("Tank1/Turret").GetComponent<Health>());
    EXPECT_EQ(t1.GetComponent<Gun>()->Muzzle.Get(), &Find("Tank1/Turret/Muzzle"));
    // The tank template wrote this path as "Turret/Muzzle", yet it still reaches the object after
    // the rename.
    EXPECT_EQ(t2.GetComponent<Gun>()->Muzzle.Get(), &Find("Tank2/Turret/Nozzle"));
    EXPECT_EQ(Find("Watcher").GetComponent<Gun>()->Muzzle.Get(), &Find("Tank2/Turret/Nozzle"));
    EXPECT_EQ(Find("Watcher").GetComponent<Gun>()->Target.Get(), t2.GetComponent<Health>());

    // A template named by a field is built once in the store and shared.
    const Gun* shell = t1.GetComponent<Gun>()->Projectile.Get();
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell, t2.GetComponent<Gun>()->Projectile.Get());
    EXPECT_EQ(&shell->GetSceneObject(), &store.Template("Shell"));
    EXPECT_EQ(scene.Find("Shell"), nullptr) << "templates live outside the scene";
}

TEST_F(Templates, OverridingAReferenceReplacesTheTemplatesOne) {
    Load(R"({"objects": [
        {"name": "Other"},
        {"template": "units/Turret", "name": "A", "overrides": {".": {"fields": {"Gun": {"Muzzle": null}}}}},
        {"template": "units/Turret", "name": "B", "overrides": {".": {"fields": {"Gun": {"Muzzle": {"ref": "Other"}}}}}}]})");
    EXPECT_FALSE(Find("A").GetComponent<Gun>()->Muzzle);
    EXPECT_EQ(Find("B").GetComponent<Gun>()->Muzzle.Get(), &Find("Other"));
}

TEST_F(Templates, InstantiatedCopyPointsIntoItself) {
    SceneObject& source = store.Template("Shell");
    EXPECT_FALSE(source.GetComponent<Gun>()->IsWoken()) << "templates never wake";
    // Instantiate takes no scene here, so one is made active around the call. It is cleared
    // afterwards because this scene is destroyed with the fixture and the active pointer would
    // outlive it.
    engine::Scene::SetActive(&scene);
    SceneObject& copy = engine::Instantiate(source);
    engine::Scene::SetActive(nullptr);
    const Gun& g = *copy.GetComponent<Gun>();
    ASSERT_TRUE(g.Muzzle);
    // Tip is looked up under the copy, so the test fails if the copied reference still points at
    // the template's Tip.
    EXPECT_EQ(&g.Muzzle->GetTransform(), copy.GetTransform().Find("Tip"));
    EXPECT_TRUE(g.IsWoken());
}

TEST_F(Loader, SceneObjectsWakeWhenTheLoadEnds) {
    // No outer batch is open here, so waking is finished by the time Load returns. B is inactive
    // and its component stays unwoken.
    Load(R"({"objects": [{"name": "A", "components": [{"type": "Gun"}]}, {"name": "B", "active": false,
        "components": [{"type": "Gun"}]}]})");
    EXPECT_TRUE(Find("A").GetComponent<Gun>()->IsWoken());
    EXPECT_FALSE(Find("B").GetComponent<Gun>()->IsWoken());
}

TEST_F(Loader, OuterBatchHoldsHooksUntilItEnds) {
    content.Write("scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Gun"}]}]})");
    {
        // The inner braces set the length of the batch: leaving them destroys it, and the held
        // hooks run then. LoadScene returning is not enough while this outer batch is open.
        engine::Scene::CreationBatch batch(scene);
        store.LoadScene(scene, "Main");
        EXPECT_FALSE(Find("A").GetComponent<Gun>()->IsWoken()) << "injection happens here, before anything wakes";
    }
    EXPECT_TRUE(Find("A").GetComponent<Gun>()->IsWoken());
}

TEST(ContentCheck, LoadsEveryFileAndReportsTheFirstBrokenOne) {
    TempContent content;
    content.Write("assets/a.json", R"({"type": "OtherAsset", "Value": 1})");
    content.Write("templates/x/T.json", R"({"name": "T"})");
    content.Write("scenes/Main.json", R"({"objects": [{"template": "x/T"}]})");
    content.Write("scenes/Other.json", R"({"objects": []})");
    engine::TypeRegistry registry;
    RegisterTestTypes(registry);
    {
        engine::ContentStore store(registry, content.Dir());
        // One asset, one template and two scenes make 4. The template counts once, though a scene
        // also uses it.
        EXPECT_EQ(store.CheckAll().size(), 4u);
    }
    content.Write("templates/x/Broken.json", R"({"name": "B", "layer": "x"})");
    // A new store, so nothing kept by the first one can take the place of reading the folder
    // again.
    engine::ContentStore store(registry, content.Dir());
    try {
        store.CheckAll();
        // Reached only if nothing was thrown, which would mean the broken file went unnoticed.
        FAIL();
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.File(), content.Dir() + "/templates/x/Broken.json");
        // The layer is a string where a number is expected; the path is relative to the top of the
        // template file.
        EXPECT_EQ(e.JsonPath(), "layer");
    }
}

TEST(TypeRegistryRules, NamesAreUniqueAndRegistrationRepeats) {
    engine::TypeRegistry registry;
    RegisterTestTypes(registry);
    // Registering the same types under the same names again is accepted, so shared setup code may
    // run twice on one registry.
    RegisterTestTypes(registry);
    EXPECT_TRUE(registry.FindComponent("Gun"));
    // The name is already taken by a different type, so this throws instead of replacing Gun.
    EXPECT_THROW(registry.RegisterComponent<Health>("Gun"), engine::InvalidOperationError);
    // The names come back sorted, not in the order registered, which was Health, Gun, HeavyGun.
    // Neither the repeat nor the failed call added an entry.
    EXPECT_EQ(registry.ComponentNames(), (std::vector<std::string>{"Gun", "Health", "HeavyGun"}));
}

} // namespace
