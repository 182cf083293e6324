/*
 * Declares the store for messages between two players and the record it returns. A message starts
 * unread, is paged by its id and is later marked read per sender and receiver.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/core/clock.hpp"
#include "server/storage/database.hpp"

namespace corvanta::server {

struct ChatMessage {
    std::int64_t id = 0;
    std::string sender;
    std::string receiver;
    std::string text;
    bool read = false;
};

// One-to-one messages between players, kept for good.
class ChatStore {
  public:
    ChatStore(Database& db, const Clock& clock);

    ChatMessage Add(std::string_view sender, std::string_view receiver, std::string_view text);
    // Newest first; only messages older than `beforeId` when given.
    std::vector<ChatMessage> Page(std::string_view a, std::string_view b,
                                  std::optional<std::int64_t> beforeId, std::size_t size);
    // Gives nothing when the two have never written to each other.
    std::optional<ChatMessage> Last(std::string_view a, std::string_view b);
    void MarkRead(std::string_view sender, std::string_view receiver);
    void Forget(std::string_view account);

  private:
    // Both are held by reference and must outlive the store.
    Database& db_;
    const Clock& clock_;
};

}  // namespace corvanta::server
