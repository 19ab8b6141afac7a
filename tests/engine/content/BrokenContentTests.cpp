// Every kind of broken content file fails with the file and the JSON path of the problem.
#include <gtest/gtest.h>

#include <map>

#include "ContentFixture.h"

namespace {
using namespace contenttest;

struct BrokenCase {
    const char* Name;
    std::map<std::string, std::string> Files; // relative to the content folder; the scene is scenes/Main.json
    const char* File;                         // the file the error must name (relative)
    const char* JsonPath;
    const char* Reason; // a part of the reason
};

const std::string Tank = R"({"name": "Tank", "components": [{"type": "Health"}], "children": [{"name": "Turret",
    "components": [{"type": "Gun"}]}]})";

const BrokenCase Cases[] = {
    {"broken JSON text", {{"scenes/Main.json", R"({"objects": [ {"name": "A",, ]})"}}, "scenes/Main.json", "", "invalid JSON"},
    {"scene is not an object", {{"scenes/Main.json", "[]"}}, "scenes/Main.json", "", "expected a scene"},
    {"unknown scene key", {{"scenes/Main.json", R"({"objets": []})"}}, "scenes/Main.json", "objets", "unknown key"},
    {"object without a name", {{"scenes/Main.json", R"({"objects": [{"tag": "X"}]})"}}, "scenes/Main.json", "objects[0]",
     "needs a \"name\""},
    {"unknown object key", {{"scenes/Main.json", R"({"objects": [{"name": "A", "colour": 1}]})"}}, "scenes/Main.json",
     "objects[0].colour", "unknown key \"colour\""},
    {"name with a slash", {{"scenes/Main.json", R"({"objects": [{"name": "A/B"}]})"}}, "scenes/Main.json",
     "objects[0].name", "cannot contain '/'"},
    {"layer out of range", {{"scenes/Main.json", R"({"objects": [{"name": "A", "layer": 40}]})"}}, "scenes/Main.json",
     "objects[0].layer", "0..31"},
    {"active not a boolean", {{"scenes/Main.json", R"({"objects": [{"name": "A", "active": 1}]})"}}, "scenes/Main.json",
     "objects[0].active", "expected a boolean, got an integer"},
    {"position of two numbers",
     {{"scenes/Main.json", R"({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})"}}, "scenes/Main.json",
     "objects[0].transform.position", "expected [x, y, z]"},
    {"unknown component type", {{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Halth"}]}]})"}},
     "scenes/Main.json", "objects[0].components[0].type", "unknown component type \"Halth\" (did you mean \"Health\"?)"},
    {"component without a type", {{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"Max": 1}]}]})"}},
     "scenes/Main.json", "objects[0].components[0]", "needs a \"type\""},
    {"unknown field", {{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Gun", "Damag": 2}]}]})"}},
     "scenes/Main.json", "objects[0].components[0].Damag", "unknown field \"Damag\" of Gun (did you mean \"Damage\"?)"},
    {"string for an integer",
     {{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Gun", "Damage": "2"}]}]})"}},
     "scenes/Main.json", "objects[0].components[0].Damage", "expected an integer, got a string"},
    {"fraction for an integer",
     {{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Gun", "Damage": 2.5}]}]})"}},
     "scenes/Main.json", "objects[0].components[0].Damage", "expected an integer"},
    {"unknown enum name",
     {{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Gun", "Mode": "Auto"}]}]})"}},
     "scenes/Main.json", "objects[0].components[0].Mode", "unknown FireMode value \"Auto\" (one of: Single, Burst)"},
    {"bad colour", {{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Gun", "Tint": "#12"}]}]})"}},
     "scenes/Main.json", "objects[0].components[0].Tint", "expected a colour"},
    {"wrong type inside an array of structs",
     {{"scenes/Main.json",
       R"({"objects": [{"name": "A", "components": [{"type": "Gun", "Stages": [{"Value": 1}, {"Enabled": 3}]}]}]})"}},
     "scenes/Main.json", "objects[0].components[0].Stages[1].Enabled", "expected a boolean"},
    {"unknown field of a nested struct",
     {{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Gun", "Reload": {"Valu": 1}}]}]})"}},
     "scenes/Main.json", "objects[0].components[0].Reload.Valu", "unknown field \"Valu\" of FloatSetting"},
    {"dangling reference",
     {{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Gun", "Muzzle": {"ref": "A/Nope"}}]}]})"}},
     "scenes/Main.json", "objects[0].components[0].Muzzle", "dangling reference \"A/Nope\": no object named \"Nope\" under \"A\""},
    {"reference through a duplicate name",
     {{"scenes/Main.json", R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}],
        "components": [{"type": "Gun", "Points": [{"ref": "A"}, {"ref": "A/B"}]}]}]})"}},
     "scenes/Main.json", "objects[0].components[0].Points[1]", "2 objects are named \"B\" under \"A\""},
    {"reference to a missing component",
     {{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Gun", "Target": {"ref": "A"}}]}]})"}},
     "scenes/Main.json", "objects[0].components[0].Target", "\"A\" has no component that is a Health"},
    {"reference naming the wrong component",
     {{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Gun",
        "Target": {"ref": "A", "component": "Gun"}}]}]})"}},
     "scenes/Main.json", "objects[0].components[0].Target", "Gun is not a Health"},
    {"reference that is a string",
     {{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Gun", "Muzzle": "A"}]}]})"}},
     "scenes/Main.json", "objects[0].components[0].Muzzle", "expected {\"ref\": path}"},
    {"asset given for an object reference",
     {{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Gun", "Muzzle": {"asset": "x"}}]}]})"}},
     "scenes/Main.json", "objects[0].components[0].Muzzle.asset", "not an asset"},
    {"missing asset file",
     {{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Gun", "Table": {"asset": "tables/None"}}]}]})"}},
     "scenes/Main.json", "objects[0].components[0].Table.asset", "no asset \"tables/None\""},
    {"asset of another type",
     {{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Gun", "Table": {"asset": "other"}}]}]})"},
      {"assets/other.json", R"({"type": "OtherAsset", "Value": 2})"}},
     "scenes/Main.json", "objects[0].components[0].Table.asset", "asset \"other\" is a OtherAsset, not a PriceTable"},
    {"unknown asset type", {{"assets/t.json", R"({"type": "PriceTabel"})"}, {"scenes/Main.json",
       R"({"objects": [{"name": "A", "components": [{"type": "Gun", "Table": {"asset": "t"}}]}]})"}},
     "assets/t.json", "type", "unknown asset type \"PriceTabel\" (did you mean \"PriceTable\"?)"},
    {"wrong type inside an asset", {{"assets/t.json", R"({"type": "PriceTable", "Prices": [1, "two"]})"}, {"scenes/Main.json",
       R"({"objects": [{"name": "A", "components": [{"type": "Gun", "Table": {"asset": "t"}}]}]})"}},
     "assets/t.json", "Prices[1]", "expected an integer, got a string"},
    {"asset naming a scene object", {{"assets/t.json", R"({"type": "PriceTable", "Next": {"ref": "A"}})"}, {"scenes/Main.json",
       R"({"objects": [{"name": "A", "components": [{"type": "Gun", "Table": {"asset": "t"}}]}]})"}},
     "assets/t.json", "Next", "takes {\"asset\": path}"},
    {"missing template file", {{"scenes/Main.json", R"({"objects": [{"template": "units/None"}]})"}}, "scenes/Main.json",
     "objects[0].template", "no template \"units/None\""},
    {"template path escaping the folder", {{"scenes/Main.json", R"({"objects": [{"template": "../scenes/Main"}]})"}},
     "scenes/Main.json", "objects[0].template", "not a content path"},
    {"error inside a template names the template",
     {{"templates/units/Tank.json", R"({"name": "Tank", "components": [{"type": "Health", "Max": "lots"}]})"},
      {"scenes/Main.json", R"({"objects": [{"template": "units/Tank"}]})"}},
     "templates/units/Tank.json", "components[0].Max", "expected a number, got a string"},
    {"template that contains itself",
     {{"templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})"},
      {"scenes/Main.json", R"({"objects": [{"template": "Loop"}]})"}},
     "templates/Loop.json", "children[0].template", "contains itself"},
    {"override of a missing object",
     {{"templates/Tank.json", Tank}, {"scenes/Main.json", R"({"objects": [{"template": "Tank", "overrides": {"Tower": {}}}]})"}},
     "scenes/Main.json", "objects[0].overrides.Tower", "no object \"Tower\" in the instance"},
    {"override of a missing component",
     {{"templates/Tank.json", Tank},
      {"scenes/Main.json", R"({"objects": [{"template": "Tank", "overrides": {"Turret": {"fields": {"Health": {}}}}}]})"}},
     "scenes/Main.json", "objects[0].overrides.Turret.fields.Health", "has no Health component"},
    {"override with a wrong value type",
     {{"templates/Tank.json", Tank},
      {"scenes/Main.json", R"({"objects": [{"template": "Tank", "overrides": {"Turret": {"fields": {"Gun": {"Damage": true}}}}}]})"}},
     "scenes/Main.json", "objects[0].overrides.Turret.fields.Gun.Damage", "expected an integer, got a boolean"},
    {"dangling reference inside a template",
     {{"templates/T.json", R"({"name": "T", "components": [{"type": "Gun", "Muzzle": {"ref": "Nozzle"}}]})"},
      {"scenes/Main.json", R"({"objects": [{"template": "T"}]})"}},
     "templates/T.json", "components[0].Muzzle", "no object named \"Nozzle\" under the root"},
    {"missing template in a field",
     {{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Gun", "Projectile": {"template": "Shell"}}]}]})"}},
     "scenes/Main.json", "objects[0].components[0].Projectile.template", "no template \"Shell\""},
};

