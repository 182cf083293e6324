/*
 * Keeps player and robot accounts in one SQL table and works out sign-in, the daily bonus and
 * level progress on top of it. Sign-in looks up a row by kind and identity and inserts one when
 * there is none. Account rows are read through one shared column list and Load. Chips are not in
 * the table: the starting grant and the daily bonus are ledger credits, made in the same
 * transaction as the row change they belong to.
 */
#include "server/accounts/accounts.hpp"

#include "server/core/router.hpp"
#include "server/core/text.hpp"
#include "server/rules/shuffle.hpp"

namespace corvanta::server {

namespace {

// Load reads these columns by position, from 0 for id to 12 for tutorial_pending, so a column
// added, dropped or moved here needs the same change there. bonus_day and streak are left out;
// ClaimDailyBonus reads them itself.
constexpr const char* kColumns =
    "id, kind, name, email, picture, facebook_id, google_id, device_id, level, level_points, "
    "games_played, "
    "games_won, tutorial_pending";

// Whole days of 86,400,000 ms: 172,799,999 gives 1 and 172,800,000 gives 2. Neighbouring days
// differ by exactly 1, which the streak relies on.
std::int64_t DayNumber(std::int64_t ms) {
    return ms / (24LL * 3600 * 1000);
}

constexpr std::size_t kMaxName = 64;
constexpr std::size_t kMaxEmail = 128;
constexpr std::size_t kMaxDeviceId = 128;
constexpr std::size_t kMaxPicture = 512;

// A provider's picture is a web address the other players' clients download; anything else,
// or one too long to keep whole, is no picture.
std::string SocialPicture(const std::string& picture) {
    const bool web = picture.starts_with("https://") || picture.starts_with("http://");
    return web && picture.size() <= kMaxPicture ? picture : "-1";
}

}  // namespace

Accounts::Accounts(Database& db, Ledger& ledger, const Clock& clock, AccountSettings settings)
    : db_(db), ledger_(ledger), clock_(clock), settings_(settings) {
    // Each unique index covers the rows of one kind only. A social row stores its device id too,
    // so a guest and a Facebook account can share a device, while a second guest row for that
    // device is rejected.
    db_.Migrate(
        "accounts",
        {
            "CREATE TABLE accounts (id TEXT PRIMARY KEY, kind TEXT NOT NULL, name TEXT NOT NULL, "
            "email TEXT NOT NULL DEFAULT '', picture TEXT NOT NULL DEFAULT '-1', facebook_id TEXT, "
            "google_id TEXT, device_id TEXT, level INTEGER NOT NULL DEFAULT 1, level_points "
            "INTEGER NOT NULL DEFAULT 0, games_played INTEGER NOT NULL DEFAULT 0, games_won "
            "INTEGER NOT NULL DEFAULT 0, tutorial_pending INTEGER NOT NULL DEFAULT 1, "
            "bonus_day INTEGER NOT NULL DEFAULT -1, streak INTEGER NOT NULL DEFAULT 0, "
            "created_ms INTEGER NOT NULL)",
            "CREATE UNIQUE INDEX accounts_guest ON accounts(device_id) WHERE kind = 'guest'",
            "CREATE UNIQUE INDEX accounts_facebook ON accounts(facebook_id) WHERE kind = "
            "'facebook'",
            "CREATE UNIQUE INDEX accounts_google ON accounts(google_id) WHERE kind = 'google'",
        });
}

Account Accounts::Load(Statement& stmt) {
    Account account;
    account.id = stmt.Text(0);
    account.kind = stmt.Text(1);
    account.name = stmt.Text(2);
    account.email = stmt.Text(3);
    account.picture = stmt.Text(4);
    account.facebookId = stmt.Text(5);
    account.googleId = stmt.Text(6);
    account.deviceId = stmt.Text(7);
    account.level = static_cast<int>(stmt.Int(8));
    account.levelPoints = static_cast<int>(stmt.Int(9));
    account.gamesPlayed = static_cast<int>(stmt.Int(10));
    account.gamesWon = static_cast<int>(stmt.Int(11));
    account.tutorialPending = stmt.Int(12) != 0;
    return account;
}

std::optional<Account> Accounts::Find(const std::string& id) {
    auto stmt = db_.Prepare(std::string("SELECT ") + kColumns + " FROM accounts WHERE id = ?");
    stmt.Bind(1, id);
    if (!stmt.Step()) return std::nullopt;
    return Load(stmt);
}

// The kind is part of the match because social rows carry a device id as well; without it a guest
// sign-in could return a Facebook account made on the same device.
std::optional<Account> Accounts::FindBy(const char* column, const std::string& value,
                                        const std::string& kind) {
    // `column` is one of three fixed names chosen by the caller, never outside input.
    auto stmt = db_.Prepare(std::string("SELECT ") + kColumns + " FROM accounts WHERE " + column +
                            " = ? AND kind = ?");
    stmt.Bind(1, value).Bind(2, kind);
    if (!stmt.Step()) return std::nullopt;
    return Load(stmt);
}

// Maps the kind to its identity column, then returns the row found there or inserts one. "robot"
// is refused like any unknown kind, so this path cannot reach a robot's row.
Account Accounts::SignInOrCreate(const SignInForm& request) {
    const char* column = nullptr;
    std::string identity;
    if (request.kind == "guest") {
        column = "device_id";
        identity = request.deviceId;
    } else if (request.kind == "facebook") {
        column = "facebook_id";
        identity = request.facebookId;
    } else if (request.kind == "google") {
        column = "google_id";
        identity = request.googleId;
    } else {
        throw RequestRefused{"This sign-in kind is not supported."};
    }
    // The limit equals kMaxDeviceId, so a guest's key is never longer than the cut made when the
    // row is stored. A shortened key would not be found at the next sign-in, and a second account
    // would be made.
    if (identity.empty() || identity.size() > 128)
        throw RequestRefused{"Sign-in failed: the account id is missing."};
    if (auto found = FindBy(column, identity, request.kind)) {
        // Social profiles bring their current name and picture.
        if (request.kind != "guest" && !request.name.empty()) {
            db_.Prepare("UPDATE accounts SET name = ?, email = ?, picture = ? WHERE id = ?")
                .Bind(1, CutUtf8(request.name, kMaxName))
                .Bind(2, CutUtf8(request.email, kMaxEmail))
                .Bind(3, request.picture.empty() ? found->picture : SocialPicture(request.picture))
                .Bind(4, found->id)
                .Run();
            // Read again so that the caller gets the name and picture as stored, not the row from
            // before the update.
            return *Find(found->id);
        }
        return *found;
    }
    Account account;
    account.id = RandomHex(12);
    account.kind = request.kind;
    account.name = (request.kind == "guest" || request.name.empty())
                       ? "Guest" + std::to_string(1000 + RandomBelow(9000))
                       : CutUtf8(request.name, kMaxName);
    account.email = CutUtf8(request.email, kMaxEmail);
    account.picture = (request.kind == "guest" || request.picture.empty())
                          ? "-1"
                          : SocialPicture(request.picture);
    {
        // The account and its starting chips stand or fall together.
        Transaction tx(db_);
        auto insert = db_.Prepare(
            "INSERT INTO accounts(id, kind, name, email, picture, facebook_id, google_id, "
            "device_id, created_ms) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
        insert.Bind(1, account.id)
            .Bind(2, account.kind)
            .Bind(3, account.name)
            .Bind(4, account.email)
            .Bind(5, account.picture);
        // The identity goes only into the column of its own kind; the other provider's column is
        // NULL even when the form carried both ids.
        request.kind == "facebook" ? insert.Bind(6, identity) : insert.BindNull(6);
        request.kind == "google" ? insert.Bind(7, identity) : insert.BindNull(7);
        insert.Bind(8, CutUtf8(request.deviceId, kMaxDeviceId)).Bind(9, clock_.NowMs()).Run();
        if (settings_.startingChips > 0)
            ledger_.Credit(account.id, settings_.startingChips, "sign-up grant");
        tx.Commit();
    }
    return *Find(account.id);
}

// An existing robot is returned as stored: the name and picture passed in count only when its row
// is first made.
Account Accounts::Robot(int number, const std::string& name, const std::string& picture) {
    const std::string id = "robot-" + std::to_string(number);
    if (auto found = Find(id)) return *found;
    Transaction tx(db_);
    db_.Prepare(
           "INSERT INTO accounts(id, kind, name, picture, tutorial_pending, created_ms) VALUES(?, "
           "'robot', ?, ?, 0, ?)")
        .Bind(1, id)
        .Bind(2, name)
        .Bind(3, picture)
        .Bind(4, clock_.NowMs())
        .Run();
    tx.Commit();
    return *Find(id);
}

std::optional<DailyBonus> Accounts::ClaimDailyBonus(const std::string& id) {
    const std::int64_t today = DayNumber(clock_.NowMs());
    // The claim and its credit stand or fall together: no day marked claimed without the chips.
    Transaction tx(db_);
    auto read =
        db_.Prepare("SELECT bonus_day, streak FROM accounts WHERE id = ? AND kind != 'robot'");
    read.Bind(1, id);
    // No row means an unknown id or a robot. Both early returns leave the transaction uncommitted,
    // with nothing written.
    if (!read.Step()) return std::nullopt;
    const std::int64_t last = read.Int(0);
    if (last == today) return std::nullopt;
    // A claim on the day after the last one moves the streak on; any gap restarts it at 1. With
    // maxStreakDays 7, a stored 3 becomes 4 (3 % 7 + 1), 6 becomes 7, and 7 wraps to 1.
    const int streak =
        last == today - 1 ? static_cast<int>(read.Int(1)) % settings_.maxStreakDays + 1 : 1;
    read.Reset();
    db_.Prepare("UPDATE accounts SET bonus_day = ?, streak = ? WHERE id = ?")
        .Bind(1, today)
        .Bind(2, streak)
        .Bind(3, id)
        .Run();
    DailyBonus bonus;
    bonus.day = streak;
    bonus.wheelIndex = static_cast<int>(RandomBelow(settings_.wheelPrizes.size()));
    // The client's wheel stops on segment (8 - index) mod 8 and shows that segment's prize.
    const std::size_t segment =
        (settings_.wheelPrizes.size() - static_cast<std::size_t>(bonus.wheelIndex)) %
        settings_.wheelPrizes.size();
    bonus.dayBonus = settings_.dayBonusStep * streak;
    // With the default settings, wheelIndex 3 gives segment (8 - 3) % 8 = 5, a prize of 200; on
    // streak day 2 the day bonus is 100 * 2, so the total is 400. For wheelIndex 0 the modulo
    // turns 8 into segment 0.
    bonus.total = settings_.wheelPrizes[segment] + bonus.dayBonus;
    ledger_.Credit(id, bonus.total, "daily bonus", "day " + std::to_string(streak));
    tx.Commit();
    return bonus;
}

// For an unknown id nothing is written and the defaults come back, with xp 0. levelUpBonus is only
// reported to the caller; no ledger entry is made here.
LevelProgress Accounts::RecordGame(const std::string& id, bool won) {
    LevelProgress progress;
    auto account = Find(id);
    if (!account) return progress;
    progress.xp = won ? settings_.xpForWin : settings_.xpForGame;
    progress.level = account->level;
    progress.levelPoints = account->levelPoints + progress.xp;
    // A loop, since one game's points may cover several levels. At level 1 with 90 points, a win
    // worth 40 makes 130; 100 is taken off, leaving 30 at level 2, with a target of 200 and a
    // bonus of 500 * 2 = 1000.
    while (progress.levelPoints >= LevelTarget(progress.level)) {
        progress.levelPoints -= LevelTarget(progress.level);
        ++progress.level;
        progress.levelledUp = true;
    }
    progress.levelTarget = LevelTarget(progress.level);
    if (progress.levelledUp) progress.levelUpBonus = 500LL * progress.level;
    db_.Prepare(
           "UPDATE accounts SET level = ?, level_points = ?, games_played = games_played + 1, "
           "games_won = games_won + ? WHERE id = ?")
        .Bind(1, progress.level)
        .Bind(2, progress.levelPoints)
        .Bind(3, won ? 1 : 0)
        .Bind(4, id)
        .Run();
    return progress;
}

void Accounts::FinishTutorial(const std::string& id) {
    db_.Prepare("UPDATE accounts SET tutorial_pending = 0 WHERE id = ?").Bind(1, id).Run();
}

std::vector<Account> Accounts::SearchByName(const std::string& fragment, std::size_t limit) {
    // LIKE wildcards in the fragment are matched literally.
    std::string pattern = "%";
    // The backslash is escaped too, as it is the query's ESCAPE character. The fragment 5%_
    // becomes %5\%\_%; an empty one becomes %% and matches every player, up to the limit.
    for (const char c : fragment) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    pattern += "%";
    auto stmt = db_.Prepare(
        std::string("SELECT ") + kColumns +
        " FROM accounts WHERE kind != 'robot' AND name LIKE ? ESCAPE '\\' ORDER BY name LIMIT ?");
    stmt.Bind(1, pattern).Bind(2, static_cast<std::int64_t>(limit));
    std::vector<Account> found;
    while (stmt.Step()) found.push_back(Load(stmt));
    return found;
}

void Accounts::Rename(const std::string& id, const std::string& name) {
    db_.Prepare("UPDATE accounts SET name = ? WHERE id = ?").Bind(1, name).Bind(2, id).Run();
}

void Accounts::SetPicture(const std::string& id, const std::string& picture) {
    db_.Prepare("UPDATE accounts SET picture = ? WHERE id = ?").Bind(1, picture).Bind(2, id).Run();
}

void Accounts::Delete(const std::string& id) {
    db_.Prepare("DELETE FROM accounts WHERE id = ? AND kind != 'robot'").Bind(1, id).Run();
}

}  // namespace corvanta::server
