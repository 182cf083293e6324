/*
 * Records a hand as JSON lines, each with a sequence number and a time, and keeps the same entries
 * in memory. AppendAborted adds a closing line to a log by its path, numbered after the entries it
 * is given. The card helpers turn cards into codes and a salted shoe into a SHA-256 digest.
 */
#include "server/history/hand_log.hpp"

#include <openssl/evp.h>

#include <filesystem>
#include <memory>

#include "server/core/text.hpp"
#include "server/storage/owner_only.hpp"

namespace corvanta::server {

std::vector<std::string> Codes(const std::vector<Card>& cards) {
    std::vector<std::string> codes;
    codes.reserve(cards.size());
    for (const Card& card : cards) codes.push_back(card.Code());
    return codes;
}

std::string ShoeCommitment(const std::string& salt, const std::vector<Card>& shoe) {
    // The hashed text is the salt and then each card code after a colon, in shoe order.
    // Recomputing the digest needs this exact layout, so changing it breaks comparison with
    // digests already given out.
    std::string text = salt;
    for (const Card& card : shoe) text += ":" + card.Code();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High four bits first: the byte 0xaf becomes "af".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 15];
    }
    return hex;
}

void AppendAborted(const std::string& path, const std::vector<nlohmann::json>& entries,
                   const std::string& reason, const nlohmann::json& refunded, const Clock& clock) {
    // Follows the last entry, so 12 gives 13; with no entries, or a last one without "seq", it is
    // 1.
    const std::int64_t seq = entries.empty() ? 1 : entries.back().value("seq", std::int64_t{0}) + 1;
    std::ofstream file(path, std::ios::app);
    file << DumpJson({{"type", "aborted"},
                      {"reason", reason},
                      {"refunded", refunded},
                      {"seq", seq},
                      {"t", clock.NowMs()}})
         << '\n';
    file.flush();
}

HandLog::HandLog(const std::string& folder, const std::string& name, const Clock& clock)
    : clock_(clock) {
    // Without a folder the file stays closed, and Write keeps entries in memory only.
    if (folder.empty()) return;
    CreateOwnerOnlyFolder(folder);
    path_ = (std::filesystem::path(folder) / (name + ".jsonl")).string();
    // Done before the open, which would otherwise create the file with default permissions.
    CreateOwnerOnlyFile(path_);
    file_.open(path_, std::ios::app);
}

void HandLog::Write(const std::string& type, nlohmann::json fields) {
    // These three keys replace any of the same name passed in by the caller.
    fields["seq"] = ++seq_;
    fields["t"] = clock_.NowMs();
    fields["type"] = type;
    if (file_.is_open()) {
        file_ << DumpJson(fields) << '\n';
        file_.flush();
    }
    // Moved only after the dump above has read the fields.
    entries_.push_back(std::move(fields));
}

}  // namespace corvanta::server
