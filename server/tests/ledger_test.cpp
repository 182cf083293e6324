/*
 * Checks that chips moving between accounts and pots add up, that a refused move leaves no trace,
 * and that schema steps run once. The fixture builds a fresh in-memory database, so accounts start
 * empty and a test first credits what it spends. The migration test uses a real file instead,
 * because it has to close the database and open it again.
 */
#include "server/storage/ledger.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

namespace corvanta::server {
namespace {

class LedgerTest : public ::testing::Test {
  protected:
    // The ledger is built from the other two members, so it has to stay declared after them.
    VirtualClock clock;
    Database db{":memory:"};
    Ledger ledger{db, clock};
};

TEST_F(LedgerTest, PotRoundTripKeepsTheSumAndRecordsReasons) {
    ledger.Credit("a", 1000, "signup");
    ledger.Credit("b", 300, "signup");
    // The two boots make a pot of 400. The fee of 40 leaves 360 for b, who ends with 300 - 200 +
    // 360 = 460.
    ASSERT_TRUE(ledger.PayIntoPot("t1", {{"a", 200}, {"b", 200}}, "boot"));
    EXPECT_EQ(ledger.PotBalance("t1"), 400);
    EXPECT_EQ(ledger.Balance("b"), 100);
    ASSERT_TRUE(ledger.TakeFee("t1", 40, "house fee"));
    ASSERT_TRUE(ledger.PayOutOfPot("t1", {{"b", 360}}, "win"));
    EXPECT_EQ(ledger.Balance("b"), 460);
    EXPECT_EQ(ledger.PotBalance("t1"), 0);
    // Accounts hold 800 + 460 = 1260 and 1300 was credited, so the fee must be booked as a flow of
    // -40 for both sides to agree.
    EXPECT_EQ(ledger.SumOfBalances() + ledger.SumOfPots(),
              ledger.SumOfFlow(Flow::Credit) + ledger.SumOfFlow(Flow::Fee));
    const auto entries = ledger.Entries("b");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].reason, "boot");
    EXPECT_EQ(entries[1].delta, -200);
    EXPECT_EQ(entries[2].ref, "t1");
}

TEST_F(LedgerTest, MovesInsideACallersTransactionStandOrFallWithIt) {
    {
        // Going out of scope without Commit takes back the balance and its entry together.
        Transaction abandoned(db);
        ledger.Credit("a", 100, "bonus");
    }
    EXPECT_EQ(ledger.Balance("a"), 0);
    EXPECT_TRUE(ledger.Entries("a").empty());
    {
        Transaction kept(db);
        ledger.Credit("a", 100, "bonus");
        // A refused move undoes only itself.
        EXPECT_FALSE(ledger.PayIntoPot("t1", {{"a", 500}}, "boot"));
        kept.Commit();
    }
    EXPECT_EQ(ledger.Balance("a"), 100);
    EXPECT_EQ(ledger.Entries("a").size(), 1u);
    EXPECT_EQ(ledger.PotBalance("t1"), 0);
}

TEST_F(LedgerTest, ShortPayerMovesNothingForAnyone) {
    ledger.Credit("a", 500, "signup");
    ledger.Credit("b", 50, "signup");
    // a could pay, but b is 50 short, so a's share must not be taken either.
    EXPECT_FALSE(ledger.PayIntoPot("t1", {{"a", 100}, {"b", 100}}, "boot"));
    EXPECT_EQ(ledger.Balance("a"), 500);
    EXPECT_EQ(ledger.PotBalance("t1"), 0);
    EXPECT_FALSE(ledger.PayOutOfPot("t1", {{"a", 1}}, "win"));
    EXPECT_FALSE(ledger.Charge("b", 51, "avatar").has_value());
    // A charge returns the balance left, and spending the last chip is allowed.
    EXPECT_EQ(ledger.Charge("b", 50, "avatar"), 0);
    EXPECT_FALSE(ledger.Transfer("b", "a", 1, "gift"));
    EXPECT_EQ(ledger.Entries("b").size(), 2u);
}

TEST_F(LedgerTest, RejectsNonPositiveAmounts) {
    EXPECT_THROW(ledger.Credit("a", 0, "x"), std::invalid_argument);
    EXPECT_THROW(ledger.Credit("a", -5, "x"), std::invalid_argument);
    EXPECT_THROW(ledger.PayIntoPot("t", {{"a", -1}}, "x"), std::invalid_argument);
    EXPECT_EQ(ledger.SumOfBalances(), 0);
}

TEST(DatabaseTest, MigrationsRunOncePerStepAndSurviveReopen) {
    const std::string path =
        ::testing::TempDir() + "/corvanta-migrate-" + std::to_string(getpid()) + ".sqlite";
    std::remove(path.c_str());
    {
        Database db(path);
        db.Migrate("m", {"CREATE TABLE x (v INTEGER)"});
        // Only the added second step may run here: repeating the first would fail on the existing
        // table, and repeating the insert later would make the count 2.
        db.Migrate("m", {"CREATE TABLE x (v INTEGER)", "INSERT INTO x VALUES (7)"});
    }
    Database db(path);
    db.Migrate("m", {"CREATE TABLE x (v INTEGER)", "INSERT INTO x VALUES (7)"});
    auto stmt = db.Prepare("SELECT COUNT(*), SUM(v) FROM x");
    ASSERT_TRUE(stmt.Step());
    EXPECT_EQ(stmt.Int(0), 1);
    EXPECT_EQ(stmt.Int(1), 7);
    auto mode = db.Prepare("PRAGMA journal_mode");
    ASSERT_TRUE(mode.Step());
    EXPECT_EQ(mode.Text(0), "wal");
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
}

}  // namespace
}  // namespace corvanta::server
