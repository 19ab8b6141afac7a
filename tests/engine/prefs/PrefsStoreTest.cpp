// The preference store: types, defaults, deletes, the file and its schema, invalid files, and
// durability across reopening and killed processes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/ChildProcess.h"

using namespace engine;
using testing_support::BecomeNobody;
using testing_support::FillTheDisk;
using testing_support::InChild;
namespace fs = std::filesystem;

namespace {

// Gives each test its own directory, named by process id and test name, so parallel runs do not
// share a database file. Tests open their own PrefsStore on _path or go through the static Prefs
// facade.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("ironescort-prefs-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        _path = (_dir / Prefs::FileName).string();
    }
    // The facade's store is closed before its files are deleted. Stores local to a test body are
    // already destroyed by then.
    void TearDown() override {
        Prefs::Close();
        fs::remove_all(_dir);
    }

    // Collects files that were moved aside, recognised by ".corrupt-" in the name. This is
    // separate from the ".corrupt" keys that KeepAside makes inside a store.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(_dir))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
        return out;
    }
    // Binary mode keeps bytes unchanged, which the exact comparisons below rely on.
    static std::string ReadAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void WriteAll(const fs::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    fs::path _dir;
    std::string _path;
};

TEST_F(PrefsTest, IntsStringsDefaultsAndTypeMismatch) {
    PrefsStore store(_path);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetString("missing", "none"), "none");
    EXPECT_FALSE(store.HasKey("missing"));

    store.SetInt("level", 12);
    store.SetString("record", "{\"Tokens\":3}");
    // This is the smallest int. It is written as a subtraction because 2147483648 does not fit in
    // an int, so negating that literal would not have type int.
    store.SetInt("negative", -2147483647 - 1);
    EXPECT_EQ(store.GetInt("level", 0), 12);
    EXPECT_EQ(store.GetString("record"), "{\"Tokens\":3}");
    EXPECT_EQ(store.GetInt("negative", 0), -2147483647 - 1);

    // Read as the other type: the default, and the key is untouched.
    EXPECT_EQ(store.GetString("level", "dflt"), "dflt");
    EXPECT_EQ(store.GetInt("record", -1), -1);
    EXPECT_EQ(store.GetInt("level", 0), 12);

    // Setting under the other type replaces the key.
    store.SetString("level", "12");
    EXPECT_EQ(store.GetInt("level", -5), -5);
    EXPECT_EQ(store.GetString("level"), "12");
    store.SetInt("level", 13);
    EXPECT_EQ(store.GetInt("level", 0), 13);
    EXPECT_EQ(store.GetString("level", "x"), "x");
    // A string that looks like a number is still a string.
    store.SetString("digits", "42");
    // The default 0 comes back, not 42: the stored type decides, not the look of the text.
    EXPECT_EQ(store.GetInt("digits", 0), 0);
}

TEST_F(PrefsTest, KeysAndValuesAreDataNeverSql) {
    PrefsStore store(_path);
    // The last key needs its length spelled out: 3 letters, the zero byte and 6 more letters make
    // 10. Built from the bare literal it would stop at "nul".
    const std::vector<std::string> keys = {
        "",          "it's",   "\"quoted\"",    "a'); DROP TABLE prefs; --",
        "Schlüssel", "ключ",   "鍵 🚀",          "semi;colon",
        "%",         "_under", "with\nnewline", std::string("nul\0inside", 10),
    };
    // All keys are set before any is read, so two keys treated as one would show up as an
    // overwritten value.
    for (size_t i = 0; i < keys.size(); ++i)
        store.SetString(keys[i], keys[i] + "/value");
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(store.HasKey(keys[i])) << i;
        EXPECT_EQ(store.GetString(keys[i]), keys[i] + "/value") << i;
    }
    EXPECT_FALSE(store.HasKey("nul")); // the key is the whole byte string
    // Both % and _ are wildcards in an SQL LIKE pattern. Deleting "%" by pattern would empty the
    // table, so the surviving key proves an exact match.
    store.DeleteKey("%");
    EXPECT_FALSE(store.HasKey("%"));
    EXPECT_TRUE(store.HasKey("_under")); // no pattern matching
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    PrefsStore store(_path);
    store.SetInt("a", 1);
    store.SetString("b", "two");
    store.DeleteKey("a");
    // Deleting a key that does not exist changes nothing and needs no check by the caller.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 9), 9);
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    // DeleteAll empties the store but leaves it open and usable.
    store.SetInt("after", 3);
    EXPECT_EQ(store.GetInt("after", 0), 3);
}

