// Records: compact JSON in declaration order; reads by name with defaults; errors as values.
#include <gtest/gtest.h>

#include "engine/content/Record.h"
#include "engine/content/TypeRegistry.h"

namespace {

// The strings given to Field are the JSON keys, and the order of the calls is the order of the
// members in the text. Renaming a C++ member alone therefore leaves the format unchanged, while
// moving a Field call changes the expected output below.
struct CommanderUpgrade {
    int ArmorLevel = 0;
    int AttackLevel = 0;
    int SpeedLevel = 0;
    static void Reflect(engine::TypeBuilder<CommanderUpgrade>& t) {
        t.Field("ArmorLevel", &CommanderUpgrade::ArmorLevel)
            .Field("AttackLevel", &CommanderUpgrade::AttackLevel)
            .Field("SpeedLevel", &CommanderUpgrade::SpeedLevel);
    }
};

// Upgrades is itself a reflected record, so it is written as a nested object. In errors its
// members appear under a dotted path such as Upgrades.AttackLevel.
struct CommanderData {
    int TokensInStorage = 0;
    CommanderUpgrade Upgrades;
    static void Reflect(engine::TypeBuilder<CommanderData>& t) {
        t.Field("TokensInStorage", &CommanderData::TokensInStorage).Field("Upgrades", &CommanderData::Upgrades);
    }
};

// The defaults are 1 rather than 0 so that a test can tell a member that kept its default from one
// that was merely zeroed.
struct SettingsData {
    int IsUseAudio = 1;
    int IsUseVibration = 1;
    static void Reflect(engine::TypeBuilder<SettingsData>& t) {
        t.Field("IsUseAudio", &SettingsData::IsUseAudio).Field("IsUseVibration", &SettingsData::IsUseVibration);
    }
};

enum class Quality { Low, High };

// Declaration order differs from alphabetical order on purpose.
struct Mixed {
    std::string Zeta = "z";
    // Has to come out as 0.1. Widening the float to double and printing that in full would give
    // 0.10000000149 instead.
    float Alpha = 0.1f;
    bool Beta = true;
    Quality Level = Quality::High;
    std::vector<int> List{1, 2};
    static void Reflect(engine::TypeBuilder<Mixed>& t) {
        t.Field("Zeta", &Mixed::Zeta).Field("Alpha", &Mixed::Alpha).Field("Beta", &Mixed::Beta).Field("Level", &Mixed::Level)
            .Field("List", &Mixed::List);
    }
};

TEST(Records, WriteCompactJsonInDeclarationOrder) {
    EXPECT_EQ(engine::RecordToJson(CommanderData{}),
              R"({"TokensInStorage":0,"Upgrades":{"ArmorLevel":0,"AttackLevel":0,"SpeedLevel":0}})");
    SettingsData audioOff;
    audioOff.IsUseAudio = 0;
    EXPECT_EQ(engine::RecordToJson(audioOff), R"({"IsUseAudio":0,"IsUseVibration":1})");
    // Registered before Mixed is written, because its Level member is expected as the name "High"
    // and not as a number.
    engine::TypeRegistry().RegisterEnum<Quality>({{"Low", Quality::Low}, {"High", Quality::High}});
    EXPECT_EQ(engine::RecordToJson(Mixed{}), R"({"Zeta":"z","Alpha":0.1,"Beta":true,"Level":"High","List":[1,2]})");
}

TEST(Records, ReadByNameAndRoundTrip) {
    CommanderData d;
    d.TokensInStorage = 42;
    d.Upgrades.AttackLevel = 3;
    engine::RecordResult<CommanderData> r = engine::RecordFromJson<CommanderData>(engine::RecordToJson(d));
    ASSERT_TRUE(r.Ok()) << r.Error();
    EXPECT_EQ(r.Value().TokensInStorage, 42);
    EXPECT_EQ(r.Value().Upgrades.AttackLevel, 3);

    // Members are matched by key, so the swapped order does not matter, and the unknown key
    // "Extra" is skipped without an error.
    auto reordered = engine::RecordFromJson<CommanderData>(R"({"Upgrades": {"SpeedLevel": 2}, "TokensInStorage": 5, "Extra": 1})");
    ASSERT_TRUE(reordered.Ok()) << reordered.Error();
    EXPECT_EQ(reordered.Value().TokensInStorage, 5);
    EXPECT_EQ(reordered.Value().Upgrades.SpeedLevel, 2);
}

TEST(Records, MissingMembersKeepDefaults) {
    auto empty = engine::RecordFromJson<SettingsData>("{}");
    ASSERT_TRUE(empty.Ok());
    EXPECT_EQ(empty.Value().IsUseAudio, 1);
    EXPECT_EQ(empty.Value().IsUseVibration, 1);
    // One member present and one absent: only the named one changes, so IsUseAudio stays 1 while
    // IsUseVibration becomes 0.
    auto partial = engine::RecordFromJson<SettingsData>(R"({"IsUseVibration":0})");
    ASSERT_TRUE(partial.Ok());
    EXPECT_EQ(partial.Value().IsUseAudio, 1);
    EXPECT_EQ(partial.Value().IsUseVibration, 0);
}

struct BadText {
    const char* Text;
    const char* Error; // part of the error line
};

class BrokenRecords : public testing::TestWithParam<BadText> {};

// Each case must fail without throwing. The message starts with the record's type name (rfind at
// position 0 is a starts-with check) and contains the expected part. Only asking for Value() on
// the failed result throws; ValueOr hands back the fallback.
TEST_P(BrokenRecords, ReportAnErrorValue) {
    auto r = engine::RecordFromJson<CommanderData>(GetParam().Text);
    ASSERT_FALSE(r.Ok());
    EXPECT_NE(r.Error().find(GetParam().Error), std::string::npos) << r.Error();
    EXPECT_EQ(r.Error().rfind("CommanderData", 0), 0u) << r.Error();
    EXPECT_THROW((void)r.Value(), engine::InvalidOperationError);
    EXPECT_EQ(r.ValueOr(CommanderData{}).TokensInStorage, 0);
}

// The cases go from text that does not parse, through valid JSON whose root is not an object, to
// members of the wrong type. No conversion is attempted: "5" and true are both refused for an int.
// 99999999999 is a whole number but exceeds the 32-bit maximum of 2147483647, so it gets its own
// message.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenRecords,
                         testing::Values(BadText{"", "invalid JSON"}, BadText{"{\"TokensInStorage\":", "invalid JSON"},
                                         BadText{"not json", "invalid JSON"}, BadText{"[1,2]", "expected an object"},
                                         BadText{"null", "expected an object"},
                                         BadText{R"({"TokensInStorage":"5"})", "TokensInStorage: expected an integer, got a string"},
                                         BadText{R"({"TokensInStorage":1.5})", "TokensInStorage: expected an integer"},
                                         BadText{R"({"TokensInStorage":99999999999})", "out of range"},
                                         BadText{R"({"Upgrades":[]})", "Upgrades: expected an object"},
                                         BadText{R"({"Upgrades":{"AttackLevel":true}})", "Upgrades.AttackLevel: expected an integer"}));

} // namespace
