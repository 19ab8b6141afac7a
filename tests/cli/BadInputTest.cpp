// Bad input to every reader of the executable, as a hostile user gives it: broken content, bad
// flags, scripts and ad profiles, broken saves. Each row asserts the exit code and that exactly
// one error line comes out, naming the file and JSON path (or the flag, the script's file:line,
// the record), and short. Nothing crashes, hangs or takes minutes: the rows run under the
// sanitizer build too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "GameProcess.h"
#include "engine/prefs/PrefsStore.h"

namespace {
using namespace clitest;
namespace fs = std::filesystem;

// A copy of the real game's content folder with `scene` as its start scene; rows add, break or
// remove files in it.
std::string Content(const TempDir& dir, const std::string& scene) {
    const std::string content = dir / "content";
    // Copying over an existing file throws under these options, so a row that changes one of the
    // game's files writes it after this call. A new file, such as assets/Bad.json, may be there
    // already: the copy merges into the folder.
    fs::copy(IRONESCORT_CONTENT_DIR, content, fs::copy_options::recursive);
    dir.Write("content/scenes/Main.json", scene);
    return content;
}

// A file of the real game's content folder, as text.
std::string ReadGameFile(const std::string& relative) {
    // Reads the source folder, not the row's copy, so it works before or after Content. A file
    // that does not open reads as an empty string.
    std::ifstream in(std::string(IRONESCORT_CONTENT_DIR) + "/" + relative);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A start scene of one object A with one component of `type`; `fields` follow its type.
std::string OneComponent(const std::string& type, const std::string& fields) {
    // `fields` must not be empty, as a comma precedes it. "RigidBody" with "Mass": -1 gives the
    // component {"type": "RigidBody", "Mass": -1}.
    return R"({"objects": [{"name": "A", "components": [{"type": ")" + type + "\", " + fields + "}]}]}";
}

std::string Repeat(const std::string& part, size_t times) {
    std::string text;
    text.reserve(part.size() * times);
    for (size_t i = 0; i < times; ++i)
        text += part;
    return text;
}

// Builds a command line and runs nothing; the test body starts the process once Prepare has
// returned.
std::vector<std::string> CheckContent(const std::string& content) {
    return Game({"--check-content", "--content-dir", content});
}

std::vector<std::string> Headless(const TempDir& dir, std::vector<std::string> more = {}) {
    // The data dir is the row's own, so rows share no saved records. The one-second limit ends the
    // runs that get past their bad input, as the rows with exit code 0 do.
    std::vector<std::string> args = {"--headless", "--max-seconds", "1",         "--speed",
                                     "max",        "--data-dir",    dir / "data"};
    args.insert(args.end(), more.begin(), more.end());
    return Game(args);
}

struct Row {
    // Becomes part of the GoogleTest name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* Name;
    // Prepares the row's files in `dir` and gives the command line.
    std::function<std::vector<std::string>(const TempDir& dir)> Prepare;
    // In the rows, 1 is refused content or a refused ad profile, 2 a refused flag or script, 3 a
    // script command that fails during play, and 0 a broken record or store that the game gets
    // past.
    int ExitCode;
    // What the one error line must name; "{dir}" stands for the row's folder.
    std::vector<std::string> Names;
};

const std::string Huge(4 << 20, 'x');

const Row Rows[] = {
    // Content files and their hierarchy (--check-content, or a play run).
    {"ContentColourOf100000NestedArrays",
     [](const TempDir& d) {
         // The limit of 256 levels bounds the walk, but a path spelling out some 250 steps of
         // "[0]" would still take about 750 characters. The 400-character check therefore needs
         // the message to shorten it.
         return CheckContent(Content(
             d, OneComponent("DirectionalLight", "\"Color\": " + Repeat("[", 100000) + Repeat("]", 100000))));
     },
     1,
     {"{dir}/content/scenes/Main.json: objects[0].components[0].Color[0][0]",
      "nested deeper than 256 levels"}},
    {"Content20000NestedChildren",
     [](const TempDir& d) {
         return CheckContent(Content(d, R"({"objects": [)" + Repeat(R"({"name": "A", "children": [)", 20000) +
                                            Repeat("]}", 20000) + "]}"));
     },
     1,
     {"{dir}/content/scenes/Main.json: objects[0].children[0].children[0]", "nested deeper than 256 levels"}},
    {"ContentMassPastTheNumberRange",
     [](const TempDir& d) { return CheckContent(Content(d, OneComponent("RigidBody", R"("Mass": 1e400)"))); },
     1,
     {"{dir}/content/scenes/Main.json: objects[0].components[0].Mass", "number overflow parsing '1e400'"}},
    {"ContentSegmentWithAnEmptySquad",
     [](const TempDir& d) {
         const std::string content = Content(d, ReadGameFile("scenes/Main.json"));
         std::string segment = ReadGameFile("templates/world/Segment1.json");
         // The first squad's soldiers, vehicles and tower lists emptied.
         const size_t squad = segment.find("\"type\": \"RedArmySquad\"");
         // The cut runs from the key "_soldiers" up to the key "_hasBoss", which relies on the
         // order of keys in the file. The comma before "_hasBoss" goes too, so the JSON stays well
         // formed.
         const size_t from = segment.find("\"_soldiers\"", squad), to = segment.find("\"_hasBoss\"", squad);
         segment.replace(from, to - from, "");
         d.Write("content/templates/world/Segment1.json", segment);
         return CheckContent(content);
     },
     1,
     {"{dir}/content/templates/world/Segment1.json", "._soldiers", "a squad with no units"}},
    {"ContentSkinShopWithAPictureMissing",
     [](const TempDir& d) {
         std::string scene = ReadGameFile("scenes/Main.json");
         // The rare tab's last picture gone: three rare meshes, two pictures.
         const size_t list = scene.find("\"_rareSprites\"");
         const size_t from = scene.find("\"skins/Rare1\"", list) + std::string("\"skins/Rare1\"").size();
         // `from` stands just after the closing quote of "skins/Rare1", so the erase takes the
         // comma and the last entry but leaves the bracket.
         scene.erase(from, scene.find(']', from) - from);
         return CheckContent(Content(d, scene));
     },
     1,
     {"{dir}/content/scenes/Main.json", "._rareSprites", "2 pictures", "3 meshes in \"rareSkins\""}},
    {"ContentSkinShopStandPointOutsideItsZone",
     [](const TempDir& d) {
         const std::string content = Content(d, ReadGameFile("scenes/Main.json"));
         std::string segment = ReadGameFile("templates/world/Segment0.json");
         const size_t from = segment.find("\"position\"", segment.find("\"StandPoint\""));
         segment.replace(from, segment.find(']', from) + 1 - from, "\"position\": [3, 0, 0]");
         d.Write("content/templates/world/Segment0.json", segment);
         return CheckContent(content);
     },
     1,
     {"{dir}/content/templates/world/Segment0.json", "._commanderStandPoint", "outside the shop's zone"}},
    {"ContentGoldenOutfitNamingAPartOfTheTanksModel",
     [](const TempDir& d) {
         const std::string content = Content(d, ReadGameFile("scenes/Main.json"));
         std::string config = ReadGameFile("assets/config/GoldenTankConfig.json");
         // The level-9 plate, whose pieces the tank's model holds, after the two created ones.
         const std::string plate1 = R"("template": "tank/ArmorPlate1", "component": "TankArmorSkin"})";
         // Inserted right after the second entry, the new one gets index 2, which the expected
         // "_armors[2]" names. The search text has to match the config's spacing exactly.
         config.insert(config.find(plate1) + plate1.size(),
                       R"(, {"template": "tank/ArmorPlate2", "component": "TankArmorSkin"})");
         d.Write("content/assets/config/GoldenTankConfig.json", config);
         return CheckContent(content);
     },
     1,
     {"{dir}/content/assets/config/GoldenTankConfig.json: _armors[2]", "'ArmorPlate2'",
      "a part the tank's model holds"}},
    {"ContentNegativeMass",
     [](const TempDir& d) { return CheckContent(Content(d, OneComponent("RigidBody", R"("Mass": -1)"))); },
     1,
     {"objects[0].components[0].Mass: -1 is out of range: it must be at least 0"}},
    {"ContentNegativeRadius",
     [](const TempDir& d) {
         return CheckContent(Content(d, OneComponent("SphereCollider", R"("Radius": -0.5)")));
     },
     1,
     {"objects[0].components[0].Radius: -0.5 is out of range"}},
    {"ContentParticleCyclesOfTwoBillion",
     [](const TempDir& d) {
         // 2000000000 fits a 32-bit int, whose maximum is 2147483647, so it is the limit of 1000
         // that has to refuse it, not integer parsing.
         return CheckContent(Content(
             d, OneComponent("ParticleSystem", R"("Settings": {"Bursts": [{"Cycles": 2000000000}]})")));
     },
     1,
     {"objects[0].components[0].Settings.Bursts[0].Cycles: 2000000000 is out of range: it must be at most "
      "1000"}},
    {"ContentTokenDropOfTwoBillion",
     [](const TempDir& d) {
         return CheckContent(Content(d, OneComponent("TokensHolder", R"("_tokensDropCount": 2e9)")));
     },
     1,
     {"objects[0].components[0]._tokensDropCount: 2000000000 is out of range: it must be at most 10000"}},
    {"ContentPoolStartOfTwoMillion",
     [](const TempDir& d) {
         d.Write("content/assets/Bad.json", R"({"type": "ProjectileObjectInPool", "_startCount": 2000000})");
         return CheckContent(Content(d, R"({"objects": []})"));
     },
     1,
     {"{dir}/content/assets/Bad.json: _startCount: 2000000 is out of range: it must be from 0 to 10000"}},
    {"ContentCooldownOfZero",
     [](const TempDir& d) { return CheckContent(Content(d, OneComponent("Automate", R"("Cooldown": 0)"))); },
     1,
     {"objects[0].components[0].Cooldown: 0 is out of range: it must be above 0"}},
    {"ContentNoHitPoints",
     [](const TempDir& d) {
         return CheckContent(Content(d, OneComponent("Health", R"("_maxHealthPoints": 0)")));
     },
     1,
     {"objects[0].components[0]._maxHealthPoints: 0 is out of range: it must be above 0"}},
    {"ContentSpeedPastTheFloatRange",
     [](const TempDir& d) {
         // 1e39 is an ordinary double but exceeds the largest float, about 3.4e38. The 1e400 of
         // the mass row is past a double as well, so there the JSON parser refuses it.
         return CheckContent(Content(d, OneComponent("TransformMovement", R"("_speed": 1e39)")));
     },
     1,
     {"objects[0].components[0]._speed: 1e+39 is past the range of a float"}},
    {"ContentNegativeKeyTime",
     [](const TempDir& d) {
         d.Write("content/assets/Bad.json", R"({"type": "AnimatorController", "States": [{"Name": "S",
             "Clip": {"Name": "C", "Curves": [{"Keys": [{"Time": 0}, {"Time": -5}]}]}}]})");
         return CheckContent(Content(d, R"({"objects": []})"));
     },
     1,
     {"{dir}/content/assets/Bad.json: States[0].Clip.Curves[0].Keys[1].Time: -5 is out of range"}},
    {"ContentOverrideIndexPastTheEnd",
     [](const TempDir& d) {
         // The index exceeds the unsigned 64-bit maximum, 18446744073709551615, so it must be
         // refused as text rather than wrapped into a valid index. The three dots in the expected
         // path are the key "." between two separators.
         return CheckContent(Content(d, R"({"objects": [{"template": "units/RedSoldier",
             "overrides": {".": {"fields": {"Health[99999999999999999999]": {}}}}}]})"));
     },
     1,
     {"objects[0].overrides...fields.Health[99999999999999999999]", "expected \"Type\" or \"Type[index]\""}},
    {"ContentEnumOf4MB",
     [](const TempDir& d) {
         return CheckContent(
             Content(d, OneComponent("ParticleSystem", "\"Settings\": {\"Shape\": \"" + Huge + "\"}")));
     },
     1,
     {"objects[0].components[0].Settings.Shape: unknown ParticleShape value \"xxxx"}},
    {"ContentMissingFolder",
     [](const TempDir& d) { return CheckContent(d / "none"); },
     1,
     {"{dir}/none: no content folder here"}},
    {"ContentMissingStartScene",
     [](const TempDir& d) {
         fs::create_directories(d / "content/scenes");
         return CheckContent(d / "content");
     },
     1,
     {"{dir}/content/scenes/Main.json: the start scene is missing"}},
    {"ContentGarbageClip",
     [](const TempDir& d) {
         const std::string content = Content(d, R"({"objects": []})");
         fs::remove(content + "/audio/GunShot.wav");
         // The first four bytes are a true RIFF tag, but bytes 8 to 11, where "WAVE" belongs, read
         // "bage".
         d.Write("content/audio/GunShot.wav", "RIFF garbage");
         return CheckContent(content);
     },
     1,
     {"{dir}/content/audio/GunShot.wav: not a RIFF/WAVE file"}},
    {"ContentGarbageSprite",
     [](const TempDir& d) {
         const std::string content = Content(d, R"({"objects": []})");
         d.Write("content/sprites/ui/Gear.png", "\x89PNG garbage");
         return CheckContent(content);
     },
     1,
     {"sprite 'ui/Gear'", "{dir}/content/sprites/ui/Gear.png"}},
    {"ContentSpriteOf256MBDecoded",
     [](const TempDir& d) {
         const std::string content = Content(d, R"({"objects": []})");
         // A PNG header of 8192 x 8192 pixels (256 MB decoded), and nothing after it.
         const std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x20\0\0\0\x20\0\x08\x06\0\0\0\0\0\0\0",
                                  33);
         // The 33 bytes are 8 of signature, 8 of chunk length and type, 13 of IHDR data and 4 of
         // checksum. The length is passed explicitly because a C string would end at the first
         // zero byte, after 8. Each side reads 0x00002000, or 8192, and four bytes a pixel make
         // 268435456.
         d.Write("content/sprites/ui/Gear.png", header);
         return CheckContent(content);
     },
     1,
     {"{dir}/content/sprites/ui/Gear.png' is 8192x8192 pixels, more than an image may have"}},
    {"ContentMissingClip",
     [](const TempDir& d) {
         const std::string content = Content(d, R"({"objects": []})");
         // The scene has no objects, so the clip is missed through a template: the check covers
         // templates the start scene does not use.
         fs::remove(content + "/audio/Explosion.wav");
         return CheckContent(content);
     },
     1,
     {"templates/effects/Explosion", ".json: components[1].Clip: audio clip 'Explosion'", "no such file"}},
    {"ContentMortarWithRifleShots",
     [](const TempDir& d) {
         const std::string content = Content(d, R"({"objects": []})");
         d.Write("content/templates/weapons/BadMortar.json",
                 R"({"name": "BadMortar", "components": [{"type": "ParticleSystem"}, {"type": "Mortar",
                     "_projectileType": "Automate", "_muzzle": {"ref": "."},
                     "_fireVFX": {"ref": ".", "component": "ParticleSystem"}}]})");
         return CheckContent(content);
     },
     1,
     {"{dir}/content/templates/weapons/BadMortar.json: components[1]._projectileType: the projectile type "
      "Automate "
      "has no ballistic shells"}},
    {"ContentBrokenAtPlay",
     [](const TempDir& d) {
         return Headless(d, {"--content-dir", Content(d, OneComponent("RigidBody", R"("Drag": -1)"))});
     },
     1,
     {"{dir}/content/scenes/Main.json: objects[0].components[0].Drag: -1 is out of range"}},
    // Flags.
    {"FlagUnknown", [](const TempDir&) { return Game({"--no-such-flag"}); }, 2, {"'--no-such-flag'"}},
    {"FlagSpeedBelowItsFloor",
     [](const TempDir&) {
         return Game({"--headless", "--speed", "1e-300"});
     },
     2,
     {"'1e-300' for flag '--speed'", "0.01 to 10000"}},
    {"FlagSpeedOfANanosecond",
     [](const TempDir&) {
         return Game({"--headless", "--speed", "1e-9"});
     },
     2,
     {"flag '--speed'"}},
    {"FlagHexSeconds",
     [](const TempDir&) {
         // strtod reads "0x10" as 16, so a parser built on it must refuse hexadecimal itself. The
         // seed row and the script-time row hold the same rule.
         return Game({"--headless", "--max-seconds", "0x10"});
     },
     2,
     {"'0x10' for flag '--max-seconds'"}},
    {"FlagHexSeed",
     [](const TempDir&) {
         return Game({"--seed", "0x10"});
     },
     2,
     {"'0x10' for flag '--seed'"}},
    {"FlagValueOf100KB",
     [](const TempDir&) {
         // Linux caps one argument at 131072 bytes. At 100000 the value still reaches the game;
         // one past the cap would make execvp fail and the child exit with 127.
         return Game({"--log-level", std::string(100000, 'x')});
     },
     2,
     {"for flag '--log-level'"}},
    // Scripts.
    {"ScriptEndlessDevice",
     [](const TempDir& d) {
         // The device never reports an end of file, so the file type must be checked before
         // reading; a read to the end would not return.
         return Headless(d, {"--script", "/dev/zero"});
     },
     2,
     {"/dev/zero: not a regular file"}},
    {"ScriptFolder",
     [](const TempDir& d) {
         return Headless(d, {"--script", d.Path()});
     },
     2,
     {"{dir}: not a regular file"}},
    {"ScriptOf10MB",
     [](const TempDir& d) {
         // Twice 4 MiB plus 12 characters makes 8388620 bytes, past the 1 MB limit. The command is
         // otherwise well formed, so its size is what gets it refused.
         return Headless(d, {"--script", d.Write("s.txt", "at 1 click " + Huge + Huge + "\n")});
     },
     2,
     {"{dir}/s.txt: larger than 1 MB"}},
    {"ScriptUnknownKey",
     [](const TempDir& d) {
         return Headless(d, {"--script", d.Write("s.txt", "\nat 1 key NoSuchKey\n")});
     },
     2,
     {"{dir}/s.txt:2: unknown key 'NoSuchKey'"}},
    {"ScriptHexTime",
     [](const TempDir& d) {
         return Headless(d, {"--script", d.Write("s.txt", "at 0x10 quit\n")});
     },
     2,
     {"{dir}/s.txt:1: expected 'at <seconds> <command>'"}},
    {"ScriptButtonNameOf500KB",
     [](const TempDir& d) {
         // 500000 characters stay under the 1 MB limit, so the script loads. The click fails when
         // it comes due at 0.5 s, before the one-second end, hence code 3 and not 2.
         return Headless(d,
                         {"--script", d.Write("s.txt", "at 0.5 click " + std::string(500000, 'x') + "\n")});
     },
     3,
     {"{dir}/s.txt:1: no button named 'xxxx"}},
    // Ad profiles.
    {"AdsRatePastTheNumberRange",
     [](const TempDir& d) {
         return Headless(d, {"--ads", d.Write("p.json", R"({"fillRate": 1e400})")});
     },
     1,
     {"ads profile '{dir}/p.json': not valid JSON: number overflow parsing '1e400'"}},
    {"AdsRateAboveOne",
     [](const TempDir& d) {
         return Headless(d, {"--ads", d.Write("p.json", R"({"clickRate": 1.5})")});
     },
     1,
     {"ads profile '{dir}/p.json': field 'clickRate' must be a number between 0 and 1"}},
    {"AdsNested100000Deep",
     [](const TempDir& d) {
         // This is well-formed JSON with an array at its root, so the reader has to survive 100000
         // levels and then object to the type, not the depth.
         return Headless(d, {"--ads", d.Write("p.json", Repeat("[", 100000) + Repeat("]", 100000))});
     },
     1,
     {"ads profile '{dir}/p.json': must be a JSON object"}},
    {"AdsEndlessDevice",
     [](const TempDir& d) {
         return Headless(d, {"--ads", "/dev/zero"});
     },
     1,
     {"ads profile '/dev/zero': not a regular file"}},
    // Saved records and the store.
    {"RecordStoredAsAnInt",
     [](const TempDir& d) {
         engine::PrefsStore(d / "data/prefs.sqlite3").SetInt("Commander", 5);
         return Headless(d);
     },
     0,
     {"saved record 'Commander'", "stored as int", "kept under 'Commander.corrupt'"}},
    {"RecordBrokenText",
     [](const TempDir& d) {
         engine::PrefsStore(d / "data/prefs.sqlite3")
             .SetString("TankUpgrades", "{\"ArmorLevel\": \"" + Huge + "\"}");
         return Headless(d);
     },
     0,
     {"saved record 'TankUpgrades'", "ArmorLevel: expected an integer", "kept under 'TankUpgrades.corrupt'"}},
    {"StoreThatIsNotADatabase",
     [](const TempDir& d) {
         // 15 characters times 1000 give 15000 bytes that lack the "SQLite format 3" header. The
         // expected name stops at ".corrupt-" because the test does not fix what follows.
         d.Write("data/prefs.sqlite3", Repeat("not a database ", 1000));
         return Headless(d);
     },
     0,
     {"preference store '{dir}/data/prefs.sqlite3' is not a valid store",
      "moved aside as '{dir}/data/prefs.sqlite3.corrupt-"}},
    {"StoreInAReadOnlyFolder",
     [](const TempDir& d) {
         engine::PrefsStore(d / "data/prefs.sqlite3").SetString("EnvironmentData", R"({"Id":1})");
         // Replaces the whole mode: without a write bit on the folder, SQLite cannot create its
         // journal file next to the store.
         fs::permissions(d / "data", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
         // Others get read and search rights here, so that the unprivileged game can reach the
         // data folder whatever the umask was.
         fs::permissions(d.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
         // Root passes mode checks, so setpriv switches to uid and gid 65534, drops the
         // supplementary groups and then executes the game in the same process, which keeps its
         // exit code. stderr.txt still opens, because the child opens it before the exec, while it
         // has the test's own rights.
         std::vector<std::string> argv = Headless(d);
         // As a user whom file modes stop (tests run as root).
         argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
         return argv;
     },
     0,
     {"preference store '{dir}/data/prefs.sqlite3' cannot be written", "nothing will be saved this run"}},
};

// Rows print as their names in test listings.
[[maybe_unused]] void PrintTo(const Row& row, std::ostream* out) {
    *out << row.Name;
}

class BadInput : public testing::TestWithParam<Row> {};

// Prepare writes the row's files and returns the command line, RunToEnd executes it, and the
// stderr lines left after filtering are judged. A run still going after 120 seconds is killed and
// yields -1, which no row expects.
TEST_P(BadInput, ExitsWithOneShortLineNamingWhereItIs) {
    const Row& row = GetParam();
    TempDir dir("bad-input");
    // Made before Prepare, because saved-record rows open a store in this folder or lock it.
    fs::create_directories(dir / "data");
    const RunResult run = RunToEnd(row.Prepare(dir), dir);
    std::vector<std::string> errors;
    // Progress and warning lines are allowed; everything else counts, so a sanitizer report of
    // several lines breaks the one-line rule.
    for (const std::string& line : Lines(run.Stderr))
        if (line.rfind("state: ", 0) != 0 && line.rfind("warning: ", 0) != 0) errors.push_back(line);
    const std::string shown = run.Stderr.substr(0, 2000);
    EXPECT_EQ(run.ExitCode, row.ExitCode) << shown;
    ASSERT_EQ(errors.size(), 1u) << shown;
    for (std::string name : row.Names) {
        // 5 is the length of "{dir}". With the folder /tmp/x, "{dir}/s.txt:2" becomes
        // "/tmp/x/s.txt:2". The loop ends because the folder's path does not itself hold the
        // placeholder.
        for (size_t at; (at = name.find("{dir}")) != std::string::npos;)
            name.replace(at, 5, dir.Path());
        EXPECT_NE(errors[0].find(name), std::string::npos) << name << "\nin: " << errors[0];
    }
    EXPECT_LT(errors[0].size(), 400u) << errors[0].substr(0, 400);
}

// The lambda names each case after its row, as in
// Rows/BadInput.ExitsWithOneShortLineNamingWhereItIs/FlagUnknown, so one row can be picked with
// --gtest_filter.
INSTANTIATE_TEST_SUITE_P(Rows, BadInput, testing::ValuesIn(Rows),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