TEST_F(PrefsTest, KeepAsideCopiesTheValueWithItsTypeAndNeverOverwritesAnEarlierCopy) {
    {
        PrefsStore store(_path);
        // With nothing to copy, the result is an empty name and no key is created.
        EXPECT_EQ(store.KeepAside("absent"), "");
        EXPECT_FALSE(store.HasKey("absent.corrupt"));

        store.SetInt("Day", 5);
        EXPECT_EQ(store.KeepAside("Day"), "Day.corrupt");
        EXPECT_EQ(store.TypeOf("Day.corrupt"), "int");
        EXPECT_EQ(store.GetInt("Day.corrupt", -1), 5);
        EXPECT_EQ(store.GetInt("Day", -1), 5) << "the key itself is the caller's to replace";

        // Each further copy pushes the older ones up by one. After "six", the 5 sits in
        // Day.corrupt.1; after the next call it is in Day.corrupt.2 and "six" in Day.corrupt.1.
        // The returned name stays Day.corrupt because the newest copy always goes there.
        store.SetString("Day", "six");
        EXPECT_EQ(store.KeepAside("Day"), "Day.corrupt");
        store.SetString("Day", "");
        EXPECT_EQ(store.KeepAside("Day"), "Day.corrupt");
    }
    // Newest first, every copy with the type it was stored with, and the chain survives reopening.
    PrefsStore store(_path);
    EXPECT_EQ(store.TypeOf("Day.corrupt"), "string");
    // The "?" default would come back if the key were missing, so this tells a stored empty value
    // from none.
    EXPECT_EQ(store.GetString("Day.corrupt", "?"), "");
    EXPECT_EQ(store.GetString("Day.corrupt.1"), "six");
    EXPECT_EQ(store.GetInt("Day.corrupt.2", -1), 5);
    EXPECT_FALSE(store.HasKey("Day.corrupt.3"));
    // Index 0 is the newest copy and has no number; higher indexes are appended to the name.
    EXPECT_EQ(PrefsStore::KeptName("Day", 0), "Day.corrupt");
    EXPECT_EQ(PrefsStore::KeptName("Day", 12), "Day.corrupt.12");

    // A copy beyond a gap in the chain stays where it is; the chain moves up into the gap.
    store.SetInt("Gap", 1);
    store.SetInt("Gap.corrupt", 10);
    store.SetInt("Gap.corrupt.2", 12);
    // Gap.corrupt holds 10, .1 is free and .2 holds 12. The 10 moves to .1, the new copy 1 takes
    // Gap.corrupt, and 12 does not move, so no .3 appears.
    EXPECT_EQ(store.KeepAside("Gap"), "Gap.corrupt");
    EXPECT_EQ(store.GetInt("Gap.corrupt", 0), 1);
    EXPECT_EQ(store.GetInt("Gap.corrupt.1", 0), 10);
    EXPECT_EQ(store.GetInt("Gap.corrupt.2", 0), 12);
    EXPECT_FALSE(store.HasKey("Gap.corrupt.3"));

    EXPECT_EQ(store.TypeOf("Day"), "string");
    EXPECT_EQ(store.TypeOf("absent"), "");
}

