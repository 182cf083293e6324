/*
 * Pays chips for two requests and limits how often each can be claimed. The bonus_claims rows are
 * what the limits are counted from: a request first checks earlier claims, then Pay records the
 * new one, credits the ledger and notifies the client. Refusals are thrown before anything is
 * written. The request code also serves as the claim's kind and as the code of the reply.
 */
#include "server/economy/bonuses.hpp"

#include "server/core/fields.hpp"
#include "server/core/message.hpp"
#include "server/economy/chip_notice.hpp"
#include "server/rules/shuffle.hpp"

namespace corvanta::server {

namespace {

constexpr std::int64_t kDayMs = 24 * 60 * 60 * 1000;
constexpr std::string_view kCollect = "collectBonus";
constexpr std::string_view kWheel = "dailyBonusEarnRewards";

}  // namespace

Bonuses::Bonuses(Database& db, const Clock& clock, ConnectionRegistry& registry, Ledger& ledger,
                 BonusSettings settings)
    : db_(db), clock_(clock), registry_(registry), ledger_(ledger), settings_(settings) {
    // The index starts with the two columns matched by equality and ends with at_ms, which serves
    // both the range count and the MAX lookup.
    db_.Migrate(
        "economy_bonuses",
        {"CREATE TABLE bonus_claims (id INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT NOT NULL,"
         " kind TEXT NOT NULL, amount INTEGER NOT NULL, at_ms INTEGER NOT NULL)",
         "CREATE INDEX bonus_claims_account ON bonus_claims (account, kind, at_ms)"});
}

void Bonuses::Register(Router& router) {
    router.Register(std::string(kCollect), Router::Access::SignedIn,
                    [this](const Request& q) { Collect(q); });
    router.Register(std::string(kWheel), Router::Access::SignedIn,
                    [this](const Request& q) { WheelReward(q); });
}

void Bonuses::Forget(std::string_view account) {
    // The limits are counted from these rows, so deleting them also lets the account claim afresh.
    db_.Prepare("DELETE FROM bonus_claims WHERE account = ?1").Bind(1, account).Run();
}

std::int64_t Bonuses::ClaimsSince(std::string_view account, std::string_view kind,
                                  std::int64_t sinceMs) {
    auto stmt = db_.Prepare(
        "SELECT COUNT(*) FROM bonus_claims WHERE account = ?1 AND kind = ?2 AND at_ms >= ?3");
    stmt.Bind(1, account).Bind(2, kind).Bind(3, sinceMs);
    stmt.Step();
    return stmt.Int(0);
}

std::optional<std::int64_t> Bonuses::LastClaim(std::string_view account, std::string_view kind) {
    auto stmt = db_.Prepare("SELECT MAX(at_ms) FROM bonus_claims WHERE account = ?1 AND kind = ?2");
    stmt.Bind(1, account).Bind(2, kind);
    stmt.Step();
    // MAX over no rows still yields one row, holding NULL, so a first claim shows up here and not
    // as a missing row.
    if (stmt.IsNull(0)) return std::nullopt;
    return stmt.Int(0);
}

void Bonuses::Pay(const Request& request, std::string_view kind, std::int64_t amount) {
    // A claim is never recorded without its chips, nor paid twice.
    Transaction tx(db_);
    db_.Prepare("INSERT INTO bonus_claims (account, kind, amount, at_ms) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, request.account)
        .Bind(2, kind)
        .Bind(3, amount)
        .Bind(4, clock_.NowMs())
        .Run();
    ledger_.Credit(request.account, amount, kind);
    // The messages follow the commit, so the client hears of chips only once the claim and the
    // credit are both stored. The bonus reply goes first, then "UC", then the balance.
    tx.Commit();
    registry_.SendToConnection(request.connection, Message(kind, {{"bonus", amount}}));
    // A rewarded video paid in chips; the client takes the balance from "updateUserChips".
    registry_.SendToConnection(request.connection,
                               Message("UC", {{"t", "rewardedBonusVideo"},
                                              {"coin_type", "chips"},
                                              {"chips", ledger_.Balance(request.account)}}));
    SendBalance(registry_, ledger_, request.account);
}

void Bonuses::Collect(const Request& request) {
    const std::int64_t now = clock_.NowMs();
    // With an interval of 30'000 ms and a claim at 10'000, a request at 39'999 is refused and one
    // at 40'000 passes.
    if (const auto last = LastClaim(request.account, kCollect);
        last && now - *last < settings_.collectIntervalMs) {
        throw RequestRefused{"Please wait a moment before collecting another bonus."};
    }
    // Subtracting the remainder gives the start of the UTC day: 90'000'000 % 86'400'000 is
    // 3'600'000, so the count starts at 86'400'000. The limit therefore resets at midnight UTC,
    // not a day after the first claim.
    if (ClaimsSince(request.account, kCollect, now - now % kDayMs) >= settings_.collectsPerDay) {
        throw RequestRefused{"You have collected all free chips for today. Come back tomorrow!"};
    }
    // An empty table has no index to draw, so this must come before the draw.
    if (settings_.collectTable.empty()) throw RequestRefused{"No bonus to collect."};
    // The draw picks a position, so an amount listed several times can be reached through each of
    // its places.
    Pay(request, kCollect, settings_.collectTable[RandomBelow(settings_.collectTable.size())]);
}

void Bonuses::WheelReward(const Request& request) {
    const std::int64_t now = clock_.NowMs();
    // One claim since midnight UTC is enough to refuse, so this request needs no interval check.
    if (ClaimsSince(request.account, kWheel, now - now % kDayMs) > 0) {
        throw RequestRefused{"You have already collected today's extra coins."};
    }
    Pay(request, kWheel, settings_.wheelVideoReward);
}

}  // namespace corvanta::server
