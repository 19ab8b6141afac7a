/*
 * Covers how an ad profile is obtained: by built-in name, from JSON text, or from a file on disk.
 * Problems come back as one line of text in the result instead of an exception, and the tests
 * compare that line exactly. When loading fails, the result still carries the fill profile, so a
 * caller has something to run on. Parsing is tested on strings first, and the disk test then adds
 * paths that are missing or not regular files.
 */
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
        // The profile has to report the name it was asked for, which catches a name wired to the
        // wrong settings.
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
    // The second argument is only a label here: nothing is read from disk, and it becomes the
    // profile's name. The value 0.25 is exact in binary, so comparing floats with == is sound.
    AdProfileResult r = ParseAdProfile(R"({"fillRate": 0.25, "adLength": 12, "reachable": false})", "p.json");
    ASSERT_TRUE(r.Ok()) << r.Error;
    EXPECT_EQ(r.Profile.Name, "p.json");
    EXPECT_EQ(r.Profile.FillRate, 0.25f);
    EXPECT_EQ(r.Profile.AdLength, 12.0f);
    EXPECT_FALSE(r.Profile.Reachable);
    // A field absent from the text keeps the value of the fill profile.
    EXPECT_EQ(r.Profile.LoadLatency, AdProfile::Fill().LoadLatency);
}

TEST(AdProfileTest, BrokenFilesNameTheFileAndTheField) {
    struct Case {
        std::string Text;
        std::string Error;
    };
    // About ten million characters, used as a field name. The error must cut it to 40 characters
    // and an ellipsis.
    const std::string huge(10 << 20, 'x');
    // Brackets nested 100000 deep would exhaust the stack of a parser that recurses per level. The
    // text is valid JSON, so the expected complaint is about the field's type.
    const std::string nested = std::string(100000, '[') + std::string(100000, ']');
    // An empty Error means the text must be accepted. Byte positions count from 1: in the first
    // row the comma is byte 17 and the brace that should not follow it is byte 18. Values just
    // outside a range, such as -0.01 and 3601, are refused rather than clamped, and field names
    // are case-sensitive.
    const Case cases[] = {
        {R"({"fillRate": 0.5,})", "ads profile 'bad.json': not valid JSON at byte 18"},
        // Every error of the JSON library is one line, not an abort.
        {R"({"fillRate": 1e400})", "ads profile 'bad.json': not valid JSON: number overflow parsing '1e400'"},
        {R"({"fillRate": -1e400})",
         "ads profile 'bad.json': not valid JSON: number overflow parsing '-1e400'"},
        {R"({"fillRate": 1e-400})", ""}, // reads as 0, a rate like any other
        {R"({"fillRate": -0.01})",
         "ads profile 'bad.json': field 'fillRate' must be a number between 0 and 1"},
        {R"({"earlyCloseRate": 1.0000001})",
         "ads profile 'bad.json': field 'earlyCloseRate' must be a number between 0 and 1"},
        {R"({"throwOnShowRate": [[[0.5]]]})",
         "ads profile 'bad.json': field 'throwOnShowRate' must be a number between 0 and 1"},
        {R"({"adLength": 3601})",
         "ads profile 'bad.json': field 'adLength' must be a number of seconds between 0 and 3600"},
        {"{\"" + huge + "\": 1}", "ads profile 'bad.json': unknown field '" + std::string(40, 'x') +
                                      "\u2026' (known: adLength, clickRate, displayFailureRate, "
                                      "earlyCloseRate, fillRate, loadLatency, "
                                      "reachable, throwOnShowRate)"},
        {"{\"fillRate\": " + nested + "}",
         "ads profile 'bad.json': field 'fillRate' must be a number between 0 and 1"},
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
        // Only the first 80 characters go into the trace, or a failure on the huge row would print
        // megabytes.
        SCOPED_TRACE(c.Text.substr(0, 80));
        const std::string error = ParseAdProfile(c.Text, "bad.json").Error;
        EXPECT_EQ(error, c.Error);
        // Holds for each row, so no input can inflate the message, however long its field name is.
        EXPECT_LT(error.size(), 300u);
    }
}

TEST(AdProfileTest, FilesAreReadFromDiskAndAMissingOneIsAnError) {
    auto dir = std::filesystem::temp_directory_path() / "ironescort-adprofile-test";
    // Accepts a directory that already exists, and the writes below replace files of the same
    // name.
    std::filesystem::create_directories(dir);
    std::string good = (dir / "good.json").string(), broken = (dir / "broken.json").string();
    // The temporary stream is closed at the end of the statement, so the content is on disk before
    // the load reads it.
    std::ofstream(good) << R"({"displayFailureRate": 1})";
    std::ofstream(broken) << R"({"adLength": true})";

    AdProfileResult r = LoadAdProfile(good);
    ASSERT_TRUE(r.Ok()) << r.Error;
    EXPECT_EQ(r.Profile.DisplayFailureRate, 1.0f);

    r = LoadAdProfile(broken);
    EXPECT_EQ(r.Error, "ads profile '" + broken +
                           "': field 'adLength' must be a number of seconds between 0 and 3600");
    // A file with a bad field yields the whole fill profile under its own name, not a partly
    // filled one named after the file.
    EXPECT_EQ(r.Profile.Name, "fill");

    std::string missing = (dir / "missing.json").string();
    EXPECT_EQ(LoadAdProfile(missing).Error, "ads profile '" + missing + "': no such file");
    // Neither this path nor the next ends in .json, yet both are handled as paths and not as
    // unknown profile names.
    EXPECT_EQ(LoadAdProfile(dir.string() + "/").Error,
              "ads profile '" + dir.string() + "/': not a regular file");
    // Reading this device never reaches an end, so the kind of file has to be checked before its
    // content is read.
    EXPECT_EQ(LoadAdProfile("/dev/zero").Error, "ads profile '/dev/zero': not a regular file");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace engine::platform::test
