/*
 * Exercises loading and saving of the game's records against an in-memory preference store, from
 * the raw stored text up to the audio and vibration switches. The base fixture hands four storages
 * to a service and keeps its own pointers to them, so a test can change a record directly and then
 * check the text the service writes, or store a text and check the record it becomes. The derived
 * fixture puts the settings object on top of that service and counts its change events. Records
 * have to be loaded before the switches are, because the switches are replayed from the settings
 * record.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/loop/Task.h"
#include "engine/loop/TaskScheduler.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "game/core/GameSettings.h"
#include "game/core/SaveLoadService.h"

using namespace ZorvikGames::Save;
using namespace ZorvikGames::SaveModels;

namespace {
// The order of the storages in the vector matters: a lookup by the common interface returns the
// first one, which the tests expect to be the commander's.
struct SaveFixture : ::testing::Test {
    std::shared_ptr<CommanderStorage> commander = std::make_shared<CommanderStorage>();
    std::shared_ptr<TankUpgradeStorage> tank = std::make_shared<TankUpgradeStorage>();
    std::shared_ptr<EnvironmentStorage> environment = std::make_shared<EnvironmentStorage>();
    std::shared_ptr<SettingsStorage> settings = std::make_shared<SettingsStorage>();
    std::unique_ptr<SaveLoadService> service;

    void SetUp() override {
        engine::Prefs::OpenFile(":memory:");
        service = std::make_unique<SaveLoadService>(
            std::vector<std::shared_ptr<ISaveStorage>>{commander, tank, environment, settings});
    }
    void TearDown() override {
        // No frame loop runs here: the load's 1 ms wait is still pending.
        engine::TaskScheduler::Instance().Clear();
        engine::Prefs::Close();
    }
    // Nothing waits for the task. The tests read the records right after this call, so they rely
    // on the storages being filled before the task first suspends.
    void LoadAll() { service->LoadAsync().Forget(); }
};
} // namespace

TEST_F(SaveFixture, AFirstStartGivesTheDefaultRecordsAndWritesNothing) {
    LoadAll();
    EXPECT_EQ(commander->CommanderData().TokensInStorage, 0);
    EXPECT_EQ(tank->Upgrades().SpeedLevel, 0);
    EXPECT_EQ(environment->EnvironmentData().Id, 0);
    EXPECT_EQ(settings->SettingsData().IsUseAudio, 1);
    EXPECT_EQ(settings->SettingsData().IsUseVibration, 1);
    EXPECT_FALSE(engine::Prefs::HasKey("Commander"));
}

// Dispose is what saves here; no explicit SaveAll is called. Whole strings are compared, so a
// renamed member, a changed member order or added whitespace fails the test.
TEST_F(SaveFixture, SaveAllWritesTheExactTextsUnderTheFourKeys) {
    LoadAll();
    settings->SettingsData().IsUseAudio = 0;
    tank->Upgrades().AttackLevel = 3;
    service->Dispose();
    EXPECT_EQ(engine::Prefs::GetString("Commander"),
              R"({"TokensInStorage":0,"Upgrades":{"ArmorLevel":0,"AttackLevel":0,"SpeedLevel":0}})");
    EXPECT_EQ(engine::Prefs::GetString("TankUpgrades"), R"({"ArmorLevel":0,"AttackLevel":3,"SpeedLevel":0})");
    EXPECT_EQ(engine::Prefs::GetString("EnvironmentData"), R"({"Id":0})");
    EXPECT_EQ(engine::Prefs::GetString("Settings"), R"({"IsUseAudio":0,"IsUseVibration":1})");
}

// A reference taken from a storage goes stale at the next load, so callers must fetch the record
// again. After the second load only the address in `first` is compared; it is not dereferenced.
TEST_F(SaveFixture, ALoadReplacesTheRecordObject) {
    engine::Prefs::SetString("Commander", R"({"TokensInStorage":5,"Upgrades":{"AttackLevel":2}})");
    LoadAll();
    CommanderData* first = &commander->CommanderData();
    EXPECT_EQ(first->TokensInStorage, 5);
    EXPECT_EQ(first->Upgrades.AttackLevel, 2);
    EXPECT_EQ(first->Upgrades.ArmorLevel, 0); // a missing member keeps its default
    commander->Load();
    EXPECT_NE(&commander->CommanderData(), first);
}

// Three records are broken in different ways: text that does not parse, a member of the wrong
// type, and a whole value stored as an int. Each must cost one logged error and fall back alone,
// without stopping the load of the others.
TEST_F(SaveFixture, ABrokenRecordLoadsAsDefaultAndKeepsItsValueWithItsType) {
    struct Case {
        const char* Key;
        const char* Text; // null: stored as the int below
        int Number;
    };
    const Case cases[] = {
        {"Commander", "{not json", 0},
        {"TankUpgrades", R"({"ArmorLevel":"three"})", 0},
        {"Settings", nullptr, 5},
    };
    for (const Case& c : cases) {
        if (c.Text)
            engine::Prefs::SetString(c.Key, c.Text);
        else
            engine::Prefs::SetInt(c.Key, c.Number);
    }
    engine::Prefs::SetString("EnvironmentData", R"({"Id":1})");
    // The error count carries on from whatever was logged earlier, so the test compares against
    // this starting value.
    int errors = engine::Log::ErrorCount();
    LoadAll();
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 3);
    // The broken ones fall back; the good one still loads.
    EXPECT_EQ(commander->CommanderData().TokensInStorage, 0);
    EXPECT_EQ(tank->Upgrades().ArmorLevel, 0);
    EXPECT_EQ(settings->SettingsData().IsUseAudio, 1);
    EXPECT_EQ(environment->EnvironmentData().Id, 1);
    EXPECT_FALSE(engine::Prefs::HasKey("EnvironmentData.corrupt"));
    for (const Case& c : cases) {
        const std::string kept = std::string(c.Key) + ".corrupt";
        if (c.Text) {
            // The fallback "?" matches none of the stored texts, so a missing copy fails here, as
            // -1 does for the int below.
            EXPECT_EQ(engine::Prefs::GetString(kept, "?"), c.Text) << c.Key;
        } else {
            EXPECT_EQ(engine::Prefs::TypeOf(kept), "int") << c.Key;
            EXPECT_EQ(engine::Prefs::GetInt(kept, -1), c.Number) << c.Key;
        }
    }
    // Saving overwrites the broken values with defaults, so after this the copies are the only
    // trace of them.
    service->SaveAll();
    EXPECT_EQ(engine::Prefs::GetString("TankUpgrades"), R"({"ArmorLevel":0,"AttackLevel":0,"SpeedLevel":0})");
    EXPECT_EQ(engine::Prefs::GetString("Settings"), R"({"IsUseAudio":1,"IsUseVibration":1})");
}

// The newest copy takes the plain ".corrupt" key and older ones move up a number. After "[second"
// is loaded, ".corrupt" holds it and ".corrupt.1" holds "{first"; "third}" then pushes them to
// ".1" and ".2".
TEST_F(SaveFixture, EveryCorruptionInARowKeepsItsOwnCopy) {
    const char* texts[] = {"{first", "[second", "third}"};
    for (const char* text : texts) {
        engine::Prefs::SetString("Commander", text);
        commander->Load();
        service->SaveAll(); // the default record replaces the broken one, as at every teardown
    }
    EXPECT_EQ(engine::Prefs::GetString("Commander.corrupt"), "third}");
    EXPECT_EQ(engine::Prefs::GetString("Commander.corrupt.1"), "[second");
    EXPECT_EQ(engine::Prefs::GetString("Commander.corrupt.2"), "{first");
    EXPECT_FALSE(engine::Prefs::HasKey("Commander.corrupt.3"));
    // A sound record keeps nothing aside.
    commander->Load();
    EXPECT_FALSE(engine::Prefs::HasKey("Commander.corrupt.3"));
}

TEST_F(SaveFixture, GetStorageFindsTheFirstOfItsTypeOrFails) {
    EXPECT_EQ(&service->GetStorage<SettingsStorage>(), settings.get());
    EXPECT_EQ(&service->GetStorage<ISaveStorage>(), commander.get());
    SaveLoadService empty({});
    EXPECT_THROW(empty.GetStorage<SettingsStorage>(), engine::InvalidOperationError);
}

namespace {
// The change event is static and outlives a test, while the handler captures this fixture, so it
// must be unsubscribed. The settings object holds plain pointers to the service and both models
// and is therefore destroyed before the base teardown.
struct SettingsFixture : SaveFixture {
    game::AudioModel audio;
    game::VibrationModel vibration;
    std::unique_ptr<game::GameSettings> gameSettings;
    int changes = 0;
    engine::EventToken token = 0;
    void SetUp() override {
        SaveFixture::SetUp();
        gameSettings = std::make_unique<game::GameSettings>(service.get(), &vibration, &audio);
        token = game::GameSettings::OnSettingsChanged.Subscribe([this] { ++changes; });
    }
    void TearDown() override {
        game::GameSettings::OnSettingsChanged.Unsubscribe(token);
        gameSettings.reset();
        SaveFixture::TearDown();
    }
};
} // namespace

// The loaded record says 1 for both switches, yet they read off: loading records does not touch
// the switches until the settings object's own Load.
TEST_F(SettingsFixture, BothSwitchesReadOffUntilLoad) {
    LoadAll();
    EXPECT_EQ(game::GameSettings::Instance(), gameSettings.get());
    EXPECT_FALSE(gameSettings->IsUseAudio());
    EXPECT_FALSE(gameSettings->IsUseVibration());
}

// Only a stored 1 means on. In the last case 2 and -1 both read as off and are written back as 0,
// so the stored text is normalised by loading. Each load raises two events, one per switch.
TEST_F(SettingsFixture, LoadReplaysBothSwitchesAndAnyValueButOneIsOff) {
    struct Case {
        const char* stored;
        bool audio, vibration;
        const char* written;
    };
    const Case cases[] = {
        {nullptr, true, true, R"({"IsUseAudio":1,"IsUseVibration":1})"},
        {R"({"IsUseAudio":0,"IsUseVibration":1})", false, true, R"({"IsUseAudio":0,"IsUseVibration":1})"},
        {R"({"IsUseAudio":2,"IsUseVibration":-1})", false, false, R"({"IsUseAudio":0,"IsUseVibration":0})"},
    };
    for (const Case& c : cases) {
        if (c.stored)
            engine::Prefs::SetString("Settings", c.stored);
        else
            engine::Prefs::DeleteKey("Settings");
        LoadAll();
        // Drops events counted in the previous case, so that the 2 below belongs to this Load
        // alone.
        changes = 0;
        gameSettings->Load();
        EXPECT_EQ(gameSettings->IsUseAudio(), c.audio) << (c.stored ? c.stored : "(none)");
        EXPECT_EQ(gameSettings->IsUseVibration(), c.vibration);
        EXPECT_EQ(engine::platform::Haptics::IsHapticsEnabled(), c.vibration);
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(engine::Prefs::GetString("Settings"), c.written);
    }
}

// The settings object's Load is not called, so audio already reads off when it is first disabled;
// the record still goes from 1 to 0 and is stored. The repeated call changes nothing and still
// raises, giving 3 events for 3 calls.
TEST_F(SettingsFixture, EverySwitchSavesAtOnceAndRaisesEvenWithoutAChange) {
    LoadAll();
    gameSettings->DisableAudio();
    EXPECT_EQ(engine::Prefs::GetString("Settings"), R"({"IsUseAudio":0,"IsUseVibration":1})");
    gameSettings->DisableAudio();
    gameSettings->EnableVibration();
    EXPECT_EQ(changes, 3);
}
