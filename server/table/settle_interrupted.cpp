/*
 * Refunds the pots found open in the ledger and marks the round logs of their tables as aborted.
 * The pot's name links the two: what follows the table prefix is the table id with which its log
 * files begin.
 */
#include "server/table/settle_interrupted.hpp"

#include <filesystem>
#include <iostream>

#include "server/history/hand_log.hpp"
#include "server/history/replay.hpp"

namespace corvanta::server {

namespace {

constexpr std::string_view kTablePot = "table:";
constexpr const char* kReason = "the server stopped during the game";

// A log is finished once it holds a reveal or an aborted entry, wherever that stands. One without
// entries has nothing to close and counts as finished too.
bool Unfinished(const std::vector<nlohmann::json>& entries) {
    for (const auto& entry : entries) {
        const std::string type = entry.value("type", "");
        if (type == "reveal" || type == "aborted") return false;
    }
    return !entries.empty();
}

void CloseRoundLogs(const std::string& historyFolder, const std::string& tableId,
                    const nlohmann::json& refunded, const Clock& clock) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (historyFolder.empty() || !fs::is_directory(historyFolder, error)) return;
    // The "-g" keeps ids apart: for table t7 the prefix t7-g matches t7-g2-r3.jsonl but not
    // t70-g1-r1.jsonl.
    const std::string prefix = tableId + "-g";
    for (const auto& file : fs::directory_iterator(historyFolder, error)) {
        const std::string name = file.path().filename().string();
        if (!name.starts_with(prefix) || file.path().extension() != ".jsonl") continue;
        const auto entries = ReadHandLog(file.path().string());
        if (Unfinished(entries))
            AppendAborted(file.path().string(), entries, kReason, refunded, clock);
    }
}

}  // namespace

std::vector<SettledPot> SettleInterruptedGames(Ledger& ledger, const std::string& historyFolder,
                                               const Clock& clock) {
    std::vector<SettledPot> settled;
    for (const auto& [pot, stakes] : ledger.OpenPots()) {
        // On a refusal nothing has moved, so the logs stay open as well and the pot is missing
        // from the result.
        if (!ledger.PayOutOfPot(pot, stakes, "refund: the server stopped during the game")) {
            std::cerr << "corvanta-server: the stakes of " << pot
                      << " do not add up to the pot; it stays as it is\n";
            continue;
        }
        nlohmann::json refunded = nlohmann::json::array();
        for (const auto& [account, chips] : stakes)
            refunded.push_back({{"account", account}, {"chips", chips}});
        // Other pots are refunded in the same way but have no round logs to close.
        if (pot.starts_with(kTablePot))
            CloseRoundLogs(historyFolder, pot.substr(kTablePot.size()), refunded, clock);
        settled.push_back({pot, stakes});
    }
    return settled;
}

}  // namespace corvanta::server
