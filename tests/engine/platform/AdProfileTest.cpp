#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/AdProfile.h"

namespace engine::platform::test {
namespace {

TEST(AdProfileTest, NamedProfilesLoad) {
    for (const char* name : {"fill", "nofill", "flaky", "offline"}) {
        AdProfileResult r = LoadAdProfile(name);
        EXPECT_TRUE(r.Ok()) << r.Error;
        EXPECT_EQ(r.Profile.Name, name);
    }
    EXPECT_EQ(LoadAdProfile("fill").Profile.FillRate, 1.0f);
    EXPECT_EQ(LoadAdProfile("nofill").Profile.FillRate, 0.0f);
    EXPECT_FALSE(LoadAdProfile("offline").Profile.Reachable);
    EXPECT_TRUE(LoadAdProfile("flaky").Profile.Reachable);
}

TEST(AdProfileTest, AnUnknownNameIsAOneLineErrorNamingIt) {
    AdProfileResult r = LoadAdProfile("bogus");
    EXPECT_EQ(r.Error, "unknown ads profile 'bogus' (expected fill, nofill, flaky, offline or a .json file)");
    EXPECT_EQ(r.Profile.Name, "fill"); // the fallback the stand-ins run on
}

TEST(AdProfileTest, AFileOverridesTheFillProfileFieldByField) {
    AdProfileResult r = ParseAdProfile(R"({"fillRate": 0.25, "adLength": 12, "reachable": false})", "p.json");
    ASSERT_TRUE(r.Ok()) << r.Error;
    EXPECT_EQ(r.Profile.Name, "p.json");
    EXPECT_EQ(r.Profile.FillRate, 0.25f);
    EXPECT_EQ(r.Profile.AdLength, 12.0f);
    EXPECT_FALSE(r.Profile.Reachable);
    EXPECT_EQ(r.Profile.LoadLatency, AdProfile::Fill().LoadLatency);
}

TEST(AdProfileTest, BrokenFilesNameTheFileAndTheField) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    const Case cases[] = {
        {R"({"fillRate": 0.5,})", "ads profile 'bad.json': not valid JSON at byte 18"},
        {R"([1, 2])",
         "ads profile 'bad.json': must be a JSON object with the fields adLength, clickRate, "
         "displayFailureRate, earlyCloseRate, fillRate, loadLatency, reachable, throwOnShowRate"},
        {R"({"fillrate": 0.5})",
         "ads profile 'bad.json': unknown field 'fillrate' (known: adLength, clickRate, "
         "displayFailureRate, earlyCloseRate, fillRate, loadLatency, reachable, "
         "throwOnShowRate)"},
        {R"({"fillRate": 1.5})", "ads profile 'bad.json': field 'fillRate' must be a number between 0 and 1"},
        {R"({"clickRate": "often"})",
         "ads profile 'bad.json': field 'clickRate' must be a number between 0 and 1"},
        {R"({"loadLatency": -1})",
         "ads profile 'bad.json': field 'loadLatency' must be a number of seconds between 0 and 3600"},
        {R"({"reachable": 1})", "ads profile 'bad.json': field 'reachable' must be true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ParseAdProfile(c.Text, "bad.json").Error, c.Error);
    }
}

TEST(AdProfileTest, FilesAreReadFromDiskAndAMissingOneIsAnError) {
    auto dir = std::filesystem::temp_directory_path() / "ironescort-adprofile-test";
    std::filesystem::create_directories(dir);
    std::string good = (dir / "good.json").string(), broken = (dir / "broken.json").string();
    std::ofstream(good) << R"({"displayFailureRate": 1})";
    std::ofstream(broken) << R"({"adLength": true})";

    AdProfileResult r = LoadAdProfile(good);
    ASSERT_TRUE(r.Ok()) << r.Error;
    EXPECT_EQ(r.Profile.DisplayFailureRate, 1.0f);

    r = LoadAdProfile(broken);
    EXPECT_EQ(r.Error, "ads profile '" + broken +
                           "': field 'adLength' must be a number of seconds between 0 and 3600");
    EXPECT_EQ(r.Profile.Name, "fill");

    std::string missing = (dir / "missing.json").string();
    EXPECT_EQ(LoadAdProfile(missing).Error, "ads profile '" + missing + "': cannot open the file");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace engine::platform::test
