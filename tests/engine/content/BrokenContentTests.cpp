// Every kind of broken content file fails with the file and the JSON path of the problem.
#include <gtest/gtest.h>

#include <map>

#include "ContentFixture.h"

namespace {
using namespace contenttest;

// One row of the table below: a small content folder with a single fault, and the error that
// loading its Main scene must raise. The fields are filled by position in the rows, so their order
// here must not change alone.
struct BrokenCase {
    // Also becomes the test's name once other characters than letters and digits are turned into
    // underscores, so two rows may not differ in punctuation only.
    const char* Name;
    std::map<std::string, std::string> Files; // relative to the content folder; the scene is scenes/Main.json
    const char* File;                         // the file the error must name (relative)
    // Compared in full, except when it ends in an ellipsis: then the part before it must be the
    // start of the reported path. It is empty when the fault is the whole document, as with a
    // scene that is an array.
    const char* JsonPath;
    const char* Reason; // a part of the reason
};

// Template shared by the override rows. The root has just a Health and its child Turret just one
// Gun, so overriding Gun[3] or a Health on Turret must fail, while the key "." reaches the root's
// Health. It has to stand above Cases: globals of one file are initialised from top to bottom, and
// the table copies this text while it is being built.
const std::string Tank = R"({"name": "Tank", "components": [{"type": "Health"}], "children": [{"name": "Turret",
    "components": [{"type": "Gun"}]}]})";

// One object A with one component; `fields` goes inside the component after its type.
std::string OneComponent(const std::string& type, const std::string& fields) {
    // With Health and "Max": 0 the text becomes {"objects": [{"name": "A", "components": [{"type":
    // "Health", "Max": 0}]}]}. The fields may not be empty, or the comma before them would break
    // the JSON. Both arguments go in unescaped, so the row that passes Gun\\nHealth in C++ source
    // puts a JSON \n escape in the file, which the parser turns into a real line break.
    return R"({"objects": [{"name": "A", "components": [{"type": ")" + type + "\", " + fields + "}]}]}";
}

// Repeats the opening text, adds the inner text and closes as many times: "[", "]", "1" and depth
// 3 give [[[1]]]. It loops instead of calling itself, so building 100000 levels takes no stack and
// only the loader under test meets the depth.
std::string Nested(const std::string& open, const std::string& close, const std::string& inner, size_t depth) {
    std::string text;
    // This is the exact final size, so the appends never have to regrow the buffer. For 100000
    // brackets around one digit it is 2 x 100000 + 1 = 200001 bytes.
    text.reserve((open.size() + close.size()) * depth + inner.size());
    for (size_t i = 0; i < depth; ++i) text += open;
    text += inner;
    for (size_t i = 0; i < depth; ++i) text += close;
    return text;
}

// A chain of templates, each holding an instance of the next as its child.
std::map<std::string, std::string> TemplateChain(int length) {
    // A length of 2 gives T0 with a child made from T1, and T1 without children. No file is deep
    // by itself; the depth appears only as templates are expanded, so a limit on JSON nesting
    // cannot catch it. The table uses 70 links and expects the object limit to stop the load in
    // T63, before the chain ends.
    std::map<std::string, std::string> files;
    for (int i = 0; i < length; ++i) {
        const std::string name = "T" + std::to_string(i);
        // Built for the last link as well, where it would name a template that has no file; the
        // condition in the next line leaves it out there.
        const std::string next = R"(, "children": [{"template": "T)" + std::to_string(i + 1) + "\"}]";
        files["templates/" + name + ".json"] = R"({"name": ")" + name + "\"" + (i + 1 < length ? next : "") + "}";
    }
    // The scene holds just an instance of T0, so loading it pulls in the whole chain, one file
    // after the other.
    files["scenes/Main.json"] = R"({"objects": [{"template": "T0"}]})";
    return files;
}

// 4 x 1024 x 1024 characters, used as an enum name, a field name, a type and a reference path.
// Like Tank it must be defined before Cases, whose rows copy it during their own initialisation;
// further down it would still be empty at that point.
const std::string Huge(4 << 20, 'x');

