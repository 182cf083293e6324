/*
 * Keeps chat messages in one SQLite table, a row per message, and reads a conversation as the rows
 * between two accounts in either direction. Row ids give the order and serve as the paging cursor.
 */
#include "server/social/chat_store.hpp"

namespace corvanta::server {

namespace {

// Expects the columns in the order id, sender, receiver, text, read, as Page selects them.
ChatMessage Read(const Statement& stmt) {
    return ChatMessage{stmt.Int(0), stmt.Text(1), stmt.Text(2), stmt.Text(3), stmt.Int(4) != 0};
}

// Numbered parameters let each account be bound once and used in both directions.
constexpr std::string_view kBetween =
    "((sender = ?1 AND receiver = ?2) OR (sender = ?2 AND receiver = ?1))";

}  // namespace

ChatStore::ChatStore(Database& db, const Clock& clock) : db_(db), clock_(clock) {
    // AUTOINCREMENT keeps ids from being reused after deletions, so a newer message always has the
    // higher id.
    db_.Migrate(
        "social_chat",
        {"CREATE TABLE chat_messages (id INTEGER PRIMARY KEY AUTOINCREMENT, sender TEXT NOT NULL,"
         " receiver TEXT NOT NULL, text TEXT NOT NULL, at_ms INTEGER NOT NULL, read INTEGER NOT "
         "NULL DEFAULT 0)",
         "CREATE INDEX chat_messages_pair ON chat_messages (sender, receiver, id)"});
}

ChatMessage ChatStore::Add(std::string_view sender, std::string_view receiver,
                           std::string_view text) {
    db_.Prepare("INSERT INTO chat_messages (sender, receiver, text, at_ms) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, sender)
        .Bind(2, receiver)
        .Bind(3, text)
        .Bind(4, clock_.NowMs())
        .Run();
    // The row id belongs to the connection's latest insert, so it must be read before another one.
    return ChatMessage{sqlite3_last_insert_rowid(db_.Handle()), std::string(sender),
                       std::string(receiver), std::string(text), false};
}

// With ids 1 to 5 and size 2, the first page is 5, 4; passing 4 as beforeId then gives 3, 2.
std::vector<ChatMessage> ChatStore::Page(std::string_view a, std::string_view b,
                                         std::optional<std::int64_t> beforeId, std::size_t size) {
    auto stmt = db_.Prepare(
        std::string("SELECT id, sender, receiver, text, read FROM chat_messages WHERE ") +
        std::string(kBetween) + " AND id < ?3 ORDER BY id DESC LIMIT ?4");
    stmt.Bind(1, a)
        .Bind(2, b)
        .Bind(3, beforeId.value_or(INT64_MAX))
        .Bind(4, static_cast<std::int64_t>(size));
    std::vector<ChatMessage> page;
    while (stmt.Step()) page.push_back(Read(stmt));
    return page;
}

std::optional<ChatMessage> ChatStore::Last(std::string_view a, std::string_view b) {
    auto page = Page(a, b, std::nullopt, 1);
    if (page.empty()) return std::nullopt;
    return page.front();
}

// Marks one direction only: what the receiver wrote back keeps its state.
void ChatStore::MarkRead(std::string_view sender, std::string_view receiver) {
    db_.Prepare(
           "UPDATE chat_messages SET read = 1 WHERE sender = ?1 AND receiver = ?2 AND read = 0")
        .Bind(1, sender)
        .Bind(2, receiver)
        .Run();
}

// Removes both sides of each conversation, so the partners lose it too.
void ChatStore::Forget(std::string_view account) {
    db_.Prepare("DELETE FROM chat_messages WHERE sender = ?1 OR receiver = ?1")
        .Bind(1, account)
        .Run();
}

}  // namespace corvanta::server
