/*
 * Stores friendships, open friend requests and blocks in three SQLite tables. A friendship is two
 * mirrored rows, one per side, while requests and blocks have a direction. A request is added
 * first, and befriending the pair then removes it. The class does not check one table against
 * another: adding a request, for instance, does not look at blocks or existing links.
 */
#include "server/social/friend_store.hpp"

namespace corvanta::server {

FriendStore::FriendStore(Database& db, const Clock& clock) : db_(db), clock_(clock) {
    // The keys carry rules that the methods rely on: one link per ordered pair, one request per
    // sender and receiver, and one block per direction.
    db_.Migrate(
        "social_friends",
        {"CREATE TABLE friend_links (account TEXT NOT NULL, friend TEXT NOT NULL, since_ms INTEGER "
         "NOT NULL,"
         " PRIMARY KEY (account, friend))",
         "CREATE TABLE friend_requests (id INTEGER PRIMARY KEY AUTOINCREMENT, sender TEXT NOT NULL,"
         " receiver TEXT NOT NULL, at_ms INTEGER NOT NULL, UNIQUE (sender, receiver))",
         "CREATE INDEX friend_requests_receiver ON friend_requests (receiver)",
         "CREATE TABLE friend_blocks (blocker TEXT NOT NULL, blocked TEXT NOT NULL, PRIMARY KEY "
         "(blocker, blocked))"});
}

// Shared by the list queries: the SQL must take the account as ?1 and return the wanted text as
// its first column.
std::vector<std::string> FriendStore::Column(std::string_view sql, std::string_view account) {
    auto stmt = db_.Prepare(sql);
    stmt.Bind(1, account);
    std::vector<std::string> values;
    while (stmt.Step()) values.push_back(stmt.Text(0));
    return values;
}

// One lookup is enough, because Befriend and Unfriend write or delete both directions together.
bool FriendStore::AreFriends(std::string_view a, std::string_view b) {
    auto stmt = db_.Prepare("SELECT 1 FROM friend_links WHERE account = ?1 AND friend = ?2");
    stmt.Bind(1, a).Bind(2, b);
    return stmt.Step();
}

std::vector<std::string> FriendStore::Friends(std::string_view account) {
    // Links made in the same millisecond fall back to rowid, so the order stays stable.
    return Column("SELECT friend FROM friend_links WHERE account = ?1 ORDER BY since_ms, rowid",
                  account);
}

void FriendStore::Befriend(std::string_view a, std::string_view b) {
    // Both links and the removal of requests are committed together, so a friendship is not left
    // one-sided or with its request still open.
    Transaction tx(db_);
    // Befriending a pair again is harmless: the existing rows and their original since_ms stay.
    auto link = db_.Prepare(
        "INSERT OR IGNORE INTO friend_links (account, friend, since_ms) VALUES (?1, ?2, ?3)");
    link.Bind(1, a).Bind(2, b).Bind(3, clock_.NowMs()).Run();
    link.Bind(1, b).Bind(2, a).Bind(3, clock_.NowMs()).Run();
    // Requests in both directions go, since each player may have asked the other.
    auto drop = db_.Prepare(
        "DELETE FROM friend_requests WHERE (sender = ?1 AND receiver = ?2) OR (sender = ?2 AND "
        "receiver = ?1)");
    drop.Bind(1, a).Bind(2, b).Run();
    tx.Commit();
}

void FriendStore::Unfriend(std::string_view a, std::string_view b) {
    auto stmt = db_.Prepare(
        "DELETE FROM friend_links WHERE (account = ?1 AND friend = ?2) OR (account = ?2 AND friend "
        "= ?1)");
    stmt.Bind(1, a).Bind(2, b).Run();
}

// Asking again returns the id of the open request, where a second insert would violate the UNIQUE
// rule. Only the same direction counts: a request from B to A does not stop one from A to B, which
// gets its own id.
std::int64_t FriendStore::AddRequest(std::string_view sender, std::string_view receiver) {
    if (const auto existing = RequestBetween(sender, receiver)) return existing->id;
    auto stmt =
        db_.Prepare("INSERT INTO friend_requests (sender, receiver, at_ms) VALUES (?1, ?2, ?3)");
    stmt.Bind(1, sender).Bind(2, receiver).Bind(3, clock_.NowMs()).Run();
    // Read straight after the insert, as a later insert on this connection would change it.
    return sqlite3_last_insert_rowid(db_.Handle());
}

std::optional<FriendRequest> FriendStore::Request(std::int64_t id) {
    auto stmt = db_.Prepare("SELECT id, sender, receiver FROM friend_requests WHERE id = ?1");
    stmt.Bind(1, id);
    if (!stmt.Step()) return std::nullopt;
    return FriendRequest{stmt.Int(0), stmt.Text(1), stmt.Text(2)};
}

std::optional<FriendRequest> FriendStore::RequestBetween(std::string_view sender,
                                                         std::string_view receiver) {
    auto stmt = db_.Prepare(
        "SELECT id, sender, receiver FROM friend_requests WHERE sender = ?1 AND receiver = ?2");
    stmt.Bind(1, sender).Bind(2, receiver);
    if (!stmt.Step()) return std::nullopt;
    return FriendRequest{stmt.Int(0), stmt.Text(1), stmt.Text(2)};
}

// Oldest request first, since ids grow with each insert.
std::vector<FriendRequest> FriendStore::RequestsTo(std::string_view receiver) {
    auto stmt = db_.Prepare(
        "SELECT id, sender, receiver FROM friend_requests WHERE receiver = ?1 ORDER BY id");
    stmt.Bind(1, receiver);
    std::vector<FriendRequest> requests;
    while (stmt.Step()) requests.push_back({stmt.Int(0), stmt.Text(1), stmt.Text(2)});
    return requests;
}

void FriendStore::DropRequest(std::int64_t id) {
    db_.Prepare("DELETE FROM friend_requests WHERE id = ?1").Bind(1, id).Run();
}

// Works in one direction, and blocking twice keeps a single row. Links and requests between the
// two stay as they are, so ending those takes separate calls.
void FriendStore::Block(std::string_view blocker, std::string_view blocked) {
    auto stmt =
        db_.Prepare("INSERT OR IGNORE INTO friend_blocks (blocker, blocked) VALUES (?1, ?2)");
    stmt.Bind(1, blocker).Bind(2, blocked).Run();
}

void FriendStore::Unblock(std::string_view blocker, std::string_view blocked) {
    auto stmt = db_.Prepare("DELETE FROM friend_blocks WHERE blocker = ?1 AND blocked = ?2");
    stmt.Bind(1, blocker).Bind(2, blocked).Run();
}

// The order of the arguments matters: this does not tell whether the second account blocks the
// first.
bool FriendStore::Blocks(std::string_view blocker, std::string_view blocked) {
    auto stmt = db_.Prepare("SELECT 1 FROM friend_blocks WHERE blocker = ?1 AND blocked = ?2");
    stmt.Bind(1, blocker).Bind(2, blocked);
    return stmt.Step();
}

std::vector<std::string> FriendStore::Blocked(std::string_view blocker) {
    return Column("SELECT blocked FROM friend_blocks WHERE blocker = ?1 ORDER BY rowid", blocker);
}

// Clears the account from either side of all three tables in one transaction, so other players
// keep no link, request or block that names it.
void FriendStore::Forget(std::string_view account) {
    Transaction tx(db_);
    db_.Prepare("DELETE FROM friend_links WHERE account = ?1 OR friend = ?1")
        .Bind(1, account)
        .Run();
    db_.Prepare("DELETE FROM friend_requests WHERE sender = ?1 OR receiver = ?1")
        .Bind(1, account)
        .Run();
    db_.Prepare("DELETE FROM friend_blocks WHERE blocker = ?1 OR blocked = ?1")
        .Bind(1, account)
        .Run();
    tx.Commit();
}

}  // namespace corvanta::server
