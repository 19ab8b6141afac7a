// Writes that land together: a transaction's writes are durable at its commit and gone after a
// rollback, a kill before the commit or a commit the disk refuses; inner transactions nest.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsTransaction.h"
#include "tests/support/ChildProcess.h"

using namespace engine;
using testing_support::FillTheDisk;
using testing_support::InChild;
namespace fs = std::filesystem;

namespace {

// Runs PrefsStore and PrefsTransaction against a real file in a fresh directory, seeded with two
// keys that hold "before". The tests write through the store, not through the transaction object,
// and the transaction then ends by Commit, by its destructor or with its process. Whether a write
// is durable is judged by opening another PrefsStore on the same path, because the writing store
// already reads its own uncommitted values. The kill and the full disk happen in a child process,
// so the test runner is not hit by them; InChild brings the result back as a number.
class PrefsTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep the directories of test runs that overlap apart.
        _dir = fs::temp_directory_path() / ("ironescort-prefs-tx-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left a directory under the same name, and its
        // store would change the starting values.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        _path = (_dir / Prefs::FileName).string();
        // What a player's store holds before a purchase.
        PrefsStore store(_path);
        // No transaction is open here, so each write commits by itself. The store closes when
        // SetUp returns, before a test opens the same path.
        store.SetString("Commander", "before");
        store.SetString("TankUpgrades", "before");
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path _dir;
    std::string _path;
};

TEST_F(PrefsTransactionTest, CommittedWritesLandTogetherAndSurviveReopening) {
    {
        PrefsStore store(_path);
        PrefsTransaction purchase(store);
        EXPECT_TRUE(purchase.IsOpen());
        store.SetString("Commander", "after");
        store.SetString("TankUpgrades", "after");
        // Deleting a key that was never there must not spoil the transaction: the commit below
        // still succeeds.
        store.DeleteKey("absent");
        EXPECT_EQ(store.GetString("Commander"), "after") << "the store reads its own open transaction";
        EXPECT_EQ(PrefsStore(_path).GetString("Commander"), "before") << "nothing durable before the commit";
        EXPECT_TRUE(purchase.Commit());
        EXPECT_FALSE(purchase.IsOpen());
        EXPECT_EQ(store.TransactionDepth(), 0);
        // A transaction commits once. After that it is spent, and another Commit throws instead of
        // returning false.
        EXPECT_THROW((void)purchase.Commit(), InvalidOperationError);
    }
    PrefsStore store(_path);
    EXPECT_EQ(store.GetString("Commander"), "after");
    EXPECT_EQ(store.GetString("TankUpgrades"), "after");
}

TEST_F(PrefsTransactionTest, ATransactionEndedWithoutCommitLeavesTheStoreAsItWas) {
    PrefsStore store(_path);
    // The throw leaves the block while the transaction is open, so unwinding runs its destructor,
    // and that is the rollback. The catch sits outside the block so that the store can be examined
    // afterwards.
    try {
        PrefsTransaction purchase(store);
        store.SetString("Commander", "after");
        store.SetInt("New", 1);
        throw std::runtime_error("between the two records");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(store.TransactionDepth(), 0);
    EXPECT_EQ(store.GetString("Commander"), "before");
    EXPECT_FALSE(store.HasKey("New"));
    store.SetString("TankUpgrades", "later");
    EXPECT_EQ(PrefsStore(_path).GetString("TankUpgrades"), "later") << "writes commit one by one again";
}

TEST_F(PrefsTransactionTest, InnerTransactionsHandTheirWritesToTheOuterOne) {
    PrefsStore store(_path);
    {
        PrefsTransaction outer(store);
        store.SetString("Commander", "outer");
        {
            PrefsTransaction inner(store);
            // The depth counts open transactions: 1 for outer plus 1 for inner.
            EXPECT_EQ(store.TransactionDepth(), 2);
            store.SetString("TankUpgrades", "inner");
            // The refused commit must leave both transactions usable: inner commits on the next
            // line, and outer commits successfully at the end of its block.
            EXPECT_THROW((void)outer.Commit(), InvalidOperationError) << "the inner one ends first";
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(PrefsStore(_path).GetString("TankUpgrades"), "before")
            << "the outer commit makes it durable";
        {
            // Ends at the brace without Commit, so "Commander" goes from "undone" back to "outer",
            // the value written before this inner transaction began, and not to "before".
            PrefsTransaction undone(store);
            store.SetString("Commander", "undone");
        }
        EXPECT_EQ(store.GetString("Commander"), "outer") << "an inner rollback undoes the inner writes only";
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(PrefsStore(_path).GetString("Commander"), "outer");
    EXPECT_EQ(PrefsStore(_path).GetString("TankUpgrades"), "inner");

    // An outer rollback takes the committed inner writes with it; so does KeepAside's own.
    {
        PrefsTransaction outer(store);
        {
            PrefsTransaction inner(store);
            store.SetString("Commander", "lost");
            EXPECT_TRUE(inner.Commit());
        }
        // KeepAside returns the key that now holds the value. Its work counts only if outer
        // commits, and outer is destroyed without one, so that key must be gone below.
        EXPECT_EQ(store.KeepAside("TankUpgrades"), "TankUpgrades.corrupt");
    }
    EXPECT_EQ(store.GetString("Commander"), "outer");
    EXPECT_FALSE(store.HasKey("TankUpgrades.corrupt"));
}

TEST_F(PrefsTransactionTest, AProcessKilledBeforeTheCommitLeavesNeitherWrite) {
    // Both objects live on the heap and are never deleted, so no destructor gets to roll back.
    // Undoing the writes is left to the next store that opens the file.
    const int child = InChild([&] {
        auto* store = new PrefsStore(_path); // never closed: the process just ends
        auto* purchase = new PrefsTransaction(*store);
        store->SetString("Commander", "spent");
        store->SetString("TankUpgrades", "bought");
        (void)purchase;
        return 0;
    });
    EXPECT_EQ(child, 0);
    // Counted before the store opens, so an error logged while opening the leftover file shows up
    // as a difference.
    int errors = Log::ErrorCount();
    PrefsStore store(_path);
    EXPECT_EQ(Log::ErrorCount(), errors) << "the file is a sound store";
    EXPECT_EQ(store.GetString("Commander"), "before");
    EXPECT_EQ(store.GetString("TankUpgrades"), "before");
}

TEST_F(PrefsTransactionTest, ACommitTheDiskRefusesIsReportedAndKeepsNothing) {
    const int failed = InChild([&] {
        PrefsStore store(_path);
        // The store opens before the disk fills, so the refusal meets the writes and the commit,
        // not the opening.
        FillTheDisk();
        int errors = Log::ErrorCount();
        // Each failed check sets a bit of its own, so the number returned tells which ones failed:
        // 9 is 1 + 8, a commit that claimed success and a "Commander" that is not "before".
        int bad = 0;
        PrefsTransaction purchase(store);
        // The seeded values are a few bytes long, so 200,000 characters need room the file does
        // not have yet.
        store.SetString("Commander", std::string(200000, 'x'));
        store.SetString("TankUpgrades", std::string(200000, 'y'));
        if (purchase.Commit()) bad |= 1;
        if (Log::ErrorCount() == errors) bad |= 2;
        if (store.TransactionDepth() != 0) bad |= 4;
        if (store.GetString("Commander") != "before") bad |= 8;
        return bad;
    });
    EXPECT_EQ(failed, 0);
    // Opened anew in the parent, so this checks what the file holds and not what the child's store
    // remembered.
    PrefsStore store(_path);
    EXPECT_EQ(store.GetString("Commander"), "before");
    EXPECT_EQ(store.GetString("TankUpgrades"), "before");
}

} // namespace
