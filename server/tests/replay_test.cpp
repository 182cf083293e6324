/*
 * Plays one full round between four robots, then replays its log and compares the result with the
 * live table. SetUp does the playing, so a test starts with a finished round and a copy of its
 * entries. The tampering test changes such copies and expects replay to name what is wrong.
 */
#include "server/history/replay.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "table_fixture.hpp"

namespace corvanta::server {
namespace {

class ReplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TableSpec spec;
        spec.id = "replay";
        spec.bootValue = 100;
        spec.seats = 4;
        std::filesystem::remove_all(folder);
        harness = std::make_unique<testing::TableHarness>(
            spec, testing::TableHarness::FastTimings(), folder.string());
        for (int i = 0; i < 4; ++i) harness->table->Sit(harness->Robot());
        // Stops at the first outcome; the assertion also fails if the round never ends.
        ASSERT_TRUE(harness->RunUntil([&] { return !harness->outcomes.empty(); }));
        entries = harness->table->CurrentLog()->Entries();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // One folder per test: ctest runs the tests of this file side by side.
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) /
        ("corvanta-replay-" + std::to_string(getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<testing::TableHarness> harness;
    std::vector<nlohmann::json> entries;
};

TEST_F(ReplayTest, LogRebuildsTheFinalState) {
    // The file on disk, as the replay command reads it, holds the same round.
    const auto fromFile = ReadHandLog(harness->table->CurrentLog()->Path());
    // Exact equality lets the replay below, made from the file, speak for the entries in memory
    // too.
    ASSERT_EQ(fromFile, entries);
    const ReplayResult result = ReplayRound(fromFile);
    ASSERT_TRUE(result.ok) << result.problem;
    // The live round is the reference: hands, winner and the number of cards left in the deck must
    // all come out of the log alone.
    const Round& live = *harness->table->CurrentRound();
    for (const int seat : live.Seats())
        EXPECT_EQ(result.state["hands"][std::to_string(seat)],
                  nlohmann::json(Codes(live.Hand(seat))));
    EXPECT_EQ(result.state["winner"], *live.Winner());
    EXPECT_EQ(result.state["deckCount"], live.Deck().size());
}

TEST_F(ReplayTest, TamperedLogsAreCaught) {
    struct Case {
        const char* what;
        std::function<void(std::vector<nlohmann::json>&)> tamper;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"shoe",
         [](auto& e) {
             for (auto& entry : e) {
                 // Two swapped cards leave the shoe complete, so only the commitment made to its
                 // order can give the change away.
                 if (entry["type"] == "reveal") std::swap(entry["shoe"][0], entry["shoe"][1]);
             }
         },
         "commitment"},
        {"sequence", [](auto& e) { e.erase(e.begin() + 1); }, "sequence"},
        {"winner",
         [](auto& e) {
             for (auto& entry : e) {
                 // No seat at this table has the number 99.
                 if (entry["type"] == "round_end") entry["winner"] = 99;
             }
         },
         "winner"},
    };
    for (const auto& c : cases) {
        // Each case starts from the untouched log, so one change cannot hide behind another.
        auto copy = entries;
        c.tamper(copy);
        const ReplayResult result = ReplayRound(copy);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_NE(result.problem.find(c.problem), std::string::npos)
            << c.what << ": " << result.problem;
    }
}

}  // namespace
}  // namespace corvanta::server