TEST_F(PrefsTest, OnAFullDiskEveryFailedWriteIsLoggedAndTheStoreStaysAsItWas) {
    {
        PrefsStore store(_path);
        store.SetString("Rec", "third");
        store.SetString("Rec.corrupt", "second");
        store.SetString("Rec.corrupt.1", "first");
    }
    // The checks run in a child process, where a failed gtest expectation would not reach the
    // parent. Each check therefore sets its own bit and the parent expects 0; a result of 5, for
    // example, means that checks 1 and 4 failed.
    int failed = InChild([&] {
        // The store opens before the disk fills, so it is persistent and its later writes fail one
        // by one. The next test fills the disk first and gets a store that lives in memory.
        PrefsStore store(_path);
        FillTheDisk();
        int errors = Log::ErrorCount();
        int bad = 0;
        store.SetString("Rec", std::string(100000, 'x'));
        store.SetInt("New", 1);
        // One error for each of the two failed sets.
        if (Log::ErrorCount() != errors + 2) bad |= 1;
        if (store.GetString("Rec") != "third") bad |= 2;
        // The renames of the chain and the copy are one transaction: none of them lands.
        if (!store.KeepAside("Rec").empty()) bad |= 4;
        // KeepAside adds a single third error, although it involves several renames and a copy.
        if (Log::ErrorCount() != errors + 3) bad |= 8;
        return bad;
    });
    EXPECT_EQ(failed, 0);
    int errors = Log::ErrorCount();
    // Opening the file again shows what really reached it: the three original values and no trace
    // of the failed writes or of a shifted chain.
    PrefsStore store(_path);
    EXPECT_EQ(Log::ErrorCount(), errors) << "the file is still a sound store";
    EXPECT_EQ(store.GetString("Rec"), "third");
    EXPECT_EQ(store.GetString("Rec.corrupt"), "second");
    EXPECT_EQ(store.GetString("Rec.corrupt.1"), "first");
    EXPECT_FALSE(store.HasKey("Rec.corrupt.2"));
    EXPECT_FALSE(store.HasKey("New"));
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PrefsTest, AStoreThatCannotBeWrittenIsReadIntoMemoryAndSavesNothing) {
    {
        PrefsStore store(_path);
        store.SetString("Commander", "{\"TokensInStorage\":12}");
        store.SetInt("Level", 4);
    }
    // Taken after the store has closed, so the bytes are settled and can be compared after each
    // case.
    const std::string saved = ReadAll(_path);
    struct Case {
        const char* Name;
        std::function<void()> Before; // in the child, before the store opens
        const char* Why;
    };
    // Each case names a way to make the file unwritable and a piece of the SQLite message that the
    // log line has to contain.
    const Case cases[] = {
        {"read-only folder",
         [&] {
             fs::permissions(_dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
             // The file is made read-only as well as the folder, where SQLite would create its
             // journal files.
             fs::permissions(_path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             // Changing user comes last: root is not held back by permission bits, and the new
             // user could no longer change the modes of files it does not own.
             BecomeNobody();
         },
         "readonly"},
        {"full disk", [] { FillTheDisk(); }, "disk I/O error"},
    };
    for (const Case& c : cases) {
        std::string logged;
        int failed = InChild([&] {
            c.Before();
            int errors = Log::ErrorCount();
            std::string line;
            // The sink is installed before the store opens, because opening is when the error is
            // logged. It overwrites the string each time, so the string ends up holding the latest
            // line.
            Log::SetSink(
                [](LogLevel, std::string_view l, void* user) { *static_cast<std::string*>(user) = l; },
                &line);
            PrefsStore store(_path);
            int bad = 0;
            // Bit 1 is for persistence, 2 for reading the saved values, 4 for seeing this run's
            // own writes, 8 for KeepAside in memory, 16 for the error count and 32 for the text of
            // the line.
            if (store.IsPersistent()) bad |= 1;
            if (store.GetString("Commander") != "{\"TokensInStorage\":12}" || store.GetInt("Level", 0) != 4)
                bad |= 2;
            // This run keeps its own writes, and says nothing more about them.
            store.SetInt("Level", 5);
            store.SetString("New", "x");
            if (store.GetInt("Level", 0) != 5 || store.GetString("New") != "x") bad |= 4;
            if (store.KeepAside("Level") != "Level.corrupt") bad |= 8;
            // The failed opening accounts for the single error. The sets and the KeepAside after
            // it add none, since they only touch memory.
            if (Log::ErrorCount() != errors + 1) bad |= 16;
            if (line.find("nothing will be saved this run") == std::string::npos ||
                line.find(_path) == std::string::npos || line.find(c.Why) == std::string::npos)
                bad |= 32;
            return bad;
        });
        EXPECT_EQ(failed, 0) << c.Name;
        // The parent gives write access back, or the store below could not open normally and
        // TearDown could not delete the files.
        fs::permissions(_dir, fs::perms::owner_all);
        fs::permissions(_path, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(ReadAll(_path), saved) << c.Name << ": the file is as it was";
        // Pages waiting in the write-ahead log would be applied at the next open, so an unchanged
        // main file alone would not prove that nothing was saved.
        EXPECT_TRUE(!fs::exists(_path + "-wal") || fs::file_size(_path + "-wal") == 0)
            << c.Name << ": nor its journal";
        PrefsStore store(_path);
        // The child set Level to 5 in memory; the file still says 4.
        EXPECT_EQ(store.GetInt("Level", 0), 4) << c.Name;
        EXPECT_FALSE(store.HasKey("New")) << c.Name;
    }
}

TEST_F(PrefsTest, ValuesSurviveReopeningAndTheFileHoldsExactlyTheTable) {
    {
        PrefsStore store(_path);
        store.SetInt("coins", 250);
        store.SetString("name", "Commander");
    }
    {
        PrefsStore store(_path);
        EXPECT_EQ(store.GetInt("coins", 0), 250);
        EXPECT_EQ(store.GetString("name"), "Commander");
    }
    // SQLite keeps the table's definition as text on the first page.
    std::string bytes = ReadAll(_path);
    // rfind with position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(bytes.rfind("SQLite format 3", 0), 0u);
    // The statement is compared word for word, so a change to the table definition fails here even
    // if reading and writing still work.
    EXPECT_NE(
        bytes.find("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN "
                   "('int','string')), value NOT NULL)"),
        std::string::npos);
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PrefsTest, InvalidFilesAreMovedAsideAndAFreshStoreStarts) {
    std::string valid;
    {
        PrefsStore store(_path);
        store.SetInt("k", 1);
    }
    valid = ReadAll(_path);
    // A journal left beside the file would belong to the old contents and could be applied to the
    // bytes written for the cases below. Removing a file that does not exist is not an error here.
    fs::remove(_path + "-wal");
    fs::remove(_path + "-shm");
    // "other" has the same five letters' length as "prefs", so record sizes and offsets in the
    // database pages stay valid and the result is still a well-formed database.
    std::string foreign = valid;
    // The same file with its one table renamed: a sound SQLite database, but not a store.
    for (size_t at = foreign.find("prefs"); at != std::string::npos; at = foreign.find("prefs", at + 5))
        foreign.replace(at, 5, "other");
    struct Case {
        const char* Name;
        std::string Bytes;
    };
    // The garbage text is given its length, 30 printable characters and 3 control bytes, followed
    // by 5000 more. The last case keeps the first 100 bytes, the size of the SQLite file header,
    // so it starts correctly but has no complete page.
    const Case cases[] = {
        {"garbage",
         std::string("this is not a database at all \x01\x02\x03", 33) + std::string(5000, '\x7f')},
        {"foreign database", foreign},
        {"header only", valid.substr(0, 100)},
    };
    for (const Case& c : cases) {
        // Files kept by the previous case are removed so that exactly one can be expected below.
        for (const auto& f : AsideFiles())
            fs::remove(f);
        WriteAll(_path, c.Bytes);
        int errors = Log::ErrorCount();
        std::string logged;
        Log::SetSink(
            [](LogLevel, std::string_view line, void* user) { *static_cast<std::string*>(user) = line; },
            &logged);
        {
            PrefsStore store(_path);
            // The sink is needed only while the constructor runs, which is when the bad file is
            // found and the line naming both paths is logged.
            Log::SetSink(nullptr, nullptr);
            EXPECT_TRUE(store.IsPersistent()) << c.Name;
            EXPECT_FALSE(store.HasKey("k")) << c.Name;
            store.SetInt("fresh", 5);
            EXPECT_EQ(store.GetInt("fresh", 0), 5) << c.Name;
        }
        // Moving the file aside costs one error, and the fresh store then works without another.
        EXPECT_EQ(Log::ErrorCount(), errors + 1) << c.Name;
        auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u) << c.Name;
        // The kept file must match byte for byte, since it is the one remaining copy of whatever
        // was in it.
        EXPECT_EQ(ReadAll(aside[0]), c.Bytes) << c.Name << ": the bad file is kept as it was";
        EXPECT_EQ(aside[0].filename().string().rfind("prefs.sqlite3.corrupt-", 0), 0u);
        EXPECT_NE(logged.find(_path), std::string::npos) << logged;
        EXPECT_NE(logged.find(aside[0].string()), std::string::npos) << logged;
        // A second opening shows that the replacement was saved to the same path and is accepted
        // as a valid store.
        PrefsStore again(_path);
        EXPECT_EQ(again.GetInt("fresh", 0), 5) << c.Name;
    }
    // The number is 20814 whole days of 86400 seconds, so the time part is 000000. Expecting that
    // on any machine means the name is formatted in UTC.
    EXPECT_EQ(PrefsStore::CorruptName("/d/prefs.sqlite3", 1798329600),
              "/d/prefs.sqlite3.corrupt-20261227-000000");
}

// SQLite treats a zero-length file as a new database, so it gets its table without being moved
// aside and without an error.
TEST_F(PrefsTest, AnEmptyFileBecomesAStoreWithoutComplaint) {
    WriteAll(_path, "");
    int errors = Log::ErrorCount();
    PrefsStore store(_path);
    store.SetString("a", "b");
    EXPECT_EQ(store.GetString("a"), "b");
    EXPECT_EQ(Log::ErrorCount(), errors);
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PrefsTest, AnUnopenableFileFallsBackToMemoryAndKeepsTheGameGoing) {
    int errors = Log::ErrorCount();
    // The parent folder is missing and is not created, so the file cannot be opened. The store
    // logs this once and then works from memory.
    PrefsStore store((_dir / "no-such-dir" / Prefs::FileName).string());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    store.SetInt("x", 1);
    EXPECT_EQ(store.GetInt("x", 0), 1);
}

TEST_F(PrefsTest, StaticFacadeActsOnTheOpenedStore) {
    // The facade accepts writes before Open, but they go to a temporary store that Open replaces;
    // nothing is carried over into the file.
    Prefs::SetInt("before-open", 1); // in memory only
    Prefs::Open(_dir.string());
    EXPECT_FALSE(Prefs::HasKey("before-open"));
    Prefs::SetInt("Sound", 0);
    Prefs::SetString("Skin", "rare-2");
    Prefs::Close();
    // Open took the folder and OpenFile takes the full path, yet both reach the same file because
    // SetUp builds _path from Prefs::FileName.
    Prefs::OpenFile(_path);
    // The default 1 differs from the stored 0, so a lost value would be noticed.
    EXPECT_EQ(Prefs::GetInt("Sound", 1), 0);
    EXPECT_EQ(Prefs::GetString("Skin", ""), "rare-2");
    EXPECT_EQ(Prefs::Current().Path(), _path);
}

TEST_F(PrefsTest, AWriteThatReturnedSurvivesAProcessThatNeverClosed) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* store = new PrefsStore(_path); // never closed: the process just ends
        store->SetInt("written", 77);
        store->SetString("text", "kept");
        // _exit ends the child without destructors or exit handlers, so nothing gets a chance to
        // close the store. It also keeps the child from running on into the remaining tests.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    PrefsStore store(_path);
    EXPECT_EQ(store.GetInt("written", 0), 77);
    EXPECT_EQ(store.GetString("text"), "kept");
}

// A child writes keys in a loop and reports each one after its set returned; it is killed with
// SIGKILL at a random moment. Every reported key must read back and the file must stay a store.
TEST_F(PrefsTest, EveryReportedWriteSurvivesSigkillAtRandomMoments) {
    // The fixed seed repeats the same delays on each run of the test, though where in a write the
    // kill lands still depends on scheduling.
    std::mt19937 random(12345);
    // The number of the first key the next child writes. It only grows, so runs do not reuse each
    // other's keys in the shared file.
    int next = 0;
    for (int run = 0; run < 25; ++run) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const int first = next;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            PrefsStore store(_path);
            for (int i = first;; ++i) {
                store.SetInt("key-" + std::to_string(i), i);
                // Lengths cycle from 0 to 299, so the writes vary in size; i = 301 gives one
                // character.
                store.SetString("text-" + std::to_string(i), std::string(size_t(i % 300), 'x'));
                // The number is sent after both sets have returned, so receiving it means both
                // values must be there. A write this small goes into a pipe whole, so the parent
                // never gets part of an int.
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        // The parent has to close its own writing end, or the read loop below would never see the
        // end of the pipe and would hang.
        close(pipeFds[1]);
        // The delay is 0 to 40 ms, so the kill may come even before the child has opened its
        // store; the list of reported keys can then be empty.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting first ensures the child is gone before the file is opened. Numbers it had
        // already sent stay in the pipe and can still be read.
        waitpid(child, &status, 0);
        std::vector<int> reported;
        int value;
        while (read(pipeFds[0], &value, sizeof value) == sizeof value)
            reported.push_back(value);
        close(pipeFds[0]);

        int errors = Log::ErrorCount();
        PrefsStore store(_path);
        // Recovery after the kill must be silent: a file judged invalid would be moved aside with
        // an error.
        EXPECT_EQ(Log::ErrorCount(), errors) << "run " << run << ": the file was torn";
        for (int i : reported) {
            ASSERT_EQ(store.GetInt("key-" + std::to_string(i), -1), i) << "run " << run;
            ASSERT_EQ(store.GetString("text-" + std::to_string(i), "?"), std::string(size_t(i % 300), 'x'));
        }
        // If the last number received is 41, next becomes 42, the first key whose write was not
        // confirmed. With nothing received it keeps its value.
        next = reported.empty() ? next : reported.back() + 1;
        // The write in flight when the kill came may or may not have landed, never half of it.
        if (store.HasKey("key-" + std::to_string(next))) {
            EXPECT_EQ(store.GetInt("key-" + std::to_string(next), -1), next);
        }
        // The unconfirmed number is skipped, because it may already be in the file; after 42 the
        // next child starts at 43.
        ++next;
    }
    // Across the 25 kills no opening may have replaced the file with a fresh one.
    EXPECT_TRUE(AsideFiles().empty());
}

} // namespace
