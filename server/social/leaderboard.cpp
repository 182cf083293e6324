/*
 * Stores one row per won game and works out every ranking from those rows when it is asked for.
 * RecordWin adds a row, while Top and Own group the rows since a given time through the shared
 * kStandings query. No totals are kept, so once Forget has deleted an account's rows it disappears
 * from all periods. Top and Own must rank by the same rule, or a player's own rank would
 * contradict the list sent beside it.
 */
#include "server/social/leaderboard.hpp"

#include "server/core/message.hpp"
#include "server/social/player_rows.hpp"

namespace corvanta::server {

namespace {

constexpr std::int64_t kDayMs = 24 * 60 * 60 * 1000;

// Cuts a time in milliseconds down to UTC midnight: 90,000,000 leaves a remainder of 3,600,000,
// one hour, and gives 86,400,000, the start of day 1.
std::int64_t StartOfDay(std::int64_t nowMs) {
    return nowMs - nowMs % kDayMs;
}

// 1970-01-01 was a Thursday: Monday is three days later.
std::int64_t StartOfWeek(std::int64_t nowMs) {
    const std::int64_t day = StartOfDay(nowMs) / kDayMs;
    // Day 4 was a Monday: (4 + 3) % 7 = 0, so it starts its own week. Day 10, the Sunday after,
    // gives 13 % 7 = 6 and goes back to day 4.
    const std::int64_t sinceMonday = (day + 3) % 7;
    return (day - sinceMonday) * kDayMs;
}

// Ranked by wins, then by who reached that count first, then by id so the order is total.
constexpr std::string_view kStandings =
    "SELECT account, COUNT(*) AS wins, MAX(at_ms) AS last FROM game_wins WHERE at_ms >= ?1 GROUP "
    "BY account";

}  // namespace

// The table is created here so that the other methods can count on it. The index begins with at_ms
// because the standings filter on it, and also holds account, by which they group.
Leaderboard::Leaderboard(SocialContext& ctx) : ctx_(ctx) {
    ctx_.db.Migrate(
        "social_leaderboard",
        {"CREATE TABLE game_wins (id INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT NOT NULL,"
         " at_ms INTEGER NOT NULL)",
         "CREATE INDEX game_wins_time ON game_wins (at_ms, account)"});
}

void Leaderboard::Register() {
    using A = Router::Access;
    ctx_.router.Register("TodayTop3", A::SignedIn, [this](const Request& q) {
        // The start is worked out anew for each request, so a new day begins without a timer or a
        // reset.
        TopThree(q, "TodayTop3", StartOfDay(ctx_.clock.NowMs()));
    });
    ctx_.router.Register("WeeklyTop3", A::SignedIn, [this](const Request& q) {
        TopThree(q, "WeeklyTop3", StartOfWeek(ctx_.clock.NowMs()));
    });
    ctx_.router.Register("AllleaderBoard", A::SignedIn, [this](const Request& q) { AllTime(q); });
}

void Leaderboard::RecordWin(std::string_view account) {
    ctx_.db.Prepare("INSERT INTO game_wins (account, at_ms) VALUES (?1, ?2)")
        .Bind(1, account)
        .Bind(2, ctx_.clock.NowMs())
        .Run();
}

void Leaderboard::Forget(std::string_view account) {
    ctx_.db.Prepare("DELETE FROM game_wins WHERE account = ?1").Bind(1, account).Run();
}

std::vector<Leaderboard::Rank> Leaderboard::Top(std::int64_t sinceMs, std::int64_t count) {
    // kStandings already uses ?1 for the start time, so parameters added around it begin at ?2.
    auto stmt =
        ctx_.db.Prepare(std::string("SELECT account, wins FROM (") + std::string(kStandings) +
                        ") ORDER BY wins DESC, last ASC, account ASC LIMIT ?2");
    stmt.Bind(1, sinceMs).Bind(2, count);
    std::vector<Rank> ranks;
    while (stmt.Step()) {
        // The size is read before the row is added, so the first row gets rank 1. Equal win counts
        // still get different ranks.
        ranks.push_back({stmt.Text(0), stmt.Int(1), static_cast<std::int64_t>(ranks.size()) + 1});
    }
    return ranks;
}

// Finds the rank by counting the accounts ahead and adding one, which also works for players far
// below the listed places.
Leaderboard::Rank Leaderboard::Own(std::string_view account, std::int64_t sinceMs) {
    auto own = ctx_.db.Prepare(std::string("SELECT wins, last FROM (") + std::string(kStandings) +
                               ") WHERE account = ?2");
    own.Bind(1, sinceMs).Bind(2, account);
    if (!own.Step()) {
        // Not ranked yet: after everybody who has won.
        auto ranked =
            ctx_.db.Prepare(std::string("SELECT COUNT(*) FROM (") + std::string(kStandings) + ")");
        ranked.Bind(1, sinceMs);
        // COUNT(*) without grouping yields exactly one row, even for no winners, so the result of
        // Step needs no check. With 12 winners, every player without a win gets rank 13.
        ranked.Step();
        return {std::string(account), 0, ranked.Int(0) + 1};
    }
    const std::int64_t wins = own.Int(0);
    const std::int64_t last = own.Int(1);
    // The condition spells out Top's ORDER BY and must change together with it. For 5 wins with
    // the last at 200, a rival with 5 wins and last 100 is ahead, and one with last 300 is not.
    auto ahead = ctx_.db.Prepare(
        std::string("SELECT COUNT(*) FROM (") + std::string(kStandings) +
        ") WHERE wins > ?2 OR (wins = ?2 AND (last < ?3 OR (last = ?3 AND account < ?4)))");
    ahead.Bind(1, sinceMs).Bind(2, wins).Bind(3, last).Bind(4, account);
    ahead.Step();
    return {std::string(account), wins, ahead.Int(0) + 1};
}

nlohmann::json Leaderboard::Row(const Rank& rank) {
    PlayerCard player;
    if (auto found = ctx_.players.Find(rank.account)) player = *found;
    // If the account is not found the card keeps its defaults, so the id is set here and the row
    // still names the right account.
    player.id = rank.account;
    auto row = PlayerRow(ctx_, player);
    row["gameWonCount"] = rank.wins;
    row["rank"] = rank.rank;
    return row;
}

// Top and Own get the same start time, so the list and the asker's row cover the same period even
// if midnight passes in between.
void Leaderboard::TopThree(const Request& request, const std::string& code, std::int64_t sinceMs) {
    auto rows = nlohmann::json::array();
    const auto top = Top(sinceMs, 3);
    for (const auto& rank : top) rows.push_back(Row(rank));
    ctx_.registry.SendToConnection(
        request.connection, Message(code, {{"topUsers", std::move(rows)},
                                           {"ownUser", Row(Own(request.account, sinceMs))}}));
}

void Leaderboard::AllTime(const Request& request) {
    auto topUsers = nlohmann::json::array();
    // A start of 0 takes in every recorded win.
    for (const auto& rank : Top(0, kAllTimeSize)) topUsers.push_back(Row(rank));
    ctx_.registry.SendToConnection(
        request.connection, Message("AllleaderBoard", {{"topUsers", std::move(topUsers)},
                                                       {"ownUser", Row(Own(request.account, 0))}}));
}

}  // namespace corvanta::server
