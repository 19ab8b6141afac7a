// Setting<T> and FloatSetting as fields of content: read from their JSON objects, defaults kept
// for what a file leaves out, and broken values named by file and JSON path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentStore.h"
#include "engine/content/TypeRegistry.h"
#include "game/core/Setting.h"

namespace {

// A component holding the shapes of setting fields the game's components declare.
class Tunables : public engine::Component {
public:
    // The JSON keys carry a leading underscore and the members don't; an error path ends in the
    // key, as in "_jump" or "_stages[1]".
    static void Reflect(engine::TypeBuilder<Tunables>& t) {
        t.Field("_jump", &Tunables::Jump)
            .Field("_count", &Tunables::Count)
            .Field("_stages", &Tunables::Stages);
    }
    // On with 1.5, unlike a plain FloatSetting, which starts off with 0. That difference lets a
    // test tell a kept default from one that was reset.
    game::FloatSetting Jump{true, 1.5f};
    game::Setting<int> Count;
    std::vector<game::FloatSetting> Stages;
};

// Gives each test its own scene and a content folder named by process id, so test processes
// running side by side don't overwrite each other's Main.json. The folder is emptied before use
// and removed afterwards.
class SettingFields : public ::testing::Test {
protected:
    SettingFields()
        : _dir(std::filesystem::temp_directory_path() /
               ("ironescort-setting-fields-" + std::to_string(::getpid()))),
          _scene("Main") {
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir / "scenes");
        // Must come before Load, whose store looks up the "Tunables" type named in the JSON
        // through this registry.
        _registry.RegisterComponent<Tunables>();
    }
    ~SettingFields() override { std::filesystem::remove_all(_dir); }

    // Loads a scene of one object whose Tunables component has `fields` (JSON members).
    const Tunables& Load(const std::string& fields) {
        // `fields` lands right after the type member, so non-empty text must begin with a comma;
        // "" leaves a component with nothing but its type. The unnamed stream closes at the end of
        // this statement, so the file is complete before the store reads it.
        std::ofstream(_dir / "scenes/Main.json")
            << R"({"objects": [{"name": "A", "components": [{"type": "Tunables")" + fields + "}]}]}";
        engine::ContentStore store(_registry, _dir.string());
        store.LoadScene(_scene, "Main");
        // The component is reached through `_scene`, a fixture member, so the reference stays
        // usable after the local store is gone.
        return *_scene.Find("A")->GetComponent<Tunables>();
    }
    std::string SceneFile() const { return (_dir / "scenes/Main.json").string(); }

private:
    std::filesystem::path _dir;
    engine::TypeRegistry _registry;
    engine::Scene _scene;
};

TEST_F(SettingFields, ReadTheirFlagAndValueAndKeepDefaultsForWhatIsLeftOut) {
    // `_jump` omits its flag and `_count` gives both members. In `_stages` the empty second object
    // must still produce an element, with the setting's own defaults: off and 0.
    const Tunables& t = Load(R"(, "_jump": {"_value": 2.25}, "_count": {"_enabled": true, "_value": 7},
        "_stages": [{"_enabled": true, "_value": 0.5}, {}])");
    EXPECT_TRUE(t.Jump.IsEnabled()) << "the component's own default stays where the file says nothing";
    EXPECT_FLOAT_EQ(t.Jump.Value(), 2.25f);
    EXPECT_TRUE(t.Count.IsEnabled());
    EXPECT_EQ(t.Count.Value(), 7);
    ASSERT_EQ(t.Stages.size(), 2u);
    EXPECT_TRUE(t.Stages[0].IsEnabled());
    EXPECT_FLOAT_EQ(t.Stages[0].Value(), 0.5f);
    EXPECT_FALSE(t.Stages[1].IsEnabled());
    EXPECT_FLOAT_EQ(t.Stages[1].Value(), 0.0f);
}

TEST_F(SettingFields, AComponentThatOmitsThemKeepsItsDefaults) {
    const Tunables& t = Load("");
    EXPECT_TRUE(t.Jump.IsEnabled());
    EXPECT_FLOAT_EQ(t.Jump.Value(), 1.5f);
    EXPECT_FALSE(t.Count.IsEnabled());
    EXPECT_EQ(t.Count.Value(), 0);
}

// One row of the table: `Fields` is spliced in by Load, `JsonPath` must match in full, and
// `Reason` need only occur somewhere in the error's reason.
struct BrokenSetting {
    const char* Name;
    const char* Fields;
    const char* JsonPath;
    const char* Reason;
};

class BrokenSettingFields : public SettingFields, public ::testing::WithParamInterface<BrokenSetting> {};

TEST_P(BrokenSettingFields, NameTheFileAndJsonPath) {
    const BrokenSetting& c = GetParam();
    try {
        Load(c.Fields);
        // Reached only when Load returns normally. Exceptions of other types aren't caught here,
        // and GoogleTest reports them as failures itself.
        FAIL() << "loaded without an error";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.File(), SceneFile()) << e.what();
        EXPECT_EQ(e.JsonPath(), c.JsonPath) << e.what();
        EXPECT_NE(e.Reason().find(c.Reason), std::string::npos) << e.what();
    }
}

// Indexes in the paths count from zero, so `_stages[1]` is the second element, the one holding the
// misspelt key. Row names become part of the test names, so they must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenSettingFields,
    ::testing::Values(BrokenSetting{"a_bare_number", R"(, "_jump": 2)", "objects[0].components[0]._jump",
                                    "expected an object of FloatSetting fields, got an integer"},
                      BrokenSetting{"a_string_value", R"(, "_jump": {"_value": "high"})",
                                    "objects[0].components[0]._jump._value",
                                    "expected a number, got a string"},
                      BrokenSetting{"a_number_flag", R"(, "_count": {"_enabled": 1})",
                                    "objects[0].components[0]._count._enabled",
                                    "expected a boolean, got an integer"},
                      BrokenSetting{"a_fraction_for_an_integer", R"(, "_count": {"_value": 2.5})",
                                    "objects[0].components[0]._count._value", "expected an integer"},
                      BrokenSetting{"a_misspelt_field", R"(, "_stages": [{}, {"_valeu": 1}])",
                                    "objects[0].components[0]._stages[1]._valeu",
                                    "unknown field \"_valeu\" of FloatSetting (did you mean \"_value\"?)"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