// Each row should hold one fault only, because the first error ends the load. Numbers are picked
// to hit one check each: 1e400 is too large even for a double, while 1e39 parses and is only too
// large for a float. The path with three dots in a row is not shortened: it is the override key
// "." between its two separators. Rows with a template or asset file show which file gets the
// blame, the one that holds the fault or the scene that asked for it.
const BrokenCase Cases[] = {
    // Inputs that once crashed, hung or wrote megabytes of message: each is one short line now.
    {"a colour of 100000 nested arrays",
     {{"scenes/Main.json", OneComponent("Gun", "\"Tint\": " + Nested("[", "]", "1", 100000))}}, "scenes/Main.json",
     "objects[0].components[0].Tint[0][0][0]\u2026", "nested deeper than 256 levels"},
    {"20000 nested children",
     {{"scenes/Main.json",
       R"({"objects": [)" + Nested(R"({"name": "A", "children": [)", "]}", R"({"name": "B"})", 20000) + "]}"}},
     "scenes/Main.json", "objects[0].children[0].children[0]\u2026", "nested deeper than 256 levels"},
    {"templates nesting deeper than the object limit", TemplateChain(70), "templates/T63.json", "children[0]",
     "objects nest deeper than 128 levels"},
    {"a float past the JSON number range", {{"scenes/Main.json", OneComponent("Gun", R"("Spread": 1e400)")}},
     "scenes/Main.json", "objects[0].components[0].Spread", "number overflow parsing '1e400'"},
    {"a float past the float range", {{"scenes/Main.json", OneComponent("Gun", R"("Offset": [1e39, 0, 0])")}},
     "scenes/Main.json", "objects[0].components[0].Offset[0]", "1e+39 is past the range of a float"},
    {"a 4 MB enum name", {{"scenes/Main.json", OneComponent("Gun", "\"Mode\": \"" + Huge + "\"")}}, "scenes/Main.json",
     "objects[0].components[0].Mode", "unknown FireMode value \"xxxxxxxx"},
    {"a 4 MB field name", {{"scenes/Main.json", OneComponent("Gun", "\"" + Huge + "\": 1")}}, "scenes/Main.json",
     "objects[0].components[0].xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\u2026", "unknown field \"xxxx"},
    {"a 4 MB component type", {{"scenes/Main.json", OneComponent(Huge, R"("Max": 1)")}}, "scenes/Main.json",
     "objects[0].components[0].type", "unknown component type \"xxxx"},
    {"a 4 MB reference path", {{"scenes/Main.json", OneComponent("Gun", "\"Muzzle\": {\"ref\": \"" + Huge + "\"}")}},
     "scenes/Main.json", "objects[0].components[0].Muzzle", "dangling reference \"xxxx"},
    {"a line break in a type name", {{"scenes/Main.json", OneComponent("Gun\\nHealth", R"("Max": 1)")}},
     "scenes/Main.json", "objects[0].components[0].type", "unknown component type \"Gun\\nHealth\""},
    {"an array of 5 numbers for a position",
     {{"scenes/Main.json", R"({"objects": [{"name": "A", "transform": {"position": [1, 2, 3, 4, 5]}}]})"}},
     "scenes/Main.json", "objects[0].transform.position", "expected [x, y, z], got an array of 5 items"},
    {"an override index past any count",
     {{"templates/Tank.json", Tank},
      {"scenes/Main.json",
       R"({"objects": [{"template": "Tank", "overrides": {"Turret": {"fields": {"Gun[99999999999999999999999]": {}}}}}]})"}},
     "scenes/Main.json", "objects[0].overrides.Turret.fields.Gun[99999999999999999999999]", "expected \"Type\" or \"Type[index]\""},
    {"an override index past the end",
     {{"templates/Tank.json", Tank},
      {"scenes/Main.json", R"({"objects": [{"template": "Tank", "overrides": {"Turret": {"fields": {"Gun[3]": {}}}}}]})"}},
     "scenes/Main.json", "objects[0].overrides.Turret.fields.Gun[3]", "\"Turret\" has no Gun[3] component"},
    {"an integer written past its type's range",
     {{"scenes/Main.json", OneComponent("HeavyGun", R"("Weight": 3e10)")}}, "scenes/Main.json",
     "objects[0].components[0].Weight", "integer 30000000000 is out of range"},
    {"a reference to a component the object lacks",
     {{"scenes/Main.json", OneComponent("Gun", R"("Projectile": {"ref": "A", "component": "HeavyGun"})")}},
     "scenes/Main.json", "objects[0].components[0].Projectile", "\"A\" has no HeavyGun component"},
    // Numbers outside the meaning their field registers.
    {"a value at an open bound", {{"scenes/Main.json", OneComponent("Health", R"("Max": 0)")}}, "scenes/Main.json",
     "objects[0].components[0].Max", "0 is out of range: it must be above 0"},
    {"a count past its ceiling", {{"scenes/Main.json", OneComponent("Gun", R"("Damage": 2000000000)")}},
     "scenes/Main.json", "objects[0].components[0].Damage", "2000000000 is out of range: it must be at most 1000"},
    {"a vector component below its floor", {{"scenes/Main.json", OneComponent("Gun", R"("Size": [1, -2])")}},
     "scenes/Main.json", "objects[0].components[0].Size[1]", "-2 is out of range: it must be at least 0"},
    {"a nested struct's number", {{"scenes/Main.json", OneComponent("Gun", R"("Reload": {"Value": -0.5})")}},
     "scenes/Main.json", "objects[0].components[0].Reload.Value", "-0.5 is out of range: it must be at least 0"},
    {"a list item", {{"scenes/Main.json", OneComponent("Gun", R"("Weights": [0, 0.5, 1.5])")}}, "scenes/Main.json",
     "objects[0].components[0].Weights[2]", "1.5 is out of range: it must be from 0 to 1"},
    {"an override meets the range too",
     {{"templates/Tank.json", Tank},
      {"scenes/Main.json", R"({"objects": [{"template": "Tank", "overrides": {".": {"fields": {"Health": {"Max": -1}}}}}]})"}},
     "scenes/Main.json", "objects[0].overrides...fields.Health.Max", "-1 is out of range: it must be above 0"},

    {"broken JSON text", {{"scenes/Main.json", R"({"objects": [ {"name": "A",, ]})"}}, "scenes/Main.json",
     "objects[0].name", "invalid JSON"},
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

// Running each row as its own test lets the others go on after a failure and allows a single row
// to be picked by name.
class BrokenContent : public testing::TestWithParam<BrokenCase> {};

// Writes the row's files to a temporary folder, loads the Main scene from it and compares the
// parts of the ContentError with the row. An exception of another type is not caught here, so the
// test framework reports it as a failure.
TEST_P(BrokenContent, NamesFileAndJsonPath) {
    const BrokenCase& c = GetParam();
    TempContent content;
    for (const auto& [file, text] : c.Files) content.Write(file, text);
    // The registry, store, scene and folder are made anew for each row, so nothing loaded for one
    // row can hide or cause a fault in another.
    engine::TypeRegistry registry;
    // Must come before the load. Without the test types, Gun and Health would be unknown, and most
    // rows would fail on the component's type instead of on the fault they were written for.
    RegisterTestTypes(registry);
    engine::ContentStore store(registry, content.Dir());
    engine::Scene scene("Main");
    try {
        store.LoadScene(scene, "Main");
        // Reached only if the broken content loads. FAIL returns from the test, so the row cannot
        // pass without an error.
        FAIL() << "loaded without an error";
    } catch (const engine::ContentError& e) {
        const std::string line = e.what();
        // Used as the note on failed checks. If a message did carry one of the 4 MB names, the
        // test log would still get 300 bytes of it at most.
        const std::string shown = line.substr(0, 300);
        // The error gives the path with the content folder in front. For a fault inside a template
        // or asset this must be that file and not the scene, since the JSON path below counts from
        // the root of the file named.
        EXPECT_EQ(e.File(), content.Dir() + "/" + c.File) << shown;
        // A path the message cuts is given as its start and the ellipsis.
        const std::string path = c.JsonPath, cut = "\u2026";
        // The ellipsis is one character but three bytes in UTF-8, so the code goes by cut.size()
        // instead of subtracting one.
        if (path.ends_with(cut)) {
            // rfind with position 0 looks only at the very start, so a result of 0 means "starts
            // with". For the nested colour, the reported path has to begin with
            // objects[0].components[0].Tint[0][0][0]; how many more levels it lists before the cut
            // is left open.
            EXPECT_EQ(e.JsonPath().rfind(path.substr(0, path.size() - cut.size()), 0), 0u) << shown;
            // The reported path must itself end in the ellipsis. The start alone would also match
            // a path written out in full, thousands of levels long.
            EXPECT_TRUE(e.JsonPath().ends_with(cut)) << shown;
        } else {
            EXPECT_EQ(e.JsonPath(), c.JsonPath) << shown;
        }
        // Only a part is compared, so a row can leave out wording that is not its point, such as
        // the list of near names or the long tail of a cut value.
        EXPECT_NE(e.Reason().find(c.Reason), std::string::npos) << shown;
        // Matters most for the row with a line break in its type name: the message has to show it
        // as the two characters \n, or one error would spread over two log lines.
        EXPECT_EQ(line.find('\n'), std::string::npos) << "the message is one line";
        EXPECT_EQ(line.rfind(e.File(), 0), 0u) << "the message starts with the file";
        // The file's path is taken off first because the temporary folder's length differs between
        // machines. What is left, the JSON path and the reason together, must stay under 300 bytes
        // even for the 4 MB rows.
        EXPECT_LT(line.size() - e.File().size(), 300u) << shown;
    }
}

// Turns the row's Name into a name the test framework accepts, which may hold only letters, digits
// and underscores and must be unique in the suite. "name with a slash" becomes name_with_a_slash,
// and "unknown field" becomes unknown_field. The table is copied by ValuesIn, so the tests do not
// refer back to it.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenContent, testing::ValuesIn(Cases), [](const auto& info) {
    // A copy, because the parameter is const and the loop below changes the characters in place.
    std::string name = info.param.Name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// Stands apart from the table because every row there writes scenes/Main.json, while this test
// needs a folder where the scene was never written.
TEST(BrokenContentFile, MissingSceneFileIsNamed) {
    TempContent content;
    // No types are registered: the load has to stop at the missing file, before any component type
    // could be looked up.
    engine::TypeRegistry registry;
    engine::ContentStore store(registry, content.Dir());
    engine::Scene scene("Main");
    try {
        store.LoadScene(scene, "Nowhere");
        FAIL();
    } catch (const engine::ContentError& e) {
        // The scene name is resolved to scenes/Nowhere.json under the content folder, and the
        // error must give that full path although no such file exists, so the reader can see where
        // it was expected.
        EXPECT_EQ(e.File(), content.Dir() + "/scenes/Nowhere.json");
        // Compared in full, unlike the table's reasons: the file is already named separately, so
        // the reason must not repeat it.
        EXPECT_EQ(e.Reason(), "no such file");
    }
}

} // namespace