class BrokenContent : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContent, NamesFileAndJsonPath) {
    const BrokenCase& c = GetParam();
    TempContent content;
    for (const auto& [file, text] : c.Files) content.Write(file, text);
    engine::TypeRegistry registry;
    RegisterTestTypes(registry);
    engine::ContentStore store(registry, content.Dir());
    engine::Scene scene("Main");
    try {
        store.LoadScene(scene, "Main");
        FAIL() << "loaded without an error";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.File(), content.Dir() + "/" + c.File) << e.what();
        EXPECT_EQ(e.JsonPath(), c.JsonPath) << e.what();
        EXPECT_NE(e.Reason().find(c.Reason), std::string::npos) << e.what();
        std::string line = e.what();
        EXPECT_EQ(line.find('\n'), std::string::npos) << "the message is one line";
        EXPECT_EQ(line.rfind(e.File(), 0), 0u) << "the message starts with the file";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenContent, testing::ValuesIn(Cases), [](const auto& info) {
    std::string name = info.param.Name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(BrokenContentFile, MissingSceneFileIsNamed) {
    TempContent content;
    engine::TypeRegistry registry;
    engine::ContentStore store(registry, content.Dir());
    engine::Scene scene("Main");
    try {
        store.LoadScene(scene, "Nowhere");
        FAIL();
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.File(), content.Dir() + "/scenes/Nowhere.json");
        EXPECT_NE(e.Reason().find("cannot read"), std::string::npos);
    }
}

} // namespace
