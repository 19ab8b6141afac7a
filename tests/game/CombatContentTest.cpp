// Load-time checks of the combat content: a resistance of 0 or less is raised to 1 with a warning
// naming the file and JSON path; pool entries need a template of the kind their type needs, and
// pooled effects must switch themselves off once played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CombatFixture.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"

namespace {

// Each table row becomes a small JSON file in a temporary folder, which a real ContentStore then
// loads, so the checks run on the same path as real content. CombatContent owns that folder, the
// type registry and the list of captured log lines. Three parameterized suites build on it:
// LoadedResistance loads a scene and inspects the resulting Health and the warnings, while
// PoolEntry and EffectEntry load a pool asset and inspect the ContentError, if one is expected.
// Files must be written before the store is asked for the scene or asset that names them.
class CombatContent : public combat_test::CombatFixture {
protected:
    CombatContent() {
        // The process id keeps test processes running at the same time out of each other's
        // folders; tests within one process reuse the name, so the folder is wiped both here and
        // in the destructor.
        dir = std::filesystem::temp_directory_path() /
              ("ironescort-combat-content-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        engine::RegisterEngineTypes(registry);
        game::RegisterGameTypes(registry);
        engine::Log::SetSink(&CombatContent::Sink, this);
    }
    ~CombatContent() override {
        // The sink holds a raw pointer to this object. It is cleared first because the members,
        // warnings included, are destroyed before the base destructor tears the scene down, and a
        // line logged then would reach a dead vector.
        engine::Log::SetSink(nullptr, nullptr);
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((dir / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // store reads it.
        std::ofstream(dir / relative) << text;
    }
    void LoadScene(const std::string& json) {
        Write("scenes/Main.json", json);
        // The store lasts only for this call; the objects it builds stay in the fixture's scene,
        // where the test looks them up.
        engine::ContentStore store(registry, dir.string());
        store.LoadScene(scene, "Main");
    }
    // Static, so the object arrives through the user pointer given to SetSink. The line is copied
    // into a string, since a string_view does not own its text.
    static void Sink(engine::LogLevel level, std::string_view line, void* user) {
        if (level >= engine::LogLevel::Warning)
            static_cast<CombatContent*>(user)->warnings.emplace_back(line);
    }

    std::filesystem::path dir;
    engine::TypeRegistry registry;
    std::vector<std::string> warnings;
};

struct ResistanceCase {
    const char* Name;
    // Raw JSON text pasted unquoted into the scene, so it must be a valid number literal.
    const char* Value;
    float Loaded;
    bool Warned;
};

class LoadedResistance : public CombatContent, public ::testing::WithParamInterface<ResistanceCase> {};

TEST_P(LoadedResistance, ZeroOrLessIsRaisedToOneWithAWarning) {
    const ResistanceCase& c = GetParam();
    // Current health of 120 over a maximum of 100 also exercises the clamp to 100. Rows that
    // expect no warning require an empty list, so that clamp has to be silent.
    LoadScene(std::string(R"({"objects": [{"name": "Unit", "components": [{"type": "Health", )"
                          R"("_currentHealthPoints": 120, "_maxHealthPoints": 100, "_damageResistance": )") +
              c.Value + "}]}]}");
    const game::Health& h = *scene.Find("Unit")->GetComponent<game::Health>();
    EXPECT_FLOAT_EQ(h.DamageResistence(), c.Loaded);
    EXPECT_FLOAT_EQ(h.CurrentHealthPoints(), 100) << "current hit points at most full";
    // An assertion rather than an expectation, because warnings[0] is read next.
    ASSERT_EQ(warnings.size(), c.Warned ? 1u : 0u);
    if (c.Warned) {
        EXPECT_NE(warnings[0].find("scenes/Main.json"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("objects[0].components[0]._damageResistance"), std::string::npos)
            << warnings[0];
    }
}

// The 0.5 row pins the limit at 0 rather than 1: a resistance between the two loads unchanged and
// unreported.
INSTANTIATE_TEST_SUITE_P(Table, LoadedResistance,
                         ::testing::Values(ResistanceCase{"zero", "0", 1, true},
                                           ResistanceCase{"negative", "-2", 1, true},
                                           ResistanceCase{"between_zero_and_one_stays", "0.5", 0.5f, false},
                                           ResistanceCase{"above_one_stays", "3", 3, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct EntryCase {
    const char* Name;
    const char* Type;
    const char* Template; // file under templates/
    // Otherwise a fragment to be found in the error's reason, not the whole message.
    const char* Error;    // empty: loads
};

class PoolEntry : public CombatContent, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(PoolEntry, NeedsTheKindOfTemplateItsTypeNeeds) {
    const EntryCase& c = GetParam();
    Write("templates/Plain.json", R"({"name": "Plain", "components": [{"type": "Projectile"}]})");
    Write(
        "templates/Turned.json",
        R"({"name": "Turned", "transform": {"rotation": [0, 90, 0]}, "components": [{"type": "Projectile"}]})");
    Write("templates/Shell.json", R"({"name": "Shell", "components": [{"type": "ProjectileBallistic"}]})");
    Write("templates/Empty.json", R"({"name": "Empty"})");
    // For the row rocket_plain this gives {"type": "ProjectileObjectInPool", "_type": "Rocket",
    // "_template": {"template": "Plain"}, "_startCount": 1}.
    Write("assets/pools/Entry.json", std::string(R"({"type": "ProjectileObjectInPool", "_type": ")") +
                                         c.Type + R"(", "_template": {"template": ")" + c.Template +
                                         R"("}, "_startCount": 1})");
    engine::ContentStore store(registry, dir.string());
    if (std::string(c.Error).empty()) {
        EXPECT_NO_THROW(store.LoadAsset("pools/Entry"));
        return;
    }
    // Caught by hand because the file, path and reason are all examined. FAIL returns from the
    // test if the load succeeds.
    try {
        store.LoadAsset("pools/Entry");
        FAIL() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("pools/Entry.json"), std::string::npos) << e.what();
        // The error points at the entry's own _template field, even though the unsuitable
        // component sits in the template's file.
        EXPECT_EQ(e.JsonPath(), "_template") << e.what();
        EXPECT_NE(e.Reason().find(c.Error), std::string::npos) << e.what();
    }
}

// Mortar and MachineGun accept only the ballistic shell; Tank, Automate and Rocket refuse it,
// while MechRockets takes it. The Turret pair differs only in the root's rotation, so the 90
// degree turn alone causes the refusal.
INSTANTIATE_TEST_SUITE_P(
    Table, PoolEntry,
    ::testing::Values(EntryCase{"rocket_plain", "Rocket", "Plain", ""},
                      EntryCase{"mortar_shell", "Mortar", "Shell", ""},
                      EntryCase{"machine_gun_shell", "MachineGun", "Shell", ""},
                      EntryCase{"mortar_plain", "Mortar", "Plain", "needs a ProjectileBallistic"},
                      EntryCase{"machine_gun_plain", "MachineGun", "Plain", "needs a ProjectileBallistic"},
                      EntryCase{"tank_shell", "Tank", "Shell", "needs a plain Projectile"},
                      EntryCase{"automate_shell", "Automate", "Shell", "needs a plain Projectile"},
                      EntryCase{"rocket_shell", "Rocket", "Shell", "needs a plain Projectile"},
                      EntryCase{"mech_rockets_shell", "MechRockets", "Shell", ""},
                      EntryCase{"turret_turned", "Turret", "Turned", "must not be rotated"},
                      EntryCase{"turret_plain", "Turret", "Plain", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

struct EffectCase {
    const char* Name;
    const char* Template; // the template's root object, written to templates/Effect.json
    bool Loads;
};

class EffectEntry : public CombatContent, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectEntry, NeedsATemplateThatSwitchesItselfOffOncePlayed) {
    const EffectCase& c = GetParam();
    Write("templates/Effect.json", c.Template);
    Write(
        "assets/pools/Effect.json",
        R"({"type": "ParticleObjectInPool", "_type": "Fire", "_template": {"template": "Effect"}, "_startCount": 1})");
    engine::ContentStore store(registry, dir.string());
    if (c.Loads) {
        EXPECT_NO_THROW(store.LoadAsset("pools/Effect"));
        return;
    }
    try {
        store.LoadAsset("pools/Effect");
        FAIL() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("pools/Effect.json"), std::string::npos) << e.what();
        EXPECT_EQ(e.JsonPath(), "_template") << e.what();
        // Every refused row must give this same reason, whichever condition it breaks.
        EXPECT_NE(e.Reason().find("switching its own object off"), std::string::npos) << e.what();
    }
}

// Relies on adjacent string literals being joined, so the argument must itself be a literal:
// SYSTEM(R"({"Loop": false})") becomes {"type": "ParticleSystem", "Settings": {"Loop": false}}.
#define SYSTEM(settings) R"({"type": "ParticleSystem", "Settings": )" settings "}"
#define PARTICLE R"({"type": "Particle", "_vfx": {"ref": ".", "component": "ParticleSystem"}})"

// Only a non-looping system with StopAction Disable on the Particle's own object loads. The
// refused rows each depart from that in one respect; in the last, the system sits on a child, so
// stopping would switch off the child and leave the root active.
INSTANTIATE_TEST_SUITE_P(
    Table, EffectEntry,
    ::testing::Values(
        EffectCase{"switches_off",
                   R"({"name": "E", "components": [)" SYSTEM(
                       R"({"Loop": false, "StopAction": "Disable"})") ", " PARTICLE "]}",
                   true},
        EffectCase{"no_stop_action",
                   R"({"name": "E", "components": [)" SYSTEM(R"({"Loop": false})") ", " PARTICLE "]}", false},
        EffectCase{"destroys_itself",
                   R"({"name": "E", "components": [)" SYSTEM(
                       R"({"Loop": false, "StopAction": "Destroy"})") ", " PARTICLE "]}",
                   false},
        EffectCase{"loops",
                   R"({"name": "E", "components": [)" SYSTEM(
                       R"({"Loop": true, "StopAction": "Disable"})") ", " PARTICLE "]}",
                   false},
        EffectCase{"sound_only", R"({"name": "E", "components": [{"type": "Particle"}]})", false},
        EffectCase{
            "system_on_a_child",
            R"({"name": "E", "components": [{"type": "Particle", "_vfx": {"ref": "Child", "component": "ParticleSystem"}}], )"
            R"("children": [{"name": "Child", "components": [)" SYSTEM(
                R"({"Loop": false, "StopAction": "Disable"})") "]}]}",
            false}),
    [](const auto& info) { return std::string(info.param.Name); });

#undef SYSTEM
#undef PARTICLE

} // namespace
