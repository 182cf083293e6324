#pragma once

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/core/clock.hpp"
#include "server/rules/card.hpp"

namespace corvanta::server {

// SHA-256 of the salt and the shoe's codes in deal order, published when the round starts and
// checkable against the shoe revealed when it ends.
std::string ShoeCommitment(const std::string& salt, const std::vector<Card>& shoe);
std::vector<std::string> Codes(const std::vector<Card>& cards);

// Closes an unfinished round's log (`entries` as read from `path`) with an "aborted" line.
void AppendAborted(const std::string& path, const std::vector<nlohmann::json>& entries,
                   const std::string& reason, const nlohmann::json& refunded, const Clock& clock);

// One round's hand history, as JSON lines: every entry carries "seq" and the server time "t".
// Written as it happens and flushed per line, so a crash keeps everything before it.
class HandLog {
  public:
    // An empty folder keeps the log in memory only (tests and benchmarks without a data folder).
    HandLog(const std::string& folder, const std::string& name, const Clock& clock);

    void Write(const std::string& type, nlohmann::json fields);
    const std::vector<nlohmann::json>& Entries() const { return entries_; }
    const std::string& Path() const { return path_; }

  private:
    const Clock& clock_;
    std::string path_;
    std::ofstream file_;
    std::int64_t seq_ = 0;
    std::vector<nlohmann::json> entries_;
};

}  // namespace corvanta::server
